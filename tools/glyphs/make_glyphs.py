#!/usr/bin/env python3
"""Writes the eight toolbar glyphs into assets/glyphs/ from the pixel drawings below.

The four pictures of the glyph list (pause, play, loudspeaker with and without rays) are
PNG files with an alpha mask. The four buttons with a glyph of their own get palettised
BMP files (8 bits, for the exit button 4 bits); the button treats the colour of the
bottom-left pixel as transparent, so each drawing's bottom-left character is its ground.

Usage: tools/glyphs/make_glyphs.py [output folder]   (default: assets/glyphs)
"""

import struct
import sys
import zlib
from pathlib import Path

# Transparent in the glyph-list drawings.
CLEAR = "."

LIST_COLOURS = {
    "#": (0, 0, 0),
    "K": (48, 48, 48),
    "g": (120, 120, 120),
    "w": (200, 200, 200),
    "R": (224, 0, 0),
}

PAUSE = [
    "................",
    "................",
    "................",
    "................",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "....###..###....",
    "................",
    "................",
    "................",
    "................",
]

PLAY = [
    "................",
    "................",
    "................",
    "................",
    "....##..........",
    "....####........",
    "....######......",
    "....########....",
    "....########....",
    "....######......",
    "....####........",
    "....##..........",
    "................",
    "................",
    "................",
    "................",
]

SPEAKER_WITH_RAYS = [
    "................",
    ".......K........",
    "......KK.....R..",
    ".....KgK..R...R.",
    "....KggK...R..R.",
    "KKKKgggK....R..R",
    "KwwKgggK.R..R..R",
    "KwgKgggK.R..R..R",
    "KwgKgggK.R..R..R",
    "KggKgggK.R..R..R",
    "KKKKgggK....R..R",
    "....KggK...R..R.",
    ".....KgK..R...R.",
    "......KK.....R..",
    ".......K........",
    "................",
]

SPEAKER = [line.replace("R", CLEAR) for line in SPEAKER_WITH_RAYS]

BUTTON_COLOURS = {
    "#": (0, 0, 0),
    "o": (255, 251, 240),  # cream white
    "W": (255, 255, 255),
    "s": (160, 160, 164),  # the toolbar's grey
    "m": (128, 128, 128),
    "l": (191, 191, 191),
}

START = [
    "ssssssssssssssss",
    "sssss###ssssssss",
    "sss#######ss##ss",
    "ss####o####s###s",
    "ss###ooo#######s",
    "s#####o####o###s",
    "s#########ooo##s",
    "ss##o######o###s",
    "s##ooo########ss",
    "s###o####o####ss",
    "ss######ooo###ss",
    "sss######o####ss",
    "ssss##########ss",
    "ssss#ss####ss#ss",
    "sss##sss##sss##s",
    "ssssssssssssssss",
]

# The bottom-left pixel is the only grey one, so the black ground stays drawn.
FULL_SCREEN = [
    "################",
    "#######WW#######",
    "######WWWW######",
    "#####WWWWWW#####",
    "#######WW#######",
    "##W####WW####W##",
    "#WW##########WW#",
    "WWWWWWW##WWWWWWW",
    "WWWWWWW##WWWWWWW",
    "#WW##########WW#",
    "##W####WW####W##",
    "#######WW#######",
    "#####WWWWWW#####",
    "######WWWW######",
    "#######WW#######",
    "m###############",
]

HELP = [
    "ssssssssssssssss",
    "sssss######sssss",
    "ssss########ssss",
    "sss###ssss###sss",
    "sss###ssss###sss",
    "ssssssssss###sss",
    "sssssssss###ssss",
    "ssssssss###sssss",
    "sssssss###ssssss",
    "sssssss###ssssss",
    "sssssss###ssssss",
    "ssssssssssssssss",
    "sssssss###ssssss",
    "sssssss###ssssss",
    "ssssssssssssssss",
    "ssssssssssssssss",
]

# A door 11 pixels wide and the full height, between light grey strips.
EXIT = [
    "ll###########lll",
    "ll###########lll",
    "ll##WWWWWWW##lll",
    "ll##WWWWWWW##lll",
    "ll##WWWWWWW##lll",
    "ll##WWWWWWW##lll",
    "ll###########lll",
    "ll###########lll",
    "ll###########lll",
    "ll########WW#lll",
    "ll########WW#lll",
    "ll###########lll",
    "ll###########lll",
    "ll###########lll",
    "ll###########lll",
    "ll###########lll",
]


def png(drawing):
    """An 8-bit RGBA PNG; transparent pixels are black with alpha 0."""
    rows = b""
    for line in drawing:
        rows += b"\0"  # no filter
        for ch in line:
            rows += bytes(LIST_COLOURS[ch] + (255,)) if ch != CLEAR else bytes(4)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(drawing[0]), len(drawing), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bmp(drawing, bits):
    """A palettised BMP (BITMAPINFOHEADER) of 4 or 8 bits per pixel, rows bottom to top."""
    entries = 1 << bits
    palette = sorted({BUTTON_COLOURS[ch] for line in drawing for ch in line})
    assert len(palette) <= entries
    index = {colour: i for i, colour in enumerate(palette)}
    width, height = len(drawing[0]), len(drawing)
    row_bytes = ((width * bits + 31) // 32) * 4
    pixels = b""
    for line in reversed(drawing):
        codes = [index[BUTTON_COLOURS[ch]] for ch in line]
        if bits == 8:
            row = bytes(codes)
        else:
            row = bytes((codes[i] << 4) | codes[i + 1] for i in range(0, width, 2))
        pixels += row + bytes(row_bytes - len(row))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    table += bytes(4 * (entries - len(palette)))
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780,
                       entries, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + table + pixels


FILES = [
    ("pause.png", lambda: png(PAUSE)),
    ("play.png", lambda: png(PLAY)),
    ("sound-on.png", lambda: png(SPEAKER_WITH_RAYS)),
    ("sound-off.png", lambda: png(SPEAKER)),
    ("start.bmp", lambda: bmp(START, 8)),
    ("fullscreen.bmp", lambda: bmp(FULL_SCREEN, 8)),
    ("help.bmp", lambda: bmp(HELP, 8)),
    ("exit.bmp", lambda: bmp(EXIT, 4)),
]


def main():
    here = Path(__file__).resolve().parent
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent.parent / "assets" / "glyphs"
    target.mkdir(parents=True, exist_ok=True)
    for name, make in FILES:
        (target / name).write_bytes(make())
        print(name)


if __name__ == "__main__":
    main()
