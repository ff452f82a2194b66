#!/usr/bin/env python3
"""Checks every include line of the program's sources against its layers (ARCHITECTURE.md).

A file may include its own layer and the layers below it, never one above it or one beside it
(mainwindow and gamehost share a level and know nothing of each other). The system libraries
behind the platform layer (X11 and XEmbed, xcb, WebKit, libcurl, OpenSSL, minizip, libpsl) are
included only there, and the platform's browser engine (platform/engine/) only by the game host,
which runs it, and the roles' dispatch, which starts it: never by the launcher's layers.
Prints every offending line and exits 1 when there is one.

    check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

# From the bottom up; layers of one level share a number.
LEVELS = {
    "platform": 0,
    "base": 1,
    "update": 2,
    "install": 3,
    "skin": 4,
    "login": 5,
    "mainwindow": 6,
    "gamehost": 6,
    "app": 7,
}
PLATFORM_ONLY = re.compile(r"^(X11/|xcb/|webkit2/|JavaScriptCore/|jsc/|curl/|openssl/|unzip\.h|ioapi\.h|zip\.h|libpsl\.h|gdk/gdkx\.h|gtk/gtkx\.h)")
ENGINE = "platform/engine/"
ENGINE_USERS = {"platform", "gamehost", "app"}
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')


def problems(root):
    for layer, level in LEVELS.items():
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                where = f"{path.relative_to(root)}:{number}: {line.strip()}"
                if kind == '"':
                    target = name.split("/", 1)[0]
                    if target in LEVELS and target != layer and LEVELS[target] >= level:
                        side = "beside" if LEVELS[target] == level else "above"
                        yield f"{where}  ({target} is {side} {layer})"
                    if name.startswith(ENGINE) and layer not in ENGINE_USERS:
                        yield f"{where}  (the browser engine is the game host's, not {layer}'s)"
                elif layer != "platform" and PLATFORM_ONLY.match(name):
                    yield f"{where}  (only the platform layer uses this library)"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include lines break the layering")
        return 1
    print("every include line keeps to the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
