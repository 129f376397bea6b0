#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finds pipelines that fail at random: in a shell script under `pipefail`
(every script here sets it, or is sourced by one that does), a pipe into a reader that stops early (`grep -q`, `grep -m N`, `head`) ends the
writer with SIGPIPE whenever it still has output to write, and the pipeline
fails although the reader found what it wanted. Let the reader take a whole
output instead (`grep -q X <<<"$(cmd)"`, `sed -n 1p`).

usage: check_pipes.py SOURCE_TREE   exits 1 and names each such line; first
                                   shows on examples that it finds what it
                                   must and passes what it must
"""
import os
import re
import shutil
import subprocess
import sys

# A pipe, then grep with -q, --quiet or -m among its options, or head.
EARLY_READER = re.compile(
    r"(?<!\|)\|(?!\|)\s*(grep(\s+-[-\w]*)*\s+(-[a-zA-Z]*[qm]\w*|--quiet|--max-count)|head\b)")
SHELL = re.compile(r"^#!.*\b(ba)?sh\b")


def tracked(tree):
    """The tree's files: git's, or in an unpacked source tarball, which has
    no git, every file but those of its builds."""
    if shutil.which("git"):
        listed = subprocess.run(["git", "-c", "safe.directory=*", "-C", tree, "ls-files"],
                                capture_output=True, text=True)
        if listed.returncode == 0:
            return listed.stdout.split()
    files = []
    for root, dirs, names in os.walk(tree):
        dirs[:] = [d for d in dirs if not d.startswith("build") and d not in ("__pycache__", ".git")]
        files += [os.path.relpath(os.path.join(root, name), tree) for name in names]
    return files


def scripts(tree):
    files = tracked(tree)
    for name in files:
        path = os.path.join(tree, name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if name.endswith(".sh") or SHELL.match(text):
            yield name, text


def faults(name, text):
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        code = line.split(" #", 1)[0]
        if not code.lstrip().startswith("#") and EARLY_READER.search(code):
            found.append(f"{name}:{number}: {line.strip()}")
    return found


SELF_TEST = [
    ('cmd -v 2>&1 | grep -q "^Thread model: posix"', True),
    ("dpkg-deb -c x | grep -Fq name", True),
    ("a | grep --quiet x", True),
    ("a | grep -m1 x", True),
    ("x=$(find . | head -n1)", True),
    ('grep -q x <<<"$(a)"', False),
    ("a | grep -c x", False),
    ("x=$(find . | sed -n 1p)", False),
    ("a || grep -q x file", False),
    ("# a | grep -q x, in a comment", False),
]


def self_test():
    wrong = [line for line, flagged in SELF_TEST
             if bool(faults("t.sh", line)) != flagged]
    for line in wrong:
        print("FAIL: judged wrongly:", line)
    return 1 if wrong else 0


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if self_test():
        return 1
    found = [fault for name, text in scripts(argv[1]) for fault in faults(name, text)]
    for fault in found:
        print("FAIL: a pipe into a reader that stops early, under pipefail:", fault)
    if not found:
        print("no pipe into grep -q, grep -m or head in any shell script")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
