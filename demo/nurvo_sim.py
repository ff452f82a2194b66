#!/usr/bin/env python3
"""Loopback stand-in for the Nurvo platform web site.

Serves the login page, the game page, the version service and build downloads,
with switches that make the version service or the download misbehave on purpose.
Standard library only, so it runs wherever Python 3 does.
"""

import argparse
import base64
import hashlib
import html
import json
import os
import re
import secrets
import signal
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, quote, unquote, urlsplit

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES_DIR = os.path.join(HERE, "pages")
STATIC_DIR = os.path.join(HERE, "static")

LOGIN_BASE = "/client/gamecode/veltris/"
LOGIN_SUBMIT = LOGIN_BASE + "login"
GAME_BASE = "/play_gamecode/veltris/"
CAPS_GAME_BASE = "/PLAY_GAMECODE/veltris/"
# The simulator listens on 127.0.0.1; a page that names it as localhost is on another site.
OTHER_HOST = "localhost"
# What the hostile page's downloads are named; each answers as an attachment.
HOSTILE_ATTACHMENTS = ["evil.desktop", "anchor-evil.sh", "clicked-evil.sh", "clicked-evil.desktop"]

SESSION_COOKIE = "nurvo_session"
ACCOUNT_COOKIE = "nurvo_account"
SESSION_MAX_AGE = 30 * 24 * 3600

# (server id, name shown to the player); the first one is the default choice.
GAME_SERVERS = [(1, "双线1服"), (2, "双线2服"), (3, "电信3服")]

CHUNK_SIZE = 64 * 1024
MAX_FORM_BYTES = 64 * 1024

HTML_TYPE = "text/html; charset=utf-8"
TEXT_TYPE = "text/plain; charset=utf-8"
STATIC_TYPES = {
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".svg": "image/svg+xml",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
    ".mp3": "audio/mpeg",
    ".m4a": "audio/mp4",
    ".mp4": "video/mp4",
    ".webm": "video/webm",
}

BUILD_FAILURES = ["build-404", "no-length", "short", "stall", "endless", "overlong", "trickle"]
# What the "endless" build announces: one tebibyte.
ENDLESS_LENGTH = 1 << 40
# Four bytes a second: well above the byte a second below which the client calls a stall, also
# when a busy machine delays the simulator.
TRICKLE_INTERVAL = 0.25
VERSION_FAILURES = ["version-404", "version-stall", "version-trickle", "version-garbage", "version-file"]
# Heads before the answer, for the version service and the build alike: a protocol switch nobody
# asked for followed by the answer's body, an interim 100 before the answer, an interim 100 and
# then the connection's end.
INTERIM_FAILURES = ["interim-101", "interim-100", "interim-100-only"]
# What a WebSocket handshake's key is hashed with (RFC 6455).
WEBSOCKET_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
WEBSOCKET_CLOSE, WEBSOCKET_PING, WEBSOCKET_PONG = 0x8, 0x9, 0xA
# The echo reads no message larger than this; a larger one ends the connection.
MAX_ECHO_BYTES = 1 << 20
PRESET_VERSION_REPLIES = {
    "version-garbage": b"garbage:::not-an-address",
    "version-file": b"file:///etc/passwd",
}


def decode_escapes(text):
    """Turns the two-character sequences \\n, \\r, \\t and \\\\ into the characters they name."""
    return re.sub(r"\\([nrt\\])",
                  lambda m: {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}[m.group(1)], text)


def parse_version(text):
    """Dotted decimal version as a list of numbers, or None when it is not one."""
    if not re.fullmatch(r"\d+(\.\d+)*", text):
        return None
    return [int(part) for part in text.split(".")]


def client_needs_offer(client_text, offered):
    """The offer goes to clients older than it; a version that cannot be read gets it too,
    because nothing says that client is current."""
    client = parse_version(client_text)
    if client is None:
        return True
    width = max(len(client), len(offered))
    return client + [0] * (width - len(client)) < offered + [0] * (width - len(offered))


def game_address(server_id, server_name):
    return "%s?sid=%d&svname=%s" % (GAME_BASE, server_id, quote(server_name, safe=""))


def parse_cookie_header(header):
    """Cookies the browser sent, as (name, value) pairs in their order, values as sent."""
    pairs = []
    for piece in (header or "").split(";"):
        piece = piece.strip()
        if piece:
            name, _, value = piece.partition("=")
            pairs.append((name.strip(), value.strip()))
    return pairs


def read_websocket_frame(stream):
    """The next frame from a WebSocket client as (first byte, unmasked payload), or None at the
    connection's end or on a frame too large to echo. The first byte keeps the frame's FIN bit and
    kind, so a message in pieces is echoed in the same pieces."""
    head = stream.read(2)
    if len(head) < 2:
        return None
    length = head[1] & 0x7F
    if length >= 126:
        extended = stream.read(2 if length == 126 else 8)
        length = int.from_bytes(extended, "big")
    if length > MAX_ECHO_BYTES:
        return None
    mask = stream.read(4) if head[1] & 0x80 else b"\0\0\0\0"
    payload = stream.read(length)
    if len(mask) < 4 or len(payload) < length:
        return None
    return head[0], bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))


def websocket_frame(first_byte, payload):
    """A server's frame: never masked, the length in the shortest form."""
    length = len(payload)
    if length < 126:
        head = bytes([first_byte, length])
    elif length < 1 << 16:
        head = bytes([first_byte, 126]) + length.to_bytes(2, "big")
    else:
        head = bytes([first_byte, 127]) + length.to_bytes(8, "big")
    return head + payload


def render_page(name, **values):
    """Fills {{key}} holes of a page template; values are HTML-escaped unless the key ends in _html."""
    with open(os.path.join(PAGES_DIR, name), encoding="utf-8") as f:
        template = f.read()

    def fill(match):
        key = match.group(1)
        value = str(values[key])
        return value if key.endswith("_html") else html.escape(value)

    return re.sub(r"\{\{(\w+)\}\}", fill, template).encode("utf-8")


class Settings:
    """What the command line asked the simulator to play."""

    def __init__(self, args):
        self.offer_path = args.offer
        self.offer_version = parse_version(args.offer_version) if args.offer_version else None
        self.failure = args.fail
        self.build_redirect = args.build_redirect
        self.login_variant = args.login_variant
        self.login_delay = args.login_delay
        self.game_address_tail = args.game_address_tail
        self.game_address_token = args.game_address_token
        self.login_detour = args.login_detour
        self.offer_any_version = args.offer_any_version
        self.offer_reply = decode_escapes(args.offer_reply)
        self.game_page = args.game_page
        self.game_without_session = args.game_without_session
        self.phaser_js = args.phaser_js
        self.canvas_warmup = args.canvas_warmup
        self.canvas_seconds = args.canvas_seconds
        self.canvas_renderer = args.canvas_renderer
        self.version_reply = None
        if args.version_reply is not None:
            self.version_reply = decode_escapes(args.version_reply).encode("utf-8")
        elif args.version_reply_file is not None:
            with open(args.version_reply_file, "rb") as f:
                self.version_reply = f.read()

    @property
    def build_name(self):
        return os.path.basename(self.offer_path) if self.offer_path else None


class TlsHandshakeFailed(Exception):
    """The client ended the handshake: a browser that does not trust the certificate resets the
    connection, curl sends an alert first."""


class SimServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, settings, tls=None):
        super().__init__(address, SimHandler)
        self.settings = settings
        # An ssl.SSLContext when the simulator serves HTTPS.
        self.tls = tls
        # Set when the simulator shuts down; stalled connections wait on it.
        self.stopping = threading.Event()

    @property
    def base(self):
        scheme = "https" if self.tls is not None else "http"
        return "%s://127.0.0.1:%d" % (scheme, self.server_address[1])

    def get_request(self):
        connection, client_address = super().get_request()
        if self.tls is not None:
            # The handshake runs on the connection's own thread (SimHandler.setup), so a client
            # that refuses the certificate is logged there and holds up no other connection.
            connection = self.tls.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, client_address

    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        if isinstance(error, TlsHandshakeFailed):
            sys.stderr.write("%s:%d TLS handshake failed: %s @%.3f\n" % (client_address + (error, time.time())))
        elif isinstance(error, ConnectionError):
            sys.stderr.write("%s:%d connection dropped: %s\n" % (client_address + (error,)))
        else:
            super().handle_error(request, client_address)


class SimHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "nurvo-sim/1.0"

    # ---- plumbing -------------------------------------------------------------------------

    @property
    def settings(self):
        return self.server.settings

    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            try:
                self.request.do_handshake()
            except OSError as error:
                raise TlsHandshakeFailed(error) from error
        super().setup()

    def log_message(self, format, *args):
        """The standard request log line, ending in the wall-clock time to the millisecond, so a
        benchmark can time the client from the log."""
        sys.stderr.write("%s - - [%s] %s @%.3f\n" % (self.address_string(), self.log_date_time_string(),
                                                     format % args, time.time()))

    def send_body(self, status, content_type, body, extra_headers=(), cache="no-cache"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", cache)
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def send_page(self, name, status=200, extra_headers=(), **values):
        self.send_body(status, HTML_TYPE, render_page(name, **values), extra_headers)

    def send_not_found(self):
        self.send_page("not_found.html", status=404, path=self.path)

    def hold_until_stop(self):
        """Keeps the connection open and silent until the simulator shuts down."""
        self.server.stopping.wait()
        self.close_connection = True

    def cookies(self):
        return dict(parse_cookie_header(self.headers.get("Cookie")))

    def own_base(self):
        return "http://127.0.0.1:%d" % self.server.server_address[1]

    def other_base(self):
        """The simulator itself under another host name: another site to the client."""
        return "http://%s:%d" % (OTHER_HOST, self.server.server_address[1])

    # ---- routing --------------------------------------------------------------------------

    def do_GET(self):
        url = urlsplit(self.path)
        path, query = url.path, parse_qs(url.query, keep_blank_values=True)
        login_match = re.fullmatch(re.escape(LOGIN_BASE) + r"(?:mac/([^/]*)/)?", path)

        if path == "/getClientVersion.php":
            self.answer_version_query(query)
        elif path.startswith("/builds/"):
            self.answer_build(unquote(path[len("/builds/"):]))
        elif login_match:
            self.answer_login_page(unquote(login_match.group(1) or ""))
        elif path == LOGIN_SUBMIT:
            self.send_redirect(LOGIN_BASE)
        elif path.startswith(GAME_BASE):
            self.answer_game_page(query)
        elif path.startswith(CAPS_GAME_BASE):
            self.send_page("caps_landing.html", address=self.path)
        elif path == "/frame-login":
            self.send_frame_login()
        elif path == "/frame-login/inner":
            self.send_page("frame_login_inner.html", submit_url=LOGIN_SUBMIT,
                           auto=self.auto_flag(query), delay=self.settings.login_delay)
        elif path == "/caps-login":
            self.send_caps_login(self.auto_flag(query))
        elif path.startswith("/hostile/"):
            self.answer_hostile(path[len("/hostile/"):])
        elif path == "/elsewhere/frame":
            self.send_page("elsewhere_frame.html")
        elif path == "/elsewhere/to-game":
            self.send_redirect(game_address(*GAME_SERVERS[0]))
        elif path == "/help":
            self.send_page("help.html")
        elif path == "/news":
            self.send_page("news.html")
        elif path == "/probe/echo":
            self.answer_echo_socket()
        elif path == "/canvas/phaser.js" and self.settings.phaser_js:
            self.answer_phaser()
        elif path in ("/keeper/saved", "/login-loaded", "/game-loaded", "/probe/report", "/canvas/fps"):
            self.send_body(204, TEXT_TYPE, b"")
        elif path == "/cookies":
            lines = "".join("%s=%s\n" % pair for pair in parse_cookie_header(self.headers.get("Cookie")))
            self.send_body(200, TEXT_TYPE, lines.encode("utf-8"))
        elif path.startswith("/static/"):
            self.answer_static(path[len("/static/"):])
        else:
            self.send_not_found()

    def do_POST(self):
        path = urlsplit(self.path).path
        if path == LOGIN_SUBMIT:
            self.answer_login_submit()
        elif path == "/elsewhere/sign-in":
            self.answer_sign_in_elsewhere()
        else:
            self.send_not_found()

    @staticmethod
    def auto_flag(query):
        """Pages that navigate by themselves do so unless asked with ?auto=0."""
        return "0" if query.get("auto") == ["0"] else "1"

    # ---- version service and builds -------------------------------------------------------

    def answer_version_query(self, query):
        failure = self.settings.failure
        if failure == "version-404":
            self.send_body(404, TEXT_TYPE, b"not found")
            return
        if failure == "version-stall":
            self.hold_until_stop()
            return
        if failure == "version-trickle":
            reply = b"0" * 1000
            self.send_response(200)
            self.send_header("Content-Type", TEXT_TYPE)
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.trickle_bytes(reply)
            return
        reply = PRESET_VERSION_REPLIES.get(failure) or self.settings.version_reply
        if reply is None:
            reply = self.offer_reply(query).encode("ascii")
        sys.stderr.write("version query %r -> %r\n" % (self.path, reply[:80]))
        if self.send_interim_heads(reply):
            return
        self.send_body(200, TEXT_TYPE, reply)

    def send_interim_heads(self, body):
        """Sends what an interim failure puts before the answer (for a 101, the answer's body right
        behind it). True when the answer must not follow."""
        failure = self.settings.failure
        if failure not in INTERIM_FAILURES:
            return False
        if failure == "interim-101":
            self.wfile.write(b"HTTP/1.1 101 Switching Protocols\r\n\r\n" + body)
        else:
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
        if failure == "interim-100":
            return False
        self.close_connection = True
        return True

    def offer_reply(self, query):
        settings = self.settings
        if settings.offer_path is None:
            return "0"
        if query.get("p") != ["nurvo"] or query.get("g") != ["veltris"]:
            return "0"
        if not settings.offer_any_version and not client_needs_offer(query.get("v", [""])[0],
                                                                     settings.offer_version):
            return "0"
        base = self.server.base + "/builds/"
        return (settings.offer_reply.replace("{url}", base + quote(settings.build_name))
                .replace("{raw_url}", base + settings.build_name))

    def answer_build(self, name):
        settings = self.settings
        if settings.failure == "build-404" or name != settings.build_name:
            self.send_not_found()
            return
        if settings.build_redirect is not None:
            self.send_body(302, TEXT_TYPE, b"moved", [("Location", settings.build_redirect)])
            return
        size = os.path.getsize(settings.offer_path)
        if settings.failure in INTERIM_FAILURES:
            with open(settings.offer_path, "rb") as f:
                if self.send_interim_heads(f.read()):
                    return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if settings.failure in ("endless", "overlong"):
            self.send_endless_body(ENDLESS_LENGTH if settings.failure == "endless" else size)
            return
        if settings.failure == "no-length":
            # Without a length the body ends where the connection does.
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        if settings.failure == "stall":
            self.hold_until_stop()
            return
        if settings.failure == "trickle":
            self.trickle_file(settings.offer_path, size)
            return
        if settings.failure == "short":
            self.close_connection = True
            size = max(size - 1, 0)
        self.stream_file(settings.offer_path, size)

    def send_endless_body(self, announced):
        """Announces `announced` bytes, then sends chunks without end until the client goes.
        Chunked transfer overrides the announced length, as HTTP says, so the client gets more."""
        self.send_header("Content-Length", str(announced))
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        self.close_connection = True
        chunk = b"\x5a" * CHUNK_SIZE
        sent = 0
        try:
            while not self.server.stopping.is_set():
                self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                sent += len(chunk)
        except ConnectionError:
            pass
        sys.stderr.write("endless body: client went after %d bytes\n" % sent)

    def trickle_file(self, path, count):
        """Sends the file one byte a second: never silent long enough to count as a stall."""
        with open(path, "rb") as f:
            self.trickle_bytes(f.read(count))

    def trickle_bytes(self, data):
        for i in range(len(data)):
            if self.server.stopping.wait(TRICKLE_INTERVAL):
                break
            self.wfile.write(data[i:i + 1])
            self.wfile.flush()

    def stream_file(self, path, count):
        with open(path, "rb") as f:
            while count > 0:
                chunk = f.read(min(CHUNK_SIZE, count))
                if not chunk:
                    break
                self.wfile.write(chunk)
                count -= len(chunk)

    # ---- login ------------------------------------------------------------------------------

    def answer_login_page(self, machine_id):
        variant = self.settings.login_variant
        if variant == "frame":
            self.send_frame_login()
        elif variant == "caps":
            self.send_caps_login(auto="1")
        elif variant == "elsewhere":
            frame = ('<iframe src="%s/elsewhere/frame" title="" style="position: absolute; left: 0; top: 0; '
                     'width: 1px; height: 1px; border: 0;"></iframe>' % self.other_base())
            self.send_login_form(machine_id, error="", account="", server_id=GAME_SERVERS[0][0],
                                 submit_url=self.other_base() + "/elsewhere/sign-in", tail_html=frame)
        else:
            self.send_login_form(machine_id, error="", account="", server_id=GAME_SERVERS[0][0])

    def send_frame_login(self):
        self.send_page("frame_login.html")

    def send_caps_login(self, auto):
        target = CAPS_GAME_BASE + game_address(*GAME_SERVERS[0])[len(GAME_BASE):]
        self.send_page("caps_login.html", target=target, auto=auto)

    def send_login_form(self, machine_id, error, account, server_id, submit_url=LOGIN_SUBMIT, tail_html=""):
        options = "".join(
            '<option value="%d"%s>%s</option>' % (sid, " selected" if sid == server_id else "",
                                                  html.escape(name))
            for sid, name in GAME_SERVERS)
        detour = self.settings.login_detour
        # The page leaves for the detour once, as soon as it is shown; a client that refuses to go
        # there keeps the form.
        if detour:
            tail_html += "<script>location.href = %s;</script>" % json.dumps(detour).replace("</", "<\\/")
        self.send_page("login.html", machine_id=machine_id, machine_label=machine_id or "（未取得）",
                       error=error, account=account, server_options_html=options,
                       submit_url=submit_url, tail_html=tail_html)

    def answer_login_submit(self):
        length_text = self.headers.get("Content-Length", "0")
        length = int(length_text) if length_text.isdigit() else 0
        if length > MAX_FORM_BYTES:
            self.send_body(413, TEXT_TYPE, b"form too large")
            self.close_connection = True
            return
        form = parse_qs(self.rfile.read(length).decode("utf-8", "replace"), keep_blank_values=True)

        def field(name):
            return form.get(name, [""])[0]

        account, password, machine_id = field("account").strip(), field("password"), field("mac")
        servers = dict(GAME_SERVERS)
        server_id = int(field("server")) if field("server").isdigit() else GAME_SERVERS[0][0]
        if server_id not in servers:
            server_id = GAME_SERVERS[0][0]
        if not account or not password:
            self.send_login_form(machine_id, error="请输入账号和密码", account=account,
                                 server_id=server_id)
            return
        cookie_tail = "; Max-Age=%d; Path=/; SameSite=Lax" % SESSION_MAX_AGE
        target = game_address(server_id, servers[server_id]) + self.settings.game_address_tail
        if self.settings.game_address_token:
            target += "&token=" + secrets.token_hex(16)
        self.send_redirect(target, extra_headers=[
            ("Set-Cookie", "%s=%s%s; HttpOnly" % (SESSION_COOKIE, secrets.token_hex(16), cookie_tail)),
            ("Set-Cookie", "%s=%s%s" % (ACCOUNT_COOKIE, quote(account, safe=""), cookie_tail)),
        ])

    def answer_sign_in_elsewhere(self):
        """Another site's sign-in: it hands the form on to the platform's login as it came (307)."""
        length_text = self.headers.get("Content-Length", "0")
        self.rfile.read(min(int(length_text) if length_text.isdigit() else 0, MAX_FORM_BYTES))
        self.close_connection = True
        self.send_body(307, TEXT_TYPE, b"moved", [("Location", self.own_base() + LOGIN_SUBMIT)])

    def send_redirect(self, location, extra_headers=()):
        body = render_page("redirect.html", location=location)
        self.send_body(302, HTML_TYPE, body, [("Location", location)] + list(extra_headers))

    # ---- game page --------------------------------------------------------------------------

    def answer_game_page(self, query):
        cookies = self.cookies()
        if not cookies.get(SESSION_COOKIE) and not self.settings.game_without_session:
            self.send_page("not_logged_in.html", status=403, login_url=LOGIN_BASE)
            return
        server_name = query.get("svname", [""])[0] or "未知服务器"
        account = unquote(cookies.get(ACCOUNT_COOKIE, "")) or "玩家"
        if self.settings.game_page in ("keeper", "probe"):
            self.send_page(self.settings.game_page + ".html", server_name=server_name)
            return
        if self.settings.game_page == "hostile":
            self.send_hostile_page()
            return
        if self.settings.game_page == "canvas":
            self.send_page("canvas.html", server_name=server_name, warmup=self.settings.canvas_warmup,
                           seconds=self.settings.canvas_seconds,
                           renderer=self.settings.canvas_renderer.upper())
            return
        motion = "still" if self.settings.game_page == "still" else "moving"
        self.send_page("game.html", server_name=server_name, account=account, motion=motion)

    # ---- hostile pages ------------------------------------------------------------------------

    def send_hostile_page(self):
        self.send_page("hostile.html", other_base=self.other_base(), other_host=OTHER_HOST)

    def answer_hostile(self, name):
        if name == "page":
            self.send_hostile_page()
        elif name == "report":
            self.send_body(204, TEXT_TYPE, b"")
        elif name in HOSTILE_ATTACHMENTS:
            self.send_body(200, "application/octet-stream", b"#!/bin/sh\necho written by a page\n",
                           [("Content-Disposition", 'attachment; filename="%s"' % name)])
        elif name == "frame":
            self.send_page("hostile_elsewhere.html", finding="frame=loaded")
        elif name == "elsewhere":
            self.send_page("hostile_elsewhere.html", finding="elsewhere=shown")
        elif name == "away":
            self.send_redirect(self.other_base() + "/hostile/elsewhere?via=redirect")
        else:
            self.send_not_found()

    # ---- WebSocket echo -----------------------------------------------------------------------

    def answer_echo_socket(self):
        """A WebSocket that sends back every message it gets, until the page closes it."""
        key = self.headers.get("Sec-WebSocket-Key")
        if self.headers.get("Upgrade", "").lower() != "websocket" or not key:
            self.send_body(400, TEXT_TYPE, b"WebSocket only")
            return
        accept = base64.b64encode(hashlib.sha1((key.strip() + WEBSOCKET_GUID).encode("ascii")).digest())
        self.send_response(101)
        self.send_header("Upgrade", "websocket")
        self.send_header("Connection", "Upgrade")
        self.send_header("Sec-WebSocket-Accept", accept.decode("ascii"))
        self.end_headers()
        self.close_connection = True
        while not self.server.stopping.is_set():
            frame = read_websocket_frame(self.rfile)
            if frame is None:
                return
            first_byte, payload = frame
            kind = first_byte & 0x0F
            if kind == WEBSOCKET_CLOSE:
                self.wfile.write(websocket_frame(first_byte, payload[:2]))
                return
            if kind == WEBSOCKET_PING:
                self.wfile.write(websocket_frame(0x80 | WEBSOCKET_PONG, payload))
            elif kind != WEBSOCKET_PONG:
                self.wfile.write(websocket_frame(first_byte, payload))
            self.wfile.flush()

    # ---- static files -----------------------------------------------------------------------

    def answer_phaser(self):
        with open(self.settings.phaser_js, "rb") as f:
            body = f.read()
        self.send_body(200, STATIC_TYPES[".js"], body, cache="max-age=86400")

    def answer_static(self, name):
        content_type = STATIC_TYPES.get(os.path.splitext(name)[1])
        path = os.path.join(STATIC_DIR, name)
        if "/" in name or content_type is None or not os.path.isfile(path):
            self.send_not_found()
            return
        with open(path, "rb") as f:
            body = f.read()
        # Static parts may be cached, so the browser's disk cache has something to hold.
        self.send_body(200, content_type, body, cache="max-age=86400")


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Loopback simulator of the Nurvo platform web site.")
    parser.add_argument("--port", type=int, default=18080,
                        help="port on 127.0.0.1 to listen on; 0 picks a free one (default 18080)")
    parser.add_argument("--offer", metavar="FILE",
                        help="build file offered by the version service and served under /builds/")
    parser.add_argument("--offer-version", metavar="X.Y.Z.W",
                        help="version of the offered build; older clients get the offer")
    parser.add_argument("--offer-any-version", action="store_true",
                        help="offer the build to every client, also one as new as the build or "
                             "newer (a service that replays the running build or rolls back)")
    parser.add_argument("--offer-reply", metavar="FORMAT", default="{url}",
                        help="the reply that carries an offer: {url} is the build's address, "
                             "{raw_url} the same with the file name not percent-encoded "
                             "(\\n \\r \\t \\\\ decoded; default {url})")
    parser.add_argument("--fail", choices=BUILD_FAILURES + VERSION_FAILURES + INTERIM_FAILURES,
                        help="make the build download or the version service misbehave")
    parser.add_argument("--build-redirect", metavar="URL",
                        help="the offered build's address answers 302 with Location URL")
    replies = parser.add_mutually_exclusive_group()
    replies.add_argument("--version-reply", metavar="TEXT",
                         help="exact reply of the version service (\\n \\r \\t \\\\ decoded)")
    replies.add_argument("--version-reply-file", metavar="FILE",
                         help="file whose bytes are the exact reply of the version service")
    parser.add_argument("--login-variant", choices=["form", "frame", "caps", "elsewhere"], default="form",
                        help="what the login address shows: the login form (default), the login "
                             "inside a frame, a navigation to the capitalised marker, or the form "
                             "signing in on another site, with a frame of that site that heads for "
                             "a game address of its own")
    parser.add_argument("--login-delay", metavar="MS", type=int, default=0,
                        help="the frame login posts its form MS milliseconds after its load event "
                             "(default 0)")
    parser.add_argument("--game-address-tail", metavar="TEXT", default="",
                        help="appended to the game address that a login leads to")
    parser.add_argument("--game-address-token", action="store_true",
                        help="a login leads to the game address with &token=<32 random hex digits> "
                             "appended, new for each login")
    parser.add_argument("--login-detour", metavar="URL",
                        help="the login form navigates to URL once when it is shown")
    parser.add_argument("--game-page", choices=["game", "still", "keeper", "probe", "hostile", "canvas"],
                        default="game",
                        help="what the game address shows: the game (default), the game drawn once "
                             "and then still, or a page that counts its visits in localStorage and "
                             "reports them, or a page that tries what browser games do (fullscreen, dialogs, "
                             "permissions, sound and film) and reports what it found, or a page that "
                             "downloads files and leaves for another site, or a heavy Phaser scene "
                             "that reports its frame rate (needs --phaser-js)")
    parser.add_argument("--game-without-session", action="store_true",
                        help="the game page opens without a session cookie too (for a browser "
                             "started on it that cannot be given one)")
    parser.add_argument("--phaser-js", metavar="FILE",
                        help="the Phaser engine (phaser.min.js) the canvas game page runs on, "
                             "served as /canvas/phaser.js")
    parser.add_argument("--canvas-warmup", metavar="S", type=int, default=5,
                        help="seconds the canvas game runs before its frames are counted (default 5)")
    parser.add_argument("--canvas-seconds", metavar="S", type=int, default=20,
                        help="seconds over which the canvas game counts its frames (default 20)")
    parser.add_argument("--canvas-renderer", choices=["auto", "canvas", "webgl"], default="auto",
                        help="what the canvas game draws with: what the engine picks (default), "
                             "the 2D canvas or WebGL")
    parser.add_argument("--tls-cert", metavar="FILE",
                        help="serve HTTPS with this certificate (PEM), e.g. a self-signed one")
    parser.add_argument("--tls-key", metavar="FILE", help="the private key (PEM) of --tls-cert")
    args = parser.parse_args(argv)

    if (args.offer is None) != (args.offer_version is None):
        parser.error("--offer and --offer-version go together")
    if args.offer is not None and not os.path.isfile(args.offer):
        parser.error("no such build file: %s" % args.offer)
    if args.offer_version is not None and parse_version(args.offer_version) is None:
        parser.error("--offer-version must be dotted numbers, e.g. 1.0.2.0")
    if (args.tls_cert is None) != (args.tls_key is None):
        parser.error("--tls-cert and --tls-key go together")
    if args.game_page == "canvas" and args.phaser_js is None:
        parser.error("--game-page canvas needs --phaser-js")
    if args.phaser_js is not None and not os.path.isfile(args.phaser_js):
        parser.error("no such engine file: %s" % args.phaser_js)
    if args.canvas_warmup < 0 or args.canvas_seconds <= 0:
        parser.error("--canvas-warmup must be 0 or more and --canvas-seconds more than 0")
    if args.login_delay < 0:
        parser.error("--login-delay must be 0 or more")
    if args.version_reply_file is not None and not os.path.isfile(args.version_reply_file):
        parser.error("no such reply file: %s" % args.version_reply_file)
    has_reply = args.version_reply is not None or args.version_reply_file is not None
    if has_reply and args.fail in VERSION_FAILURES:
        parser.error("--fail %s already decides the version reply" % args.fail)
    return args


def main(argv):
    args = parse_args(argv)
    tls = None
    if args.tls_cert is not None:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            tls.load_cert_chain(args.tls_cert, args.tls_key)
        except (OSError, ssl.SSLError) as error:
            sys.exit("nurvo-sim: cannot serve HTTPS with %s and %s: %s" % (args.tls_cert, args.tls_key, error))
    server = SimServer(("127.0.0.1", args.port), Settings(args), tls)

    stop_requested = threading.Event()
    for signum in (signal.SIGTERM, signal.SIGINT):
        signal.signal(signum, lambda *_: stop_requested.set())

    serving = threading.Thread(target=server.serve_forever, daemon=True)
    serving.start()
    print("nurvo-sim listening on %s" % server.base, flush=True)

    stop_requested.wait()
    server.stopping.set()
    server.shutdown()
    server.server_close()
    sys.stderr.write("nurvo-sim stopped\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
