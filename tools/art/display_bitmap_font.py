#!/usr/bin/python3
"""Writes issue/fonts/BITMAP.txt, the 8x16 ticker font in CP437 order, from
an 8x16 console font with a Unicode table (PSF1 or PSF2, gzip or plain).

usage: tools/art/display_bitmap_font.py [OUT.txt [FONT.psf.gz...]]
The default fonts are two Terminus 16 sets from Debian's console-setup-linux
(SIL Open Font License 1.1; the licence is kept beside the output): a glyph
comes from the first font that has it or a close stand-in, else it is blank.
"""
import gzip
import struct
import sys

DEFAULT_FONTS = ["/usr/share/consolefonts/Uni2-Terminus16.psf.gz",
                 "/usr/share/consolefonts/FullGreek-Terminus16.psf.gz"]

# CP437 byte -> Unicode; 0x00 and 0xFF are blank cells.
CP437 = (
    [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
     0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
     0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
     0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]
    + list(range(0x20, 0x7F)) + [0x2302] +
    [0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
     0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
     0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
     0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
     0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
     0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
     0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
     0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
     0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
     0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
     0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
     0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
     0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
     0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
     0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
     0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0])
assert len(CP437) == 256

# Look-alikes for characters a console font may lack.
STAND_INS = {0x2219: [0x00B7], 0x03B2: [0x00DF], 0x00DF: [0x03B2], 0x03A9: [0x2126],
             0x03B5: [0x2208], 0x207F: [0x006E], 0x2302: [0x25B3],
             0x25BA: [0x25B6], 0x25C4: [0x25C0]}


def read_psf(path):
    data = open(path, "rb").read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, _, header_size, flags, count, size, height, width = struct.unpack("<8I", data[:32])
        glyphs = [data[header_size + i * size: header_size + (i + 1) * size] for i in range(count)]
        table = data[header_size + count * size:]
        mapping = {}
        if flags & 1:
            index, pos = 0, 0
            while index < count and pos < len(table):
                end = table.index(b"\xff", pos)
                entry = table[pos:end].split(b"\xfe")[0]  # single characters only
                for ch in entry.decode("utf-8", "replace"):
                    mapping.setdefault(ord(ch), index)
                pos, index = end + 1, index + 1
        return width, height, glyphs, mapping
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height: 4 + (i + 1) * height] for i in range(count)]
        table = data[4 + count * height:]
        mapping = {}
        if mode & 2:
            index, pos = 0, 0
            while index < count and pos + 1 < len(table):
                (value,) = struct.unpack_from("<H", table, pos)
                pos += 2
                if value == 0xFFFF:
                    index += 1
                elif value != 0xFFFE:
                    mapping.setdefault(value, index)
        return 8, height, glyphs, mapping
    sys.exit(f"{path}: not a PSF font")


def find_glyph(fonts, candidates):
    for glyphs, mapping in fonts:
        for candidate in candidates:
            if candidate in mapping:
                return glyphs[mapping[candidate]]
    return None


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "issue/fonts/BITMAP.txt"
    fonts = []
    for path in sys.argv[2:] or DEFAULT_FONTS:
        width, height, glyphs, mapping = read_psf(path)
        if width != 8 or height != 16:
            sys.exit(f"{path}: {width}x{height}, not 8x16")
        fonts.append((glyphs, mapping))
    lines = [
        "; The ticker font of picture advert 1: 256 glyphs of 8x16 pixels in",
        "; CP437 order. Each glyph is a header line \"glyph 0xHH\" (the CP437 code;",
        "; the rest of the line is a note) and 16 rows of 8 pixels: '#' ink,",
        "; '.' clear. Lines starting with ';' are comments.",
        ";",
        "; Derived from Terminus Font 16 (Copyright (c) 2010 Dimitar Toshkov",
        "; Zhekov), under the SIL Open Font License 1.1: see BITMAP-OFL.txt.",
        "; Written by tools/art/display_bitmap_font.py; edit freely by hand.",
        "",
    ]
    missing = []
    for code, uni in enumerate(CP437):
        rows = None
        if code not in (0x00, 0xFF):
            rows = find_glyph(fonts, [uni] + STAND_INS.get(uni, []))
            if rows is None:
                missing.append(f"0x{code:02X} U+{uni:04X}")
        rows = rows or bytes(16)
        note = chr(uni) if 0x20 < uni and uni != 0x7F and uni != 0xA0 else ""
        lines.append(f"glyph 0x{code:02X} {note}".rstrip())
        for byte in rows:
            lines.append("".join("#" if byte & (0x80 >> c) else "." for c in range(8)))
        lines.append("")
    open(out, "w", encoding="utf-8").write("\n".join(lines))
    if missing:
        print("left blank (not in the font):", ", ".join(missing))


main()
