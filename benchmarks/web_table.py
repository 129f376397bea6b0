#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Turns web_first_paint.mjs's results into the browser benchmark's report:
for the program's page and the fair floor's, the first frame (median, with
the minimum and maximum) and the bytes the files fetched weigh, raw and in
gzip, and whether the program meets its goals:
- first frame within 1.3 times the floor's;
- download (gzip) within 1.3 times the floor's without its faces, plus the
  program's pictures and faces: what the program must carry beyond a bare
  window is its pictures and faces, the rest at most 30 % more code.

    web_table.py RESULTS.json FOLDER PICTURES FACE...

FOLDER holds the pages, FOLDER/program/ and FOLDER/floor/; PICTURES is the
program's picture folder; the FACEs are the faces both pages carry. Each
file's gzip is its own, at level 9, as a server sends it.
"""
import gzip
import json
import os
import statistics
import sys

GOAL = 1.3


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=9, mtime=0))


def sizes(paths):
    """Raw and gzip bytes of the files, summed."""
    return (sum(os.path.getsize(p) for p in paths), sum(gzip_size(p) for p in paths))


def files_below(folder):
    return sorted(os.path.join(d, f) for d, _, names in os.walk(folder) for f in names)


def report(first_frames, download, pictures_gzip, faces_gzip):
    """first_frames: {"program": [ms...], "floor": [ms...]}; download: each
    page's (raw, gzip) bytes; pictures_gzip, faces_gzip: gzip bytes."""
    med = {name: statistics.median(ms) for name, ms in first_frames.items()}
    time_goal = GOAL * med["floor"]
    bytes_goal = GOAL * (download["floor"][1] - faces_gzip) + pictures_gzip + faces_gzip

    def frame(name):
        ms = first_frames[name]
        return f"{med[name]:.0f} ({min(ms):.0f}–{max(ms):.0f})"

    def mb(n):
        return f"{n / 1e6:.2f}"

    lines = [
        "| | program | fair floor | program / floor |",
        "|---|---:|---:|---:|",
        f"| first frame, ms: median (min–max) | {frame('program')} | {frame('floor')} "
        f"| {med['program'] / med['floor']:.2f} |",
    ]
    for label, column in (("downloaded, MB raw", 0), ("downloaded, MB gzip", 1)):
        lines.append(f"| {label} | {mb(download['program'][column])} "
                     f"| {mb(download['floor'][column])} "
                     f"| {download['program'][column] / download['floor'][column]:.2f} |")
    met = {True: "met", False: "MISSED"}
    lines += [
        "",
        f"- first frame: {med['program']:.0f} ms against the goal of {time_goal:.0f} ms "
        f"({GOAL} × the floor's): {met[med['program'] <= time_goal]}",
        f"- download: {mb(download['program'][1])} MB gzip against the goal of "
        f"{mb(bytes_goal)} MB ({GOAL} × the floor's {mb(download['floor'][1] - faces_gzip)} MB "
        f"without its faces, plus {mb(pictures_gzip)} MB of pictures and {mb(faces_gzip)} MB of "
        f"faces): {met[download['program'][1] <= bytes_goal]}",
    ]
    return "\n".join(lines)


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    results_path, folder, pictures, faces = argv[1], argv[2], argv[3], argv[4:]
    with open(results_path, encoding="utf-8") as f:
        results = json.load(f)
    first_frames = {name: results[name]["ms"] for name in ("program", "floor")}
    download = {name: sizes([os.path.join(folder, name, file) for file in results[name]["files"]])
                for name in ("program", "floor")}
    print(report(first_frames, download, sizes(files_below(pictures))[1], sizes(faces)[1]))
    for name in ("program", "floor"):
        print(f"\n{name}: {', '.join(results[name]['files'])}", end="")
    print()


if __name__ == "__main__":
    main(sys.argv)
