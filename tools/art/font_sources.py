# SPDX-License-Identifier: MIT
"""The fonts the picture generators read: Linux console fonts (PSF1 or
PSF2, gzip or plain, from Debian's console-setup-linux) and the magazine's
own font sources in issue/fonts/ (a "glyph ..." header, then rows of '#'
and '.'; lines starting with ';' are comments)."""
import gzip
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ISSUE = os.path.normpath(os.path.join(HERE, "..", "..", "issue"))


# CP437 byte -> Unicode: the PC's picture characters for the control codes
# and 0x7F; 0x80..0xFF as Python's cp437 codec has them.
CP437 = ([0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
          0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
          0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
          0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]
         + list(range(0x20, 0x7F)) + [0x2302]
         + [ord(bytes([b]).decode("cp437")) for b in range(0x80, 0x100)])
assert len(CP437) == 256


def read_psf(path):
    """A console font: (width, height, glyphs as bytes of rows, {code point:
    glyph index} from its Unicode table, empty when it has none)."""
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    mapping = {}
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, _, header_size, flags, count, size, height, width = struct.unpack("<8I", data[:32])
        glyphs = [data[header_size + i * size: header_size + (i + 1) * size] for i in range(count)]
        table, pos = data[header_size + count * size:], 0
        for index in range(count if flags & 1 else 0):
            end = table.index(b"\xff", pos)
            for ch in table[pos:end].split(b"\xfe")[0].decode("utf-8", "replace"):  # single characters only
                mapping.setdefault(ord(ch), index)
            pos = end + 1
        return width, height, glyphs, mapping
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
        table, index = data[4 + count * height:], 0
        for pos in range(0, len(table) - 1 if mode & 2 else 0, 2):
            if index >= count:
                break
            (value,) = struct.unpack_from("<H", table, pos)
            if value == 0xFFFF:
                index += 1
            elif value != 0xFFFE:
                mapping.setdefault(value, index)
        return 8, height, glyphs, mapping
    sys.exit(f"{path}: not a PSF font")


def read_glyphs(path, key_of_header):
    """A font source of the issue: {key: rows of booleans}, the key made
    from the rest of each "glyph " header line."""
    glyphs, rows = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith(";"):
            continue
        if line.startswith("glyph "):
            rows = glyphs.setdefault(key_of_header(line[6:]), [])
        elif rows is not None and line and set(line) <= {"#", "."}:
            rows.append([c == "#" for c in line])
    return glyphs


def bitmap_font(issue=ISSUE):
    """The 8x16 bitmap font: {CP437 code: 16 rows of 8}."""
    return read_glyphs(os.path.join(issue, "fonts", "BITMAP.txt"), lambda header: int(header.split()[0], 16))


def glyph_font2(issue=ISSUE):
    """The magazine's 6x6 glyph font: {character: 6 rows of 6}."""
    return read_glyphs(os.path.join(issue, "fonts", "GLYPH2.txt"), lambda header: " " if header == "space" else header)


def read_console_fonts(paths):
    """The 8x16 console fonts at the paths, in order, as (glyphs, mapping);
    any other size ends the script."""
    fonts = []
    for path in paths:
        width, height, glyphs, mapping = read_psf(path)
        if (width, height) != (8, 16):
            sys.exit(f"{path}: {width}x{height}, not 8x16")
        fonts.append((glyphs, mapping))
    return fonts


def find_glyph(fonts, candidates):
    """The rows of the first font that has one of the candidate code points
    (the first of them it has), or None when none has any."""
    for glyphs, mapping in fonts:
        for candidate in candidates:
            if candidate in mapping:
                return glyphs[mapping[candidate]]
    return None
