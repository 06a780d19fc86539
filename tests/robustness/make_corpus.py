#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the seed corpus of fuzz_getkeyvalue into corpus/, one file for each kind of registry
# content and query, in the byte layout that fuzz_getkeyvalue.cpp reads.
import pathlib
import struct

ROOTS = {"HKCR": 0, "HKCU": 1, "HKLM": 2, "invalid": 5, "zero": 6}
TYPES = {"REG_SZ": 0, "REG_EXPAND_SZ": 1, "REG_BINARY": 2, "REG_DWORD": 3, "none": 4}


def text(s):
    b = s.encode("latin-1")
    return bytes([len(b)]) + b


def value(name, vtype, data, terminated, pattern=None):
    out = text(name)
    out += bytes([TYPES[vtype]]) if isinstance(vtype, str) else bytes([5]) + struct.pack(">I", vtype)
    if pattern is None:
        out += struct.pack(">H", len(data)) + b"\x01" + data
    else:  # `data` is the length, repeated from the pattern
        out += struct.pack(">H", data) + b"\x00" + bytes([len(pattern) - 1]) + pattern
    return out + bytes([1 if terminated else 0])


def entry(values, root="HKLM", key="SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", neighbour=False,
          query_root=None, query_key=None, recase=0, pick=0, value_recase=0, query_value=None,
          keyval=""):
    out = bytes([ROOTS[root]]) + text(key) + bytes([len(values)]) + b"".join(values)
    out += bytes([1 if neighbour else 0])
    out += bytes([1]) if query_root is None else bytes([0, ROOTS[query_root]])
    out += bytes([0]) + text(query_key) if query_key is not None else bytes([1, recase])
    if query_value is not None or not values:
        out += bytes([0]) + text(query_value or "")
    else:
        out += bytes([1, pick, value_recase])
    return out + text(keyval)


path = "C:\\Programme\\MSINFO32.EXE"
corpus = {
    "string_terminated": entry([value("PATH", "REG_SZ", path.encode(), True)]),
    "string_unterminated": entry([value("PATH", "REG_SZ", path.encode(), False)], recase=0x55),
    "string_inner_zeros": entry([value("Path", "REG_SZ", b"ab\0cd\0\0", False)], value_recase=0xFF),
    "string_one_zero": entry([value("PATH", "REG_SZ", b"", True)], keyval="old"),
    "dword": entry([value("Flags", "REG_DWORD", b"\x01\x0a\x00\xff", False)], keyval="old"),
    "dword_trailing_zero": entry([value("Flags", "REG_DWORD", b"\x12\x34", True)]),
    "binary_keeps_keyval": entry([value("Blob", "REG_BINARY", b"\xde\xad", False)], keyval="keep"),
    "expand_sz_keeps_keyval": entry([value("P", "REG_EXPAND_SZ", b"%SystemRoot%", True)], keyval="k"),
    "odd_type": entry([value("X", 0xFFFFFFFF, b"zz", False)], keyval="k"),
    "empty_value": entry([value("PATH", "REG_SZ", b"", False)]),
    "size_1024": entry([value("Big", "REG_SZ", 1024, False, pattern=b"abc")]),
    "size_1025": entry([value("Big", "REG_SZ", 1025, False, pattern=b"abc")], keyval="x"),
    "size_1024_and_zero": entry([value("Big", "REG_SZ", 1024, True, pattern=b"\0")]),
    "missing_key": entry([value("PATH", "REG_SZ", b"x", True)], query_key="SOFTWARE\\Other",
                         keyval="gone"),
    "missing_value": entry([value("PATH", "REG_SZ", b"x", True)], query_value="MSINFO"),
    "other_root": entry([value("PATH", "REG_SZ", b"x", True)], query_root="HKCU", keyval="y"),
    "invalid_root": entry([value("PATH", "REG_SZ", b"x", True)], root="invalid"),
    "no_values": entry([], keyval="z"),
    "later_value_wins": entry([value("Path", "REG_SZ", b"first", True),
                               value("PATH", "REG_DWORD", b"\x07", False)], pick=0),
    "neighbour_key": entry([value("PATH", "REG_SZ", b"x", True)], neighbour=True,
                           query_key="SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\Sub"),
}

folder = pathlib.Path(__file__).resolve().parent / "corpus"
folder.mkdir(exist_ok=True)
for name, data in corpus.items():
    (folder / name).write_bytes(data)
