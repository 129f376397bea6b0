#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Gives Windows binaries one time: writes EPOCH into every time stamp of a
PE file (.exe, .dll) and its checksum anew.

usage: pe_dates.py EPOCH FILE...

Run after strip, which writes the header's time anew. The export directory,
the resource directories and the debug directory each carry a time of their
own too, which the linker takes from the clock. The Qt DLLs are linked once, when the cached Qt is built, so without
this two machines that built their Qt at different times would ship
different bytes. A section that is a gzip stream (QtCore's MIME database)
carries the time it was compressed in the stream's header; that becomes 0,
which gzip reads as no time.
"""
import struct
import sys

EXPORT, RESOURCE, DEBUG = 0, 2, 6


def sections(data, pe):
    """(virtual size, address, raw size, file offset) of each section."""
    (count,) = struct.unpack_from("<H", data, pe + 6)
    (optional_size,) = struct.unpack_from("<H", data, pe + 20)
    table = pe + 24 + optional_size
    return [struct.unpack_from("<IIII", data, table + 40 * i + 8) for i in range(count)]


def offset(table, rva):
    for vsize, vaddr, raw_size, raw_ptr in table:
        if vaddr <= rva < vaddr + max(vsize, raw_size) and rva - vaddr < raw_size:
            return raw_ptr + rva - vaddr
    raise ValueError(f"address {rva:#x} is in no section")


def checksum(data, at):
    """The PE checksum: 16-bit sum with carries, the field itself left out,
    plus the file's length."""
    total = 0
    padded = bytes(data) + b"\0" * (len(data) % 2)
    for i, (word,) in enumerate(struct.iter_unpack("<H", padded)):
        if at <= 2 * i < at + 4:
            continue
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def date(path, epoch):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit(f"pe_dates.py: {path} is not a PE file")
    struct.pack_into("<I", data, pe + 8, epoch)
    optional = pe + 24
    is_64bit = struct.unpack_from("<H", data, optional)[0] == 0x20B
    directories = optional + (112 if is_64bit else 96)
    table = sections(data, pe)

    def directory(index):
        rva, size = struct.unpack_from("<II", data, directories + 8 * index)
        return (offset(table, rva), size) if rva and size else (None, 0)

    at, _ = directory(EXPORT)
    if at is not None:
        struct.pack_into("<I", data, at + 4, epoch)
    at, size = directory(DEBUG)
    for entry in range(size // 28 if at is not None else 0):
        struct.pack_into("<I", data, at + 28 * entry + 4, epoch)
    root, _ = directory(RESOURCE)
    todo = [root] if root is not None else []
    while todo:
        node = todo.pop()
        struct.pack_into("<I", data, node + 4, epoch)
        named, numbered = struct.unpack_from("<HH", data, node + 12)
        for entry in range(named + numbered):
            (target,) = struct.unpack_from("<I", data, node + 16 + 8 * entry + 4)
            if target & 0x80000000:
                todo.append(root + (target & 0x7FFFFFFF))
    for _, _, raw_size, raw_ptr in table:
        if raw_size >= 10 and data[raw_ptr:raw_ptr + 3] == b"\x1f\x8b\x08":
            struct.pack_into("<I", data, raw_ptr + 4, 0)
    struct.pack_into("<I", data, optional + 64, checksum(data, optional + 64))
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) < 3 or not argv[1].isdigit():
        print(__doc__, file=sys.stderr)
        return 2
    for path in argv[2:]:
        date(path, int(argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
