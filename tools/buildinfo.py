#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the build record of a package, in the manner of Debian's .buildinfo:
what was built (the commit, its time), and the exact version of every Debian
package the build took, so that a packager can set up the same machine again
(docs/install.md says how) and get the same bytes.

usage: buildinfo.py OUT PACKAGE_FILE... --version V --epoch N [--commit SHA]
                    [--qt-stamp FILE] --packages NAME...

PACKAGE_FILE names what the record is for (the .deb, or a line's zip and
installer). The packages listed are the ones the build installs; the record
holds them with everything they depend on, as installed on this machine.
The record is the same on any machine whose Debian is in the same state:
it holds no time but the commit's and no path.
"""
import argparse
import re
import subprocess

STATUS_INSTALLED = "install ok installed"


def installed(native):
    """Every installed package: {name: [(arch, binary_name, version, deps)]}.
    The binary name is qualified by its architecture, as in Debian's records,
    only when that is foreign (libc6:i386)."""
    fmt = "${Package}\t${Architecture}\t${Version}\t${Status}\t" \
          "${Provides}\t${Pre-Depends}, ${Depends}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f=" + fmt], check=True,
                         capture_output=True, text=True).stdout
    packages, provides = {}, {}
    for row in out.splitlines():
        name, arch, version, status, provided, deps = row.split("\t")
        if status != STATUS_INSTALLED:
            continue
        binary = name if arch in (native, "all") else f"{name}:{arch}"
        entry = (arch, binary, version, deps)
        packages.setdefault(name, []).append(entry)
        for virtual in filter(None, (p.strip() for p in provided.split(","))):
            provides.setdefault(virtual.split()[0], []).append(entry)
    return packages, provides


def resolve(name, arch, packages, provides):
    """The installed packages that satisfy a dependency on NAME from a package
    of ARCH: the same architecture first, else an architecture-independent or
    foreign-capable one, else whatever is installed under that name."""
    name, _, qualifier = name.partition(":")
    candidates = packages.get(name, []) + provides.get(name, [])
    if qualifier not in ("", "any", "native"):
        return [c for c in candidates if c[0] == qualifier]
    for wanted in (arch, "all"):
        found = [c for c in candidates if c[0] == wanted]
        if found:
            return found
    return candidates


def closure(roots, native):
    packages, provides = installed(native)
    seen, todo = {}, []
    for root in roots:
        found = resolve(root, native, packages, provides)
        if not found:
            raise SystemExit(f"buildinfo.py: {root} is not installed")
        todo += found
    while todo:
        arch, binary, version, deps = todo.pop()
        if binary in seen:
            continue
        seen[binary] = version
        for dep in filter(None, (d.strip() for d in deps.split(","))):
            # Of alternatives, the first one installed is what is used.
            for alternative in dep.split("|"):
                found = resolve(alternative.split()[0], arch, packages, provides)
                if found:
                    todo += found
                    break
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("files", nargs="+")
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", required=True)
    parser.add_argument("--commit", default="")
    parser.add_argument("--qt-stamp", default="")
    parser.add_argument("--packages", nargs="+", required=True)
    args = parser.parse_args()

    with open("/etc/os-release", encoding="utf-8") as f:
        release = re.search(r'^PRETTY_NAME="?([^"\n]*)', f.read(), re.M).group(1)
    arch = subprocess.run(["dpkg", "--print-architecture"], check=True,
                          capture_output=True, text=True).stdout.strip()
    lines = ["Format: 1.0", "Source: kidsum", f"Version: {args.version}",
             "Binary: " + " ".join(args.files)]
    if args.commit:
        lines.append(f"Commit: {args.commit}")
    # The complete source, published beside every package of this version.
    lines.append(f"Source-Tarball: kidsum-{args.version}.tar.xz")
    lines += [f"Source-Date-Epoch: {args.epoch}", "Build-Origin: Debian",
              f"Build-Release: {release}", f"Build-Architecture: {arch}"]
    if args.qt_stamp:
        # The stamp of the cached Qt: its version and Debian's full version
        # of the source it was built from.
        with open(args.qt_stamp, encoding="utf-8") as f:
            qt_version, source_version = f.read().split()
        source = "qt6-base" if qt_version.startswith("6.") else "qtbase-opensource-src"
        lines.append(f"Qt-Source: {source} (= {source_version})")
    lines.append("Installed-Build-Depends:")
    record = closure(args.packages, arch)
    lines += [f" {binary} (= {version})," for binary, version in sorted(record.items())]
    lines[-1] = lines[-1].rstrip(",")
    text = "\n".join(lines) + "\n"
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: the packages are not packed again for it
    except FileNotFoundError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
