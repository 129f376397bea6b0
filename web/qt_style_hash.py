#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the hash, as the page's Content-Security-Policy names it, of the
style sheet that Qt's WebAssembly platform adds to the page.

    qt_style_hash.py LIBQWASM.a

Qt writes that sheet into a <style> element of its own when the program
starts; a policy without 'unsafe-inline' lets it apply only when it names the
sheet's hash. The sheet is a constant text in the platform plug-in, so the
hash is taken from the very library the program links.
"""
import base64
import hashlib
import sys

# The text starts with the first rule, after the raw string's opening newline.
START = b"\n.qt-screen {"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    begin = data.find(START)
    if begin < 0 or data.find(START, begin + 1) >= 0:
        sys.exit(f"{sys.argv[1]}: not one style sheet of Qt's screen in it")
    end = data.index(b"\0", begin)
    print("sha256-" + base64.b64encode(hashlib.sha256(data[begin:end]).digest()).decode())


if __name__ == "__main__":
    main()
