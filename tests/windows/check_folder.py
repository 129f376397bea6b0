#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the Windows program's folder of one line as `cmake --install` lays
it out: exactly the files the program runs with and the licences and notices
that travel with them; every binary of the line's machine, stripped, and
with the protections Windows offers (addresses randomised, high-entropy on
64-bit, data not executable); every DLL it or a plug-in imports either in
the folder or part of Windows, no DLL in the folder that nothing loads, and
every DLL named in NOTICES.txt. Every binary carries the commit's time (or
SOURCE_DATE_EPOCH's) in its PE header and its export, resource and debug
directories, not the build's. The build record
(licenses/kidsum-VERSION-LINE.buildinfo) names the commit, its time, the Qt
source and the versions of the compilers, binutils, CMake and NSIS
installed here. For the win32 line, which runs on
Windows 7 SP1: no binary imports a DLL or a function that Windows 7 SP1
lacks (windows7.py).

usage: check_folder.py win64|win32 FOLDER
       check_folder.py --refuses FUNCTION BINARY
           passes when the Windows 7 check refuses BINARY for FUNCTION:
           the check's own proof that it fails where it must
"""
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe  # noqa: E402
import windows7  # noqa: E402

LINES = {
    "win64": {
        "machine": pe.MACHINE_AMD64, "bits": 64,
        "qt": ["Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll"],
        "runtime": ["libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"],
        "style": "styles/qmodernwindowsstyle.dll",
        "licences": ["qt6-base-copyright.txt", "qt6-translations-copyright.txt",
                     "qt-build/mingw-w64-x86_64.cmake"],
    },
    "win32": {
        "machine": pe.MACHINE_I386, "bits": 32,
        "qt": ["Qt5Core.dll", "Qt5Gui.dll", "Qt5Widgets.dll"],
        "runtime": ["libstdc++-6.dll", "libgcc_s_dw2-1.dll", "libwinpthread-1.dll"],
        "style": "styles/qwindowsvistastyle.dll",
        "licences": ["qtbase-opensource-src-copyright.txt", "qttranslations5-copyright.txt"],
    },
}
PICTURES = ["img/ok.jpg", "img/err.jpg", "img/white.jpg"] + [
    f"img/{kind}/{n}.jpg" for kind in (1, 2, 3) for n in range(67)]
LICENCES = ["NOTICES.txt"] + [f"licenses/{name}" for name in (
    "LGPL-3.0.txt", "GPL-3.0.txt", "GCC-Runtime-Library-Exception-3.1.txt", "winpthreads.txt",
    "Apache-2.0.txt", "qt-build/build-qt.sh", "qt-build/qt-cache.sh", "qt-build/debian-root.sh")]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Packages whose exact versions the build record must give, of each line.
RECORDED = {"win64": ["g++-mingw-w64-x86-64-posix", "binutils-mingw-w64-x86-64", "cmake", "nsis",
                      "qt6-base-dev-tools"],
            "win32": ["g++-mingw-w64-i686-posix", "binutils-mingw-w64-i686", "cmake", "nsis"]}

# DLLs that come with every 64-bit Windows 10 and 11.
WINDOWS = {name.lower() for name in """
    advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d12.dll d3d9.dll dwmapi.dll dwrite.dll
    dxgi.dll gdi32.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll
    oleacc.dll oleaut32.dll opengl32.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll
    user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll
    winspool.drv dcomp.dll d2d1.dll comctl32.dll
""".split()}


def protections_missing(binary, bits):
    """The protections a binary lacks: ASLR, its high entropy on 64-bit, DEP."""
    wanted = [("addresses randomised (dynamic base)", pe.DYNAMIC_BASE),
              ("data not executable (NX compatible)", pe.NX_COMPAT)]
    if bits == 64:
        wanted.append(("high-entropy addresses", pe.HIGH_ENTROPY_VA))
    return [name for name, flag in wanted if not binary.dll_characteristics & flag]


def refuses(function, path):
    found = windows7.missing_on_windows7(pe.PeFile(path).imported_functions(), set())
    for line in found:
        print(f"refused: {path} {line}")
    if any(f" {function} " in f" {line} " for line in found):
        print(f"the Windows 7 check refuses {path} for {function}, as it must")
        return 0
    print(f"FAIL: the Windows 7 check does not refuse {path} for {function}")
    return 1


def git(*args):
    return subprocess.run(["git", "-c", "safe.directory=*", "-C", SOURCE, *args], check=True,
                          capture_output=True, text=True).stdout.strip()


def commit_time():
    """The one time the packages take: SOURCE_DATE_EPOCH, else the commit's."""
    return int(os.environ.get("SOURCE_DATE_EPOCH") or git("log", "-1", "--format=%ct"))


# The source of the program, published beside every package.
TARBALL = f"kidsum-{os.environ.get('KIDSUM_VERSION')}.tar.xz"


def record_faults(path, line, stamp_of_qt):
    """What the build record gets wrong or leaves out."""
    with open(path, encoding="utf-8") as f:
        record = f.read()
    fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", record, re.M))
    versions = dict(re.findall(r"^ (\S+) \(= ([^)]+)\),?$", record, re.M))
    faults = []
    for name, wanted in (("Commit", git("rev-parse", "HEAD")), ("Source-Date-Epoch", str(commit_time())),
                         ("Source-Tarball", TARBALL), ("Qt-Source", stamp_of_qt)):
        if fields.get(name) != wanted:
            faults.append(f"build record: {name} is {fields.get(name)!r}, not {wanted!r}")
    for package in RECORDED[line]:
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], check=True,
                                   capture_output=True, text=True).stdout
        if versions.get(package) != installed:
            faults.append(f"build record: {package} is {versions.get(package)!r}, "
                          f"installed {installed!r}")
    return faults


def is_windows_dll(name):
    name = name.lower()
    return name in WINDOWS or name.startswith("api-ms-win-")


def main(argv):
    if len(argv) == 4 and argv[1] == "--refuses":
        return refuses(argv[2], argv[3])
    if len(argv) != 3 or argv[1] not in LINES:
        print(__doc__, file=sys.stderr)
        return 2
    line, folder = LINES[argv[1]], argv[2]
    qt, runtime = line["qt"], line["runtime"]
    plugins = ["platforms/qwindows.dll", "imageformats/qjpeg.dll", "imageformats/qico.dll",
               line["style"]]
    record = f"licenses/kidsum-{os.environ['KIDSUM_VERSION']}-{argv[1]}.buildinfo"
    expected = (["kidsum.exe", "help.htm", "qtbase_zh_CN.qm"] + qt + runtime + plugins + PICTURES
                + LICENCES + [record] + [f"licenses/{name}" for name in line["licences"]])
    failures = []
    present = sorted(os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
                     for root, _, files in os.walk(folder) for f in files)
    for missing in sorted(set(expected) - set(present)):
        failures.append(f"missing: {missing}")
    for extra in sorted(set(present) - set(expected)):
        failures.append(f"not something the program loads: {extra}")

    binaries = [f for f in present if f.endswith((".exe", ".dll"))]
    time = commit_time()
    in_folder = {os.path.basename(f).lower() for f in binaries}
    imported_by = {}
    windows7_read = {}
    for relative in binaries:
        binary = pe.PeFile(os.path.join(folder, relative))
        if binary.machine != line["machine"]:
            failures.append(f"{relative} is not a {line['bits']}-bit binary")
        for missing in protections_missing(binary, line["bits"]):
            failures.append(f"{relative} lacks {missing}")
        for which, stamp in [("header", binary.time_stamp)] + binary.directory_time_stamps():
            if stamp != time:
                failures.append(f"{relative}: its {which} carries the time {stamp}, not the commit's {time}")
        debug = [s for s in binary.section_names if s.startswith((".debug", ".zdebug"))]
        if debug:
            failures.append(f"{relative} is not stripped: sections {debug}")
        imports = binary.imported_functions()
        for dll in imports:
            imported_by.setdefault(dll.lower(), []).append(relative)
            if dll.lower() not in in_folder and not is_windows_dll(dll):
                failures.append(f"{relative} needs {dll}, which is neither in the folder nor "
                                "part of Windows")
        if line["bits"] == 32:
            failures += [f"{relative} {why}"
                         for why in windows7.missing_on_windows7(imports, in_folder)]
            for dll, functions in imports.items():
                if dll.lower() not in in_folder:
                    windows7_read.setdefault(dll.lower(), set()).update(functions)
    for dll in qt + runtime:
        if dll.lower() not in imported_by:
            failures.append(f"{dll} is in the folder but nothing imports it")
    notices_path = os.path.join(folder, "NOTICES.txt")
    if os.path.exists(notices_path):
        with open(notices_path, encoding="utf-8-sig") as f:
            notices = f.read()
        for shipped in (f for f in present if f.endswith((".dll", ".qm"))):
            if shipped not in notices:
                failures.append(f"NOTICES.txt does not name {shipped}")
        # The program's licence and where its whole source is.
        for needed in ("GNU General Public License", "licenses/GPL-3.0.txt", TARBALL):
            if needed not in notices:
                failures.append(f"NOTICES.txt does not name {needed}")

    if os.path.exists(os.path.join(folder, record)):
        qt_source = {"win64": "qt6-base", "win32": "qtbase-opensource-src"}[argv[1]]
        with open(os.environ["KIDSUM_QT_STAMP"], encoding="utf-8") as f:
            failures += record_faults(os.path.join(folder, record), argv[1],
                                      f"{qt_source} (= {f.read().split()[1]})")
    size = sum(os.path.getsize(os.path.join(folder, f)) for f in present)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"{len(present)} files, {size / 1e6:.1f} MB; binaries: {', '.join(binaries)}")
    print(f"every binary dated {time}, the commit's time; the build record names the commit, "
          "the Qt source and the tools installed here")
    print("every binary randomised and not executable in data"
          + (", with high-entropy addresses" if line["bits"] == 64 else ""))
    if line["bits"] == 32:
        print("Windows 7 SP1 has every DLL and function imported from the system: "
              + "; ".join(f"{dll} ({len(functions)})" for dll, functions in sorted(windows7_read.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
