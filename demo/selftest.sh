#!/usr/bin/env bash
# Self-test of the platform simulator: starts it on free ports and checks every route and every
# failure switch with curl. Prints "N passed, N failed" and exits non-zero when anything failed.
set -u

HERE=$(cd "$(dirname "$0")" && pwd)
SIM="$HERE/nurvo_sim.py"
WORK=$(mktemp -d)
SIM_PID=""
BASE=""
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
check() { # check NAME COMMAND...: passes when the command succeeds
  local name=$1
  shift
  if "$@"; then pass; else fail "$name"; fi
}

start_sim() { # start_sim ARGS...: runs the simulator on a free port and sets BASE
  : > "$WORK/out"
  python3 "$SIM" --port 0 "$@" > "$WORK/out" 2> "$WORK/err" &
  SIM_PID=$!
  local i
  for i in $(seq 100); do
    grep -q 'listening' "$WORK/out" && break
    sleep 0.1
  done
  BASE=$(sed -n 's|^nurvo-sim listening on \(https\{0,1\}://127\.0\.0\.1:[0-9]*\)$|\1|p' "$WORK/out")
  if [ -z "$BASE" ] || [ "$(wc -l < "$WORK/out")" -ne 1 ]; then
    fail "start with: $*"
    cat "$WORK/err"
    return 1
  fi
}

stop_sim() { # stop_sim [SIGNAL]: stops the simulator and checks that it ends cleanly
  [ -n "$SIM_PID" ] || return 0
  kill "-${1:-TERM}" "$SIM_PID" 2> /dev/null
  local i
  for i in $(seq 100); do
    kill -0 "$SIM_PID" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$SIM_PID" 2> /dev/null; then
    kill -KILL "$SIM_PID"
    fail "stop on SIG${1:-TERM}: still running"
  else
    wait "$SIM_PID"
    check "stop on SIG${1:-TERM}: exit status 0" [ $? -eq 0 ]
  fi
  SIM_PID=""
}
trap 'stop_sim; rm -rf "$WORK"' EXIT

get() { # get PATH [CURL ARGS...]: body in $WORK/body, headers in $WORK/head, status echoed
  local path=$1
  shift
  rm -f "$WORK/body" "$WORK/head"
  curl -s --max-time 5 -o "$WORK/body" -D "$WORK/head" -w '%{http_code}' "$@" "$BASE$path"
}
header() { tr -d '\r' < "$WORK/head" | sed -n "s/^$1: //Ip" | head -n 1; }
body_has() { grep -qF -- "$1" "$WORK/body"; }
body_is() { [ "$(cat "$WORK/body")" = "$1" ]; }
status_is() { [ "$1" = "$2" ]; }

GAME_ADDRESS='/play_gamecode/veltris/?sid=1&svname=%E5%8F%8C%E7%BA%BF1%E6%9C%8D'
VERSION_QUERY='/getClientVersion.php?p=nurvo&g=veltris&v='

# ---- pages of the platform, no build offered ---------------------------------------------------
if start_sim; then
  status=$(get "${VERSION_QUERY}1.0.1.0")
  check "version without offer answers 0" body_is 0
  check "version reply is text/plain with its length" \
    [ "$status,$(header Content-Type),$(header Content-Length)" = "200,text/plain; charset=utf-8,1" ]

  status=$(get /client/gamecode/veltris/mac/00-1A-2B-3C-4D-5E/)
  check "login page is served as UTF-8 HTML" \
    [ "$status,$(header Content-Type)" = "200,text/html; charset=utf-8" ]
  for part in 账号 密码 登录 'method="post"' 'name="account"' 'name="password"' \
    00-1A-2B-3C-4D-5E '<iframe src="/news"' 'target="_blank"'; do
    check "login page holds $part" body_has "$part"
  done
  check "login page works without a machine id" status_is "$(get /client/gamecode/veltris/mac//)" 200

  status=$(get /client/gamecode/veltris/login -d 'account=&password=pw&mac=AA')
  check "empty account shows the form again with an error" \
    [ "$status" = 200 -a -z "$(header Set-Cookie)" ]
  check "error text on the re-shown form" body_has 请输入账号和密码

  status=$(get /client/gamecode/veltris/login -c "$WORK/jar" -d 'account=player1&password=pw&server=1')
  check "login redirects to the game address" [ "$status,$(header Location)" = "302,$GAME_ADDRESS" ]
  check "login sets a persistent session cookie" \
    grep -qE '^Set-Cookie: nurvo_session=[0-9a-f]+; Max-Age=[1-9]' <(tr -d '\r' < "$WORK/head")
  status=$(get /client/gamecode/veltris/login -d 'account=p&password=pw&server=3')
  check "the chosen server goes into the game address" \
    [ "$(header Location)" = '/play_gamecode/veltris/?sid=3&svname=%E7%94%B5%E4%BF%A13%E6%9C%8D' ]

  check "game page refuses a visitor without session" status_is "$(get "$GAME_ADDRESS")" 403
  check "refusal says not logged in and links to the login" \
    body_has 'href="/client/gamecode/veltris/"'
  check "game page opens with the session cookie" status_is "$(get "$GAME_ADDRESS" -b "$WORK/jar")" 200
  for part in 双线1服 player1 '<canvas id="game"' /static/game.js '<iframe src="/news"' \
    'href="/help"' '<img src="/static/banner.svg"' 'window.open("/help"' 'fetch("/game-loaded"'; do
    check "game page holds $part" body_has "$part"
  done

  get /cookies -b "$WORK/jar" > /dev/null
  check "/cookies lists the session cookie" grep -q '^nurvo_session=[0-9a-f]' "$WORK/body"
  check "/cookies is text/plain" [ "$(header Content-Type)" = "text/plain; charset=utf-8" ]

  while read -r path want_status want_text; do
    check "$path answers $want_status" status_is "$(get "$path")" "$want_status"
    check "$path holds $want_text" body_has "$want_text"
  done << 'ROUTES'
/help 200 客服中心
/news 200 <li>
/frame-login 200 src="/frame-login/inner"
/frame-login/inner 200 action="/client/gamecode/veltris/login"
/caps-login 200 href="/PLAY_GAMECODE/veltris/?sid=1
/PLAY_GAMECODE/veltris/?svname=x 200 PLAY_GAMECODE
/static/game.js 200 requestAnimationFrame
/no/such/page 404 页面不存在
ROUTES
  get /static/game.js > /dev/null
  check "scripts are text/javascript" [ "$(header Content-Type)" = "text/javascript; charset=utf-8" ]
  check "the game's load report answers 204" status_is "$(get /game-loaded)" 204
  check "the frame login's load report answers 204" status_is "$(get /login-loaded)" 204
  check "the log line of a request ends in its time to the millisecond" \
    grep -qE '"GET /game-loaded HTTP/1.1" 204 - @[0-9]{10}\.[0-9]{3}$' "$WORK/err"
  # The handshake of RFC 6455's own example; the echo then waits for messages until curl gives up.
  status=$(get /probe/echo --max-time 2 -H 'Connection: Upgrade' -H 'Upgrade: websocket' \
    -H 'Sec-WebSocket-Version: 13' -H 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==')
  check "the echo socket accepts a WebSocket handshake" \
    [ "$status,$(header Sec-WebSocket-Accept)" = "101,s3pPLMBiTxaQ9kYGzzhZRbK+xOo=" ]
  check "the echo answers a plain request 400" status_is "$(get /probe/echo)" 400
  stop_sim INT
fi

# ---- version service and build download ---------------------------------------------------------
BUILD="$WORK/veltrisk build.bin"
head -c 3000001 /dev/urandom > "$BUILD"
BUILD_SIZE=3000001
if start_sim --offer "$BUILD" --offer-version 1.0.2.0; then
  BUILD_URL="$BASE/builds/veltrisk%20build.bin"
  while read -r version want; do
    [ "$want" = offer ] && want=$BUILD_URL
    get "$VERSION_QUERY$version" > /dev/null
    check "version $version gets '$want'" body_is "$want"
  done << 'VERSIONS'
1.0.1.0 offer
1.0.1.99 offer
0.9 offer
1.0.2.0 0
1.0.2 0
1.0.10.0 0
2.0.0.0 0
VERSIONS
  get "/getClientVersion.php?p=other&g=veltris&v=1.0.1.0" > /dev/null
  check "another platform code gets no offer" body_is 0

  status=$(get /builds/veltrisk%20build.bin)
  check "build is served with its length" [ "$status,$(header Content-Length)" = "200,$BUILD_SIZE" ]
  check "build arrives unchanged" cmp -s "$BUILD" "$WORK/body"
  check "unknown build is 404" status_is "$(get /builds/other.bin)" 404
  stop_sim
fi

# ---- failure switches of the build download ------------------------------------------------------
if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail build-404; then
  check "build-404 answers 404" status_is "$(get /builds/veltrisk%20build.bin)" 404
  stop_sim
fi

if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail no-length; then
  get /builds/veltrisk%20build.bin > /dev/null
  check "no-length sends no Content-Length" [ -z "$(header Content-Length)" ]
  check "no-length still sends the whole build" cmp -s "$BUILD" "$WORK/body"
  stop_sim
fi

if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail short; then
  get /builds/veltrisk%20build.bin > /dev/null
  check "short announces the real length (curl sees a partial file)" \
    [ "$? $(header Content-Length)" = "18 $BUILD_SIZE" ]
  check "short sends one byte less" [ "$(stat -c %s "$WORK/body")" -eq $((BUILD_SIZE - 1)) ]
  stop_sim
fi

if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail stall; then
  rm -f "$WORK/head" "$WORK/body"
  curl -s --max-time 2 -o "$WORK/body" -D "$WORK/head" "$BASE/builds/veltrisk%20build.bin"
  check "stall sends headers and then nothing" \
    [ "$? $(head -n 1 "$WORK/head" | tr -d '\r') $(header Content-Length) $(stat -c %s "$WORK/body" 2> /dev/null || echo 0)" \
    = "28 HTTP/1.1 200 OK $BUILD_SIZE 0" ]
  # A stalled connection still open must not keep the simulator from stopping.
  curl -s --max-time 20 -o /dev/null "$BASE/builds/veltrisk%20build.bin" &
  held=$!
  sleep 0.5
  stop_sim
  wait "$held"
  check "a stalled download ends when the simulator stops" [ $? -ne 28 ]
fi

for failure in endless overlong; do
  if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail $failure; then
    rm -f "$WORK/head"
    # Only the first bytes past the announced length are kept.
    sent=$(curl -s --max-time 5 -D "$WORK/head" "$BASE/builds/veltrisk%20build.bin" |
           head -c $((BUILD_SIZE + 1000)) | wc -c)
    want=$BUILD_SIZE
    [ $failure = endless ] && want=1099511627776
    check "$failure announces $want bytes, chunked" \
      [ "$(header Content-Length) $(header Transfer-Encoding)" = "$want chunked" ]
    check "$failure streams without end" [ "$sent" -eq $((BUILD_SIZE + 1000)) ]
    stop_sim
  fi
done

if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail trickle; then
  rm -f "$WORK/body"
  curl -s --max-time 3.5 -o "$WORK/body" "$BASE/builds/veltrisk%20build.bin"
  size=$(stat -c %s "$WORK/body" 2> /dev/null || echo 0)
  check "trickle sends four bytes a second" [ "$size" -ge 4 -a "$size" -le 16 ]
  stop_sim
fi

if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --offer-any-version --offer-reply ' {raw_url}\r\n'; then
  get "${VERSION_QUERY}9.0.0.0" > /dev/null
  printf ' %s\r\n' "$BASE/builds/veltrisk build.bin" > "$WORK/want"
  check "offer-any-version offers to newer clients, offer-reply shapes the reply" \
    cmp -s "$WORK/want" "$WORK/body"
  stop_sim
fi

# ---- failure switches and exact replies of the version service ------------------------------------
if start_sim --fail version-404; then
  check "version-404 answers 404" status_is "$(get "${VERSION_QUERY}1.0.1.0")" 404
  stop_sim
fi

if start_sim --fail version-stall; then
  rm -f "$WORK/body"
  curl -s --max-time 2 -o "$WORK/body" "$BASE${VERSION_QUERY}1.0.1.0"
  check "version-stall sends nothing" [ "$? $(stat -c %s "$WORK/body" 2> /dev/null || echo 0)" = "28 0" ]
  stop_sim
fi

if start_sim --fail version-trickle; then
  rm -f "$WORK/body"
  curl -s --max-time 3.5 -o "$WORK/body" "$BASE${VERSION_QUERY}1.0.1.0"
  size=$(stat -c %s "$WORK/body" 2> /dev/null || echo 0)
  check "version-trickle sends four bytes a second" [ "$size" -ge 4 -a "$size" -le 16 ]
  stop_sim
fi

for mode in version-garbage version-file; do
  if start_sim --fail "$mode"; then
    get "${VERSION_QUERY}1.0.1.0" > /dev/null
    reply=$(cat "$WORK/body")
    check "$mode answers a long reply that is no http address" \
      [ "${#reply}" -gt 5 -a "${reply#http}" = "$reply" ]
    stop_sim
  fi
done

# ---- interim heads before the answers of both --------------------------------------------------
raw_get() { # raw_get PATH: the whole answer, heads included, exactly as sent, in $WORK/raw
  python3 - "$BASE" "$1" > "$WORK/raw" << 'PY'
import socket, sys
host, port = sys.argv[1].rsplit("/", 1)[-1].split(":")
with socket.create_connection((host, int(port)), timeout=5) as s:
    s.sendall(b"GET %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % sys.argv[2].encode())
    while chunk := s.recv(65536):
        sys.stdout.buffer.write(chunk)
PY
}
if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail interim-101; then
  raw_get /builds/veltrisk%20build.bin
  { printf 'HTTP/1.1 101 Switching Protocols\r\n\r\n'; cat "$BUILD"; } > "$WORK/want"
  check "interim-101 sends the build behind a 101 head" cmp -s "$WORK/want" "$WORK/raw"
  raw_get "${VERSION_QUERY}1.0.1.0"
  printf 'HTTP/1.1 101 Switching Protocols\r\n\r\n%s' "$BASE/builds/veltrisk%20build.bin" > "$WORK/want"
  check "interim-101 sends the reply behind a 101 head" cmp -s "$WORK/want" "$WORK/raw"
  stop_sim
fi
if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail interim-100; then
  raw_get /builds/veltrisk%20build.bin
  check "interim-100 sends a 100 head before the build's answer" \
    [ "$(head -c 42 "$WORK/raw" | tr -d '\r')" = "$(printf 'HTTP/1.1 100 Continue\n\nHTTP/1.1 200 OK')" ]
  check "interim-100 still sends the whole build" cmp -s "$BUILD" <(tail -c "$BUILD_SIZE" "$WORK/raw")
  stop_sim
fi
if start_sim --offer "$BUILD" --offer-version 1.0.2.0 --fail interim-100-only; then
  for path in /builds/veltrisk%20build.bin "${VERSION_QUERY}1.0.1.0"; do
    raw_get "$path"
    check "interim-100-only sends a 100 head and nothing else for $path" \
      [ "$(cat "$WORK/raw")" = "$(printf 'HTTP/1.1 100 Continue\r\n\r\n')" ]
  done
  stop_sim
fi

printf 'http://127.0.0.1:1/builds/x.bin\n' > "$WORK/want-newline"
printf -- '-123456' > "$WORK/want-negative"
head -c 2000 /dev/urandom > "$WORK/want-2000"
while read -r option value want; do
  if start_sim "$option" "$value"; then
    get "${VERSION_QUERY}1.0.1.0" > /dev/null
    check "$option $value sends exactly its bytes" cmp -s "$WORK/body" "$WORK/$want"
    stop_sim
  fi
done << REPLIES
--version-reply http://127.0.0.1:1/builds/x.bin\n want-newline
--version-reply -123456 want-negative
--version-reply-file $WORK/want-2000 want-2000
REPLIES

# ---- login variants -------------------------------------------------------------------------------
if start_sim --login-variant frame --login-delay 50; then
  get /client/gamecode/veltris/mac/00-1A-2B-3C-4D-5E/ > /dev/null
  check "frame variant shows the login inside a frame" body_has 'src="/frame-login/inner"'
  get /frame-login/inner > /dev/null
  check "the frame logs in the asked delay after its load" body_has '}, 50);'
  stop_sim
fi
if start_sim --login-variant caps; then
  get /client/gamecode/veltris/mac/00-1A-2B-3C-4D-5E/ > /dev/null
  check "caps variant goes to the capitalised marker" body_has '/PLAY_GAMECODE/veltris/'
  stop_sim
fi
if start_sim --login-variant elsewhere; then
  OTHER=${BASE/127.0.0.1/localhost}
  get /client/gamecode/veltris/ > /dev/null
  check "elsewhere variant posts the form to another site" body_has "action=\"$OTHER/elsewhere/sign-in\""
  check "elsewhere variant holds a frame of that site" body_has "<iframe src=\"$OTHER/elsewhere/frame\""
  check "the other site's sign-in hands the form on to the platform's login" \
    [ "$(get /elsewhere/sign-in -d 'account=p&password=pw'),$(header Location)" = \
      "307,$BASE/client/gamecode/veltris/login" ]
  get /elsewhere/frame > /dev/null
  check "the other site's frame heads for its game address" body_has 'location.replace("/elsewhere/to-game")'
  check "whose way goes on to a game address" \
    [ "$(get /elsewhere/to-game),$(header Location)" = "302,$GAME_ADDRESS" ]
  stop_sim
fi
if start_sim --game-page hostile; then
  OTHER=${BASE/127.0.0.1/localhost}
  get /client/gamecode/veltris/login -c "$WORK/jar" -d 'account=p&password=pw&server=1' > /dev/null
  get "$GAME_ADDRESS" -b "$WORK/jar" > /dev/null
  for part in 'href="/hostile/clicked-evil.sh" download' 'href="/hostile/clicked-evil.desktop"' \
    "href=\"$OTHER/hostile/elsewhere\"" 'href="/hostile/away"' 'href="http://localhost:2/hostile/unreachable"' \
    '<iframe src="/hostile/evil.desktop"' "<iframe src=\"$OTHER/hostile/frame\"" 'download("/hostile/anchor-evil.sh"' \
    'URL.createObjectURL(new Blob('; do
    check "hostile game page holds $part" body_has "$part"
  done
  check "the hostile page is at /hostile/page too" status_is "$(get /hostile/page)" 200
  for name in evil.desktop anchor-evil.sh clicked-evil.sh clicked-evil.desktop; do
    get "/hostile/$name" > /dev/null
    check "/hostile/$name is an attachment" [ "$(header Content-Disposition)" = "attachment; filename=\"$name\"" ]
  done
  check "/hostile/away leaves for the other site" \
    [ "$(get /hostile/away),$(header Location)" = "302,$OTHER/hostile/elsewhere?via=redirect" ]
  check "the hostile page's report answers 204" status_is "$(get '/hostile/report?loaded')" 204
  get /hostile/frame > /dev/null
  check "the other site's frame reports that it showed" body_has '/hostile/report?frame=loaded'
  get /hostile/elsewhere > /dev/null
  check "the other site's page reports that it showed" body_has '/hostile/report?elsewhere=shown'
  stop_sim
fi
if start_sim --game-address-tail='&x=-u' --login-detour 'data:text/html,play_gamecode'; then
  get /client/gamecode/veltris/login -d 'account=p&password=pw&server=1' > /dev/null
  check "game-address-tail ends the game address with its text" \
    [ "$(header Location)" = '/play_gamecode/veltris/?sid=1&svname=%E5%8F%8C%E7%BA%BF1%E6%9C%8D&x=-u' ]
  get /client/gamecode/veltris/ > /dev/null
  check "login-detour makes the form leave for its address" body_has 'location.href = "data:text/html,play_gamecode"'
  stop_sim
fi
if start_sim --game-address-token; then
  get /client/gamecode/veltris/login -d 'account=p&password=pw&server=1' > /dev/null
  first=$(header Location)
  get /client/gamecode/veltris/login -d 'account=p&password=pw&server=1' > /dev/null
  check "game-address-token ends the game address with a token of its login" \
    bash -c '[[ $0 =~ ^/play_gamecode/veltris/\?sid=1\&svname=[^\&]*\&token=[0-9a-f]{32}$ && $0 != "$1" ]]' \
    "$first" "$(header Location)"
  stop_sim
fi

if start_sim --game-without-session; then
  check "game-without-session opens the game page to a visitor without one" \
    status_is "$(get "$GAME_ADDRESS")" 200
  stop_sim
fi
printf 'window.Phaser = {};\n' > "$WORK/phaser.min.js"
if start_sim --game-page canvas --phaser-js "$WORK/phaser.min.js" --canvas-warmup 1 --canvas-seconds 2 \
  --canvas-renderer webgl; then
  get "$GAME_ADDRESS" -b "$WORK/jar" > /dev/null
  for part in '<script src="/canvas/phaser.js">' 'SPRITES = 4000' 'WARMUP_MS = 1 * 1000' \
    'COUNTED_MS = 2 * 1000' 'type: Phaser.WEBGL' 'fetch("/canvas/fps?fps="' 'fetch("/game-loaded"'; do
    check "canvas game page holds $part" body_has "$part"
  done
  get /canvas/phaser.js > /dev/null
  check "the canvas page's engine is the given file, as a script" \
    [ "$(cat "$WORK/body"),$(header Content-Type)" = "window.Phaser = {};,text/javascript; charset=utf-8" ]
  check "the canvas page's frame rate report answers 204" status_is "$(get '/canvas/fps?fps=60.0')" 204
  stop_sim
fi
check "the canvas game page is refused without its engine" \
  bash -c '! python3 "$0" --port 0 --game-page canvas 2> /dev/null' "$SIM"

# ---- HTTPS with a certificate of its own ------------------------------------------------------------
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$WORK/key.pem" -out "$WORK/cert.pem" 2> /dev/null
if start_sim --tls-cert "$WORK/cert.pem" --tls-key "$WORK/key.pem"; then
  check "tls-cert serves https" [ "${BASE%%://*}" = https ]
  status=$(get "${VERSION_QUERY}1.0.1.0" --cacert "$WORK/cert.pem")
  check "a client trusting the certificate gets the version service" [ "$status,$(cat "$WORK/body")" = 200,0 ]
  get /help > /dev/null
  check "a client that does not trust it is refused, and the refusal logged" \
    grep -q " TLS handshake failed: .*UNKNOWN_CA" "$WORK/err"
  stop_sim
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
