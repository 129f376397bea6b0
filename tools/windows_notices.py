#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the licence texts and the notices file that travel with the Windows
program: NOTICES.txt (Chinese, then English) and licenses/ beside kidsum.exe.

usage: windows_notices.py LINE OUT_DIR DEBIAN_COPYRIGHT QT_STAMP ASSETS_README QT_BUILD_FILE...

LINE is win64 (Qt 6, 64-bit MinGW-w64) or win32 (Qt 5.15, 32-bit).

Every text is copied from this machine: the licences from Debian's
/usr/share/common-licenses and from the copyright files of the packages the
shipped files come from, the versions from dpkg and from the stamp of the Qt
for Windows build, the program's own terms from its Debian copyright file.
The component table below names every DLL the folder ships; a DLL added to
the folder without a row here fails the folder check.
"""
import os
import re
import shutil
import subprocess
import sys

COMMON = "/usr/share/common-licenses"
DOC = "/usr/share/doc"

# What differs between the lines: the MinGW-w64 packages of the target, the
# GCC runtime DLL, Qt's files and where its copyright file and catalogue
# come from. Qt 5's source carries its copyright file; build-qt.sh keeps it
# beside the stamp.
LINES = {
    "win64": {
        "arch": "x86-64", "gcc_dll": "libgcc_s_seh-1.dll",
        "qt_dlls": "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms/qwindows.dll, "
                   "imageformats/qjpeg.dll, imageformats/qico.dll, styles/qmodernwindowsstyle.dll",
        "qt_copyright": f"{DOC}/qt6-base-dev/copyright",
        "catalogue": "qt6-translations-l10n", "catalogue_name": "qt6-translations",
    },
    "win32": {
        "arch": "i686", "gcc_dll": "libgcc_s_dw2-1.dll",
        "qt_dlls": "Qt5Core.dll, Qt5Gui.dll, Qt5Widgets.dll, platforms/qwindows.dll, "
                   "imageformats/qjpeg.dll, imageformats/qico.dll, styles/qwindowsvistastyle.dll",
        "qt_copyright": None,
        "catalogue": "qttranslations5-l10n", "catalogue_name": "qttranslations5",
    },
}


def source_of(package):
    """The source package an installed package was built from: name and version."""
    out = subprocess.run(["dpkg-query", "-W", "-f=${source:Package}\t${source:Version}", package],
                         check=True, capture_output=True, text=True).stdout
    return tuple(out.split("\t"))


def paragraphs(path):
    """A Debian copyright file's paragraphs, as text."""
    with open(path, encoding="utf-8") as f:
        return [p.strip("\n") for p in re.split(r"\n[ \t]*\n", f.read()) if p.strip()]


def field(paragraph, name):
    """A paragraph's field, continuation lines folded into one line."""
    match = re.search(rf"^{name}:(.*(?:\n[ \t].*)*)", paragraph, re.M)
    return " ".join(match.group(1).split()) if match else ""


def between(path, first, last):
    """The lines of a file from the one starting with first to the one before last."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    begin = text.index(first)
    return text[begin:text.index(last, begin)].rstrip() + "\n"


def winpthreads_licence(arch):
    """winpthreads' paragraphs of the mingw-w64 copyright file (not its tests),
    followed by the licences they name."""
    paras = paragraphs(f"{DOC}/mingw-w64-{arch}-dev/copyright")
    own = [p for p in paras if "mingw-w64-libraries/winpthreads/" in field(p, "Files")
           and "tests_pthread" not in field(p, "Files")]
    named = {field(p, "License").split()[0] for p in own}
    texts = [p for p in paras if p.startswith("License:") and field(p, "License") in named]
    return "\n\n".join(own + texts) + "\n"


def program_terms(copyright_path):
    """The maker's entries of the Debian copyright file: the program itself
    and its pictures."""
    out = []
    for p in paragraphs(copyright_path):
        files = field(p, "Files")
        if files == "*" or "assets/img" in files:
            out.append(p)
    if len(out) != 2:
        raise SystemExit(f"{copyright_path}: expected the program's and the pictures' entries")
    return "\n\n".join(out)


def named_in(path, pattern, what):
    """The first match of PATTERN in the file PATH (its group 1 where it has
    one); the run stops when the file names no WHAT."""
    with open(path, encoding="utf-8") as f:
        match = re.search(pattern, f.read())
    if not match:
        raise SystemExit(f"{path} names no {what}")
    return match.group(match.re.groups and 1)


def source_tarball(copyright_path):
    """The name of the program's source tarball, as its copyright file gives it."""
    return named_in(copyright_path, r"kidsum-[0-9.]+\.tar\.xz", "source tarball")


def free_software(tarball):
    """What the program's licence lets the user do, and where its source is:
    (Chinese, English)."""
    return (f"本程序是自由软件：您可以依照自由软件基金会发布的 GNU 通用公共许可证（GPL）第 3 版"
            f"或（由您选择）任何更新的版本再分发和修改它，全文见 licenses/GPL-3.0.txt。"
            f"它的完整源代码 {tarball} 与本软件包一同发布。",
            f"This program is free software: you can redistribute it and/or modify it under the "
            f"terms of the GNU General Public License as published by the Free Software Foundation, "
            f"version 3 or (at your option) any later version: licenses/GPL-3.0.txt. Its complete "
            f"source, {tarball}, is published beside this package.")


def emoji_version(readme):
    return named_in(readme, r"`fonts-noto-color-emoji` (\d[^,)\s]*)", "fonts-noto-color-emoji version")


def start_licences(out, qt_build_files):
    """Empties OUT/licenses and lays in it what every package's licences hold:
    the LGPL and GPL that Qt comes under, the Apache licence of the pictures,
    and the files its Qt was built with (qt-build/). Returns the folder and a
    copy(SOURCE, NAME) that adds a file to it."""
    licences = os.path.join(out, "licenses")
    shutil.rmtree(licences, ignore_errors=True)
    os.makedirs(os.path.join(licences, "qt-build"))

    def copy(source, name):
        shutil.copyfile(source, os.path.join(licences, name))

    copy(f"{COMMON}/LGPL-3", "LGPL-3.0.txt")
    copy(f"{COMMON}/GPL-3", "GPL-3.0.txt")
    copy(f"{COMMON}/Apache-2.0", "Apache-2.0.txt")
    for path in qt_build_files:
        copy(path, os.path.join("qt-build", os.path.basename(path)))
    return licences, copy


def debian_release():
    """The Debian release whose packages these are (its number)."""
    with open("/etc/os-release", encoding="utf-8") as f:
        return re.search(r'^VERSION_ID="?(\d+)', f.read(), re.M).group(1)


def main():
    line = LINES[sys.argv[1]]
    out, debian_copyright, qt_stamp, assets_readme = sys.argv[2:6]
    qt_build_files = sys.argv[6:]
    arch = line["arch"]
    licences, copy = start_licences(out, qt_build_files)
    with open(os.path.join(licences, "GCC-Runtime-Library-Exception-3.1.txt"), "w",
              encoding="utf-8") as f:
        f.write(between(f"{DOC}/gcc-mingw-w64-base/copyright",
                        "GCC RUNTIME LIBRARY EXCEPTION", "\nlibquadmath"))
    with open(os.path.join(licences, "winpthreads.txt"), "w", encoding="utf-8") as f:
        f.write(winpthreads_licence(arch))
    with open(qt_stamp, encoding="utf-8") as f:
        qt_version, qt_debian = f.read().split()
    qt = ("qt6-base" if qt_version.startswith("6.") else "qtbase-opensource-src", qt_debian)
    qt_licence = f"{qt[0]}-copyright.txt"
    copy(line["qt_copyright"] or os.path.join(os.path.dirname(qt_stamp), "debian-copyright"),
         qt_licence)
    catalogue_licence = f"{line['catalogue_name']}-copyright.txt"
    copy(f"{DOC}/{line['catalogue']}/copyright", catalogue_licence)

    # The stamp of the Qt for Windows build (read above): Qt's version and
    # the version of Debian's source package it was built from.
    runtime = source_of(f"gcc-mingw-w64-{arch}-posix-runtime")
    gcc = subprocess.run(["dpkg-query", "-W", "-f=${Version}", f"gcc-mingw-w64-{arch}-posix-runtime"],
                         check=True, capture_output=True, text=True).stdout.split("-")[0]
    gcc_major = gcc.split(".")[0]
    winpthreads = source_of(f"mingw-w64-{arch}-dev")
    debian = debian_release()
    catalogue = source_of(line["catalogue"])
    emoji = emoji_version(assets_readme)
    qt_dlls = line["qt_dlls"]
    gcc_dll = line["gcc_dll"]
    terms = program_terms(debian_copyright)
    free_zh, free_en = free_software(source_tarball(debian_copyright))

    def obtain(source):
        name, version = source
        return f"apt-get source {name}={version}", f"{name} {version}"

    qt_get, qt_url = obtain(qt)
    cat_get, cat_url = obtain(catalogue)
    gcc_get, gcc_url = obtain(runtime)
    pth_get, pth_url = obtain(winpthreads)
    notices = f"""\
许可证与第三方软件声明 / Licences and third-party notices
==========================================================

【中文】

一、本程序
kidsum.exe、help.htm 和 img 文件夹中图片的版权与许可（与 Debian 软件包的 copyright 文件相同）：

{terms}

{free_zh}

提示图片和背景中的小动物是 Noto Color Emoji {emoji} 图案的修改绘制，依照 Apache License 2.0 发布，全文见 licenses/Apache-2.0.txt。

二、随附的第三方组件

1. Qt {qt_version}（qtbase）
   文件：{qt_dlls}
   许可：GNU 宽通用公共许可证（LGPL）第 3 版，全文见 licenses/LGPL-3.0.txt；它以 GNU 通用公共许可证（GPL）第 3 版为基础，全文见 licenses/GPL-3.0.txt。Qt 内含的第三方代码（zlib、libjpeg、libpng、FreeType、HarfBuzz、PCRE2、double-conversion 等）及其许可见 licenses/{qt_licence}。
   源代码：这些 DLL 由 Debian 源码包 {qt[0]} {qt[1]} 编译而成，所用的构建脚本在 licenses/qt-build/ 中（build-qt.sh 取得源码并编译）。获取源码：在 Debian {debian} 上运行 {qt_get}，或从 Debian 的历史软件包存档（snapshot）下载 {qt_url}。您可以用自己从这些源码编译的 Qt DLL 替换本文件夹中的 DLL。
2. Qt 的中文翻译（{catalogue[0]} {catalogue[1]}）
   文件：qtbase_zh_CN.qm
   许可：GNU GPL 第 3 版，附 Qt GPL 例外 1.0，见 licenses/GPL-3.0.txt 和 licenses/{catalogue_licence}。
   源代码：Debian 源码包 {catalogue[0]} {catalogue[1]}：{cat_get}，或从 Debian 的历史软件包存档（snapshot）下载 {cat_url}。
3. GCC {gcc} 运行库（MinGW-w64）
   文件：libstdc++-6.dll、{gcc_dll}
   许可：GNU GPL 第 3 版，附 GCC 运行库例外 3.1，见 licenses/GPL-3.0.txt 和 licenses/GCC-Runtime-Library-Exception-3.1.txt。
   源代码：Debian 源码包 {runtime[0]} {runtime[1]}（它构建自 gcc-{gcc_major} 的源码）：{gcc_get}，或从 Debian 的历史软件包存档（snapshot）下载 {gcc_url}。
4. winpthreads（MinGW-w64 {winpthreads[1]}）
   文件：libwinpthread-1.dll
   许可：MIT（expat）许可和 BSD 许可，见 licenses/winpthreads.txt。
   源代码：Debian 源码包 {winpthreads[0]} {winpthreads[1]}：{pth_get}，或从 Debian 的历史软件包存档（snapshot）下载 {pth_url}。

【English】

1. This program
The copyright and licence of kidsum.exe, help.htm and the pictures in img are the entries above, the same as in the Debian package's copyright file. {free_en} The hint pictures and the small animals of the background are modified renderings of the Noto Color Emoji {emoji} artwork, under the Apache License 2.0: licenses/Apache-2.0.txt.

2. Third-party components shipped with it

1. Qt {qt_version} (qtbase)
   Files: {qt_dlls}
   Licence: GNU Lesser General Public License version 3 (licenses/LGPL-3.0.txt), which builds on the GNU General Public License version 3 (licenses/GPL-3.0.txt). The third-party code inside Qt (zlib, libjpeg, libpng, FreeType, HarfBuzz, PCRE2, double-conversion and others) and its licences: licenses/{qt_licence}.
   Source: these DLLs were built from Debian's source package {qt[0]} {qt[1]} with the build script in licenses/qt-build/ (build-qt.sh fetches the source and builds it). To obtain the source: {qt_get} on Debian {debian}, or download {qt_url} from Debian's snapshot archive. You may replace the DLLs in this folder with Qt DLLs you build yourself from that source.
2. Qt's Chinese translation ({catalogue[0]} {catalogue[1]})
   Files: qtbase_zh_CN.qm
   Licence: GNU GPL version 3 with The Qt Company GPL Exception 1.0: licenses/GPL-3.0.txt and licenses/{catalogue_licence}.
   Source: Debian's source package {catalogue[0]} {catalogue[1]}: {cat_get}, or {cat_url} from Debian's snapshot archive.
3. GCC {gcc} runtime (MinGW-w64)
   Files: libstdc++-6.dll, {gcc_dll}
   Licence: GNU GPL version 3 with the GCC Runtime Library Exception 3.1: licenses/GPL-3.0.txt and licenses/GCC-Runtime-Library-Exception-3.1.txt.
   Source: Debian's source package {runtime[0]} {runtime[1]} (built from the source of gcc-{gcc_major}): {gcc_get}, or {gcc_url} from Debian's snapshot archive.
4. winpthreads (MinGW-w64 {winpthreads[1]})
   Files: libwinpthread-1.dll
   Licence: the MIT (expat) licence and BSD licences: licenses/winpthreads.txt.
   Source: Debian's source package {winpthreads[0]} {winpthreads[1]}: {pth_get}, or {pth_url} from Debian's snapshot archive.
"""
    # A byte-order mark and Windows line ends: Notepad shows it right.
    with open(os.path.join(out, "NOTICES.txt"), "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write(notices)


if __name__ == "__main__":
    main()
