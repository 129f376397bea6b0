#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The licences, the notices and the zip of the program as a web page.

usage: web_package.py notices OUT_DIR DEBIAN_COPYRIGHT QT_STAMP ASSETS_README QT_BUILD_FILE...
       web_package.py zip ZIP EPOCH FOLDER_NAME FILE=NAME...

notices writes NOTICES.txt (Chinese, then English) and licenses/ into
OUT_DIR. Everything the page ships is in kidsum.js and kidsum.wasm, linked
statically: Qt for WebAssembly (built from Debian's qt6-base by
scripts/web/build-qt.sh, its stamp QT_STAMP), Qt's Chinese catalogue, the
program's own cut of the Noto CJK faces, and emscripten's runtime (its
JavaScript, and the C and C++ libraries in the .wasm). Every text is copied
from this machine (the Debian 13 root the page is built in): the licences
from /usr/share/common-licenses and the copyright files of the packages,
the versions from dpkg and from the stamp, the program's own terms from its
Debian copyright file.

zip writes ZIP holding each FILE as FOLDER_NAME/NAME, and nothing else: the
same bytes from the same files on any machine at any time (every member
dated EPOCH, in name order, with fixed attributes and no extra fields).
"""
import os
import sys
import time
import zipfile

# The Debian copyright files are read as for the Windows packages.
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from windows_notices import (DOC, debian_release, emoji_version, free_software, program_terms,  # noqa: E402
                             source_of, source_tarball, start_licences)


def notices(out, debian_copyright, qt_stamp, assets_readme, qt_build_files):
    _, copy = start_licences(out, qt_build_files)
    copy(os.path.join(os.path.dirname(qt_stamp), "debian-copyright"), "qt6-base-copyright.txt")
    copy(f"{DOC}/qt6-translations-l10n/copyright", "qt6-translations-copyright.txt")
    copy(f"{DOC}/emscripten/copyright", "emscripten-copyright.txt")
    copy(f"{DOC}/fonts-noto-cjk/copyright", "fonts-noto-cjk-copyright.txt")

    # The stamp of the Qt build: Qt's version and the version of Debian's
    # source package it was built from.
    with open(qt_stamp, encoding="utf-8") as f:
        qt_version, qt_debian = f.read().split()
    qt = ("qt6-base", qt_debian)
    catalogue = source_of("qt6-translations-l10n")
    emscripten = source_of("emscripten")
    emscripten_upstream = emscripten[1].split("+")[0].split("-")[0]
    faces = source_of("fonts-noto-cjk")
    debian = debian_release()
    emoji = emoji_version(assets_readme)
    terms = program_terms(debian_copyright)
    free_zh, free_en = free_software(source_tarball(debian_copyright))

    def get(source):
        return f"apt-get source {source[0]}={source[1]}"

    def archived(source):
        return f"{source[0]} {source[1]}"

    text = f"""\
许可证与第三方软件声明 / Licences and third-party notices
==========================================================

【中文】

一、本程序
index.html、kidsum-page.js、kidsum-page.css、kidsum-32.png、help.htm，kidsum.wasm 中的程序代码和提示图片的版权与许可（与 Debian 软件包的 copyright 文件相同）：

{terms}

{free_zh}

提示图片和背景中的小动物是 Noto Color Emoji {emoji} 图案的修改绘制，依照 Apache License 2.0 发布，全文见 licenses/Apache-2.0.txt。

二、随附的第三方组件
下面的组件都静态链接在 kidsum.js 和 kidsum.wasm 中（qtloader.js 是单独的文件）。

1. Qt {qt_version}（qtbase），Qt for WebAssembly
   文件：kidsum.wasm 中的 Qt 库和插件，qtloader.js
   许可：GNU 宽通用公共许可证（LGPL）第 3 版，全文见 licenses/LGPL-3.0.txt；它以 GNU 通用公共许可证（GPL）第 3 版为基础，全文见 licenses/GPL-3.0.txt。Qt 内含的第三方代码（zlib、libjpeg、libpng、FreeType、HarfBuzz、PCRE2、double-conversion 等）及其许可见 licenses/qt6-base-copyright.txt。
   源代码：由 Debian 源码包 {qt[0]} {qt[1]} 编译而成，所用的构建脚本在 licenses/qt-build/ 中（build-qt.sh 取得源码并编译）。获取源码：在 Debian {debian} 上运行 {get(qt)}，或从 Debian 的历史软件包存档（snapshot）下载 {archived(qt)}。
2. Qt 的中文翻译（{catalogue[0]} {catalogue[1]}）
   文件：kidsum.wasm 中的 qtbase_zh_CN.qm
   许可：GNU GPL 第 3 版，附 Qt GPL 例外 1.0，见 licenses/GPL-3.0.txt 和 licenses/qt6-translations-copyright.txt。
   源代码：Debian 源码包 {catalogue[0]} {catalogue[1]}：{get(catalogue)}，或从 Debian 的历史软件包存档（snapshot）下载 {archived(catalogue)}。
3. Emscripten {emscripten_upstream} 的运行库
   文件：kidsum.js，以及 kidsum.wasm 中的 C 和 C++ 运行库（musl、libc++、libc++abi、compiler-rt 等）
   许可：MIT（Expat）许可或 University of Illinois/NCSA 许可，其中各部分的许可见 licenses/emscripten-copyright.txt。
   源代码：Debian 源码包 {emscripten[0]} {emscripten[1]}：{get(emscripten)}，或从 Debian 的历史软件包存档（snapshot）下载 {archived(emscripten)}。
4. 字体：Noto Sans CJK SC 和 Noto Serif CJK SC（{faces[0]} {faces[1]}）
   文件：kidsum.wasm 中的 fonts/kidsum-sans.otf 和 fonts/kidsum-serif.otf，只保留本程序显示的字，改名为 Kidsum Sans CJK SC 和 Kidsum Serif CJK SC
   许可：SIL Open Font License 1.1，见 licenses/fonts-noto-cjk-copyright.txt。
   源代码：Debian 源码包 {faces[0]} {faces[1]}：{get(faces)}，或从 Debian 的历史软件包存档（snapshot）下载 {archived(faces)}。

【English】

1. This program
The copyright and licence of index.html, kidsum-page.js, kidsum-page.css, kidsum-32.png, help.htm, and of the program's code and pictures in kidsum.wasm, are the entries above, the same as in the Debian package's copyright file. {free_en} The hint pictures and the small animals of the background are modified renderings of the Noto Color Emoji {emoji} artwork, under the Apache License 2.0: licenses/Apache-2.0.txt.

2. Third-party components shipped with it
Each of these is linked statically into kidsum.js and kidsum.wasm (qtloader.js is a file of its own).

1. Qt {qt_version} (qtbase), Qt for WebAssembly
   Files: Qt's libraries and plug-ins in kidsum.wasm; qtloader.js
   Licence: GNU Lesser General Public License version 3 (licenses/LGPL-3.0.txt), which builds on the GNU General Public License version 3 (licenses/GPL-3.0.txt). The third-party code inside Qt (zlib, libjpeg, libpng, FreeType, HarfBuzz, PCRE2, double-conversion and others) and its licences: licenses/qt6-base-copyright.txt.
   Source: built from Debian's source package {qt[0]} {qt[1]} with the build script in licenses/qt-build/ (build-qt.sh fetches the source and builds it). To obtain the source: {get(qt)} on Debian {debian}, or download {archived(qt)} from Debian's snapshot archive.
2. Qt's Chinese translation ({catalogue[0]} {catalogue[1]})
   Files: qtbase_zh_CN.qm in kidsum.wasm
   Licence: GNU GPL version 3 with The Qt Company GPL Exception 1.0: licenses/GPL-3.0.txt and licenses/qt6-translations-copyright.txt.
   Source: Debian's source package {catalogue[0]} {catalogue[1]}: {get(catalogue)}, or {archived(catalogue)} from Debian's snapshot archive.
3. The runtime of Emscripten {emscripten_upstream}
   Files: kidsum.js, and the C and C++ runtime libraries (musl, libc++, libc++abi, compiler-rt and others) in kidsum.wasm
   Licence: the MIT (Expat) licence or the University of Illinois/NCSA licence; each part's licence: licenses/emscripten-copyright.txt.
   Source: Debian's source package {emscripten[0]} {emscripten[1]}: {get(emscripten)}, or {archived(emscripten)} from Debian's snapshot archive.
4. Faces: Noto Sans CJK SC and Noto Serif CJK SC ({faces[0]} {faces[1]})
   Files: fonts/kidsum-sans.otf and fonts/kidsum-serif.otf in kidsum.wasm, cut to the characters the program shows and renamed Kidsum Sans CJK SC and Kidsum Serif CJK SC
   Licence: SIL Open Font License 1.1: licenses/fonts-noto-cjk-copyright.txt.
   Source: Debian's source package {faces[0]} {faces[1]}: {get(faces)}, or {archived(faces)} from Debian's snapshot archive.
"""
    # A byte-order mark: a browser that gets it without a character set,
    # and Notepad, both read it as UTF-8.
    with open(os.path.join(out, "NOTICES.txt"), "w", encoding="utf-8-sig", newline="\r\n") as f:
        f.write(text)


def write_zip(path, epoch, folder, members):
    """members: (file, name) pairs. Each file is read whole: the page's
    largest, kidsum.wasm, is a few tens of megabytes."""
    # The zip format keeps local times from 1980 on, with even seconds.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    names = sorted(members, key=lambda pair: pair[1])
    folders = sorted({f"{folder}/"} | {f"{folder}/{os.path.dirname(name)}/"
                                       for _, name in names if os.path.dirname(name)})
    partial = path + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        def entry(name, mode):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix: the mode below is kept
            # (0x10: a folder, for unzip programs that read only DOS flags)
            info.external_attr = mode << 16 | (0x10 if name.endswith("/") else 0)
            return info
        for name in folders:
            archive.writestr(entry(name, 0o40755), b"")
        for source, name in names:
            info = entry(f"{folder}/{name}", 0o100644)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(source, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, path)


def main():
    if len(sys.argv) >= 7 and sys.argv[1] == "notices":
        notices(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:])
    elif len(sys.argv) >= 6 and sys.argv[1] == "zip":
        members = [tuple(arg.rsplit("=", 1)) for arg in sys.argv[5:]]
        missing = [source for source, _ in members if not os.path.isfile(source)]
        if missing:
            raise SystemExit(f"web_package.py: missing {' '.join(missing)}")
        write_zip(sys.argv[2], sys.argv[3], sys.argv[4], members)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
