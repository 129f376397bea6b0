# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads what the Windows tests need from a PE file (.exe or .dll): the
machine, the time stamp, the subsystem, the protection flags, the section names, the
imported DLLs and functions and the resources, without any tool of the
platform."""

import struct

MACHINE_AMD64 = 0x8664
MACHINE_I386 = 0x14C
# DllCharacteristics: addresses randomised (ASLR), with 64-bit entropy, and
# data not executable (DEP).
DYNAMIC_BASE = 0x0040
HIGH_ENTROPY_VA = 0x0020
NX_COMPAT = 0x0100
SUBSYSTEM_GUI = 2
SUBSYSTEM_CONSOLE = 3
_DIR_EXPORT, _DIR_IMPORT, _DIR_RESOURCE, _DIR_DEBUG = 0, 1, 2, 6


class PeFile:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        if data[:2] != b"MZ":
            raise ValueError(f"{path}: not a PE file")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        self.machine, sections, self.time_stamp, symbols_at, symbols, optional_size, _ = struct.unpack_from(
            "<HHIIIHH", data, pe + 4)
        # Names longer than eight letters are "/offset" into the string table
        # that follows the symbols.
        strings_at = symbols_at + 18 * symbols if symbols_at else None
        optional = pe + 24
        (magic,) = struct.unpack_from("<H", data, optional)
        self.is_64bit = magic == 0x20B
        self.subsystem, self.dll_characteristics = struct.unpack_from("<HH", data, optional + 68)
        directories = optional + (112 if self.is_64bit else 96)
        self._directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, vaddr, raw_size, raw_ptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            name = name.rstrip(b"\0").decode("latin-1")
            if name.startswith("/") and name[1:].isdigit() and strings_at is not None:
                start = strings_at + int(name[1:])
                name = data[start:data.index(b"\0", start)].decode("latin-1")
            self.sections.append((name, vaddr, max(vsize, raw_size), raw_ptr, raw_size))

    @property
    def section_names(self):
        return [s[0] for s in self.sections]

    def offset(self, rva):
        for _, vaddr, size, raw_ptr, raw_size in self.sections:
            if vaddr <= rva < vaddr + size and rva - vaddr < raw_size:
                return raw_ptr + rva - vaddr
        raise ValueError(f"{self.path}: address {rva:#x} is in no section")

    def _cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def directory_time_stamps(self):
        """The times the export, resource (top) and debug directories carry,
        as (which, time)."""
        found = []
        for which, index in (("export", _DIR_EXPORT), ("resource", _DIR_RESOURCE)):
            rva, _ = self._directories[index]
            if rva:
                found.append((which, struct.unpack_from("<I", self.data, self.offset(rva) + 4)[0]))
        rva, size = self._directories[_DIR_DEBUG]
        for entry in range(size // 28 if rva else 0):
            found.append(("debug", struct.unpack_from("<I", self.data, self.offset(rva) + 28 * entry + 4)[0]))
        return found

    def imports(self):
        """The names of the DLLs the file imports, as written."""
        return list(self.imported_functions())

    def imported_functions(self):
        """Each imported DLL, as written, with the names of the functions
        taken from it ("#n" for one taken by its ordinal)."""
        rva, _ = self._directories[_DIR_IMPORT]
        found = {}
        if not rva:
            return found
        width, by_ordinal = (8, 1 << 63) if self.is_64bit else (4, 1 << 31)
        pos = self.offset(rva)
        while True:
            lookup, _, _, name_rva, thunks = struct.unpack_from("<IIIII", self.data, pos)
            if not (lookup or name_rva or thunks):
                return found
            functions = found.setdefault(self._cstring(name_rva), [])
            entry = self.offset(lookup or thunks)
            while True:
                (value,) = struct.unpack_from("<Q" if self.is_64bit else "<I", self.data, entry)
                if not value:
                    break
                if value & by_ordinal:
                    functions.append(f"#{value & 0xFFFF}")
                else:
                    functions.append(self._cstring((value & 0x7FFFFFFF) + 2))
                entry += width
            pos += 20

    def resources(self):
        """Every resource as (type, name, language, bytes); a type or name
        given as a string comes as str, else as int."""
        rva, _ = self._directories[_DIR_RESOURCE]
        if not rva:
            return []
        base = self.offset(rva)
        data = self.data

        def entries(directory):
            _, _, _, _, named, numbered = struct.unpack_from("<IIHHHH", data, base + directory)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    (length,) = struct.unpack_from("<H", data, at)
                    key = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield key, target

        found = []
        for type_, type_dir in entries(0):
            for name, name_dir in entries(type_dir & 0x7FFFFFFF):
                for language, leaf in entries(name_dir & 0x7FFFFFFF):
                    data_rva, size, _, _ = struct.unpack_from("<IIII", data, base + leaf)
                    start = self.offset(data_rva)
                    found.append((type_, name, language, data[start:start + size]))
        return found
