#!/usr/bin/env python3
"""Makes the title picture, assets/pictures/title.jpg (403 x 254).

The game's name in letters built from bevelled blocks, one piece colour per letter, with
a soft shadow, over the mountain lake photograph. ImageMagick cuts and scales the
photograph and encodes the JPEG; the lettering is drawn here, pixel by pixel, so the
result is the same on every run.

Usage: tools/pictures/make_title.py [work folder for the Debian packages]
"""

import subprocess
import sys

import debian_sources

WIDTH, HEIGHT = 403, 254
SOURCE = "usr/share/games/endless-sky/plugins/endless-sky-high-dpi/images/land/mountain1@2x.jpg"
CROP = "1143x720+150+0"  # the 403 : 254 shape, scaled down by about 2.8

LETTERS = {
    "V": ["X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "E": ["XXXX", "X...", "XXX.", "X...", "XXXX"],
    "L": ["X...", "X...", "X...", "X...", "XXXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X...X", "X...X"],
    "I": ["XXX", ".X.", ".X.", ".X.", "XXX"],
    "R": ["XXX.", "X..X", "XXX.", "X.X.", "X..X"],
    "A": [".XX.", "X..X", "XXXX", "X..X", "X..X"],
}
WORD = "VELMIRA"

# The seven piece colours of the game, ordered along the rainbow, the grey in the middle.
COLOURS = [(160, 0, 0), (160, 160, 0), (0, 160, 0), (0, 160, 160), (120, 120, 120),
           (0, 120, 160), (160, 0, 160)]

BLOCK = 10  # pixels per block
TOP = 24    # top edge of the lettering
SHADOW_OFFSET = 4
GLOOM_HEIGHT = 110


def light(c):
    return tuple(min(255, (12 * v + 5) // 10) for v in c)


def dark(c):
    return tuple((10 * v + 5) // 12 for v in c)


def block_pixels(colour, size):
    """A bevelled block as the game draws one: the face, two light pixels along the top
    and left, two dark pixels along the bottom and right, the dark edge winning at the
    top-right corner and the light edge at the bottom-left."""
    hi, lo = light(colour), dark(colour)
    n = size - 1
    cells = {}
    for y in range(size):
        for x in range(size):
            cells[(x, y)] = colour
    for y in range(n):
        cells[(n, y)] = lo
    for x in range(n, 0, -1):
        cells[(x, n)] = lo
    for y in range(1, n - 1):
        cells[(n - 1, y)] = lo
    for x in range(n - 1, 1, -1):
        cells[(x, n - 1)] = lo
    for y in range(n, 0, -1):
        cells[(0, y)] = hi
    for x in range(0, n):
        cells[(x, 0)] = hi
    for y in range(n - 1, 1, -1):
        cells[(1, y)] = hi
    for x in range(1, n - 1):
        cells[(x, 1)] = hi
    return cells


def block_positions():
    """Top-left corners of every block of the word, with its colour."""
    widths = [len(LETTERS[ch][0]) for ch in WORD]
    columns = sum(widths) + len(WORD) - 1
    left = (WIDTH - columns * BLOCK) // 2
    blocks = []
    for ch, colour in zip(WORD, COLOURS):
        for row, line in enumerate(LETTERS[ch]):
            for col, cell in enumerate(line):
                if cell == "X":
                    blocks.append((left + col * BLOCK, TOP + row * BLOCK, colour))
        left += (len(LETTERS[ch][0]) + 1) * BLOCK
    return blocks


def box_blur(values, radius, passes):
    """Blurs a WIDTH x HEIGHT plane of floats with repeated box filters."""
    for _ in range(passes):
        for horizontal in (True, False):
            out = [0.0] * len(values)
            span = 2 * radius + 1
            if horizontal:
                for y in range(HEIGHT):
                    row = values[y * WIDTH:(y + 1) * WIDTH]
                    for x in range(WIDTH):
                        lo, hi = max(0, x - radius), min(WIDTH, x + radius + 1)
                        out[y * WIDTH + x] = sum(row[lo:hi]) / span
            else:
                for x in range(WIDTH):
                    col = values[x::WIDTH]
                    for y in range(HEIGHT):
                        lo, hi = max(0, y - radius), min(HEIGHT, y + radius + 1)
                        out[y * WIDTH + x] = sum(col[lo:hi]) / span
            values = out
    return values


def read_ppm(data):
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6" and int(parts[1]) == WIDTH and int(parts[2]) == HEIGHT
    pixels = parts[4]
    return [list(pixels[i:i + 3]) for i in range(0, 3 * WIDTH * HEIGHT, 3)]


def main():
    root = debian_sources.unpacked_root(sys.argv[1] if len(sys.argv) > 1 else None)
    background = subprocess.run(
        [debian_sources.MAGICK, str(root / SOURCE), "-crop", CROP, "+repage", "-filter",
         "Lanczos", "-resize", "%dx%d!" % (WIDTH, HEIGHT), "-depth", "8", "PPM:-"],
        check=True, capture_output=True).stdout
    image = read_ppm(background)

    # The sky darkens towards the top edge, so the colours of the letters glow against it.
    for y in range(GLOOM_HEIGHT):
        keep = 0.6 + 0.4 * y / GLOOM_HEIGHT
        for x in range(WIDTH):
            image[y * WIDTH + x] = [round(v * keep) for v in image[y * WIDTH + x]]

    blocks = block_positions()
    # A soft shadow under the letters keeps them readable over the bright clouds.
    mask = [0.0] * (WIDTH * HEIGHT)
    for bx, by, _ in blocks:
        for y in range(by + SHADOW_OFFSET, by + SHADOW_OFFSET + BLOCK):
            for x in range(bx + SHADOW_OFFSET, bx + SHADOW_OFFSET + BLOCK):
                mask[y * WIDTH + x] = 1.0
    mask = box_blur(mask, 3, 2)
    for i, m in enumerate(mask):
        keep = 1.0 - 0.75 * min(1.0, m)
        image[i] = [round(v * keep) for v in image[i]]

    for bx, by, colour in blocks:
        for (x, y), rgb in block_pixels(colour, BLOCK).items():
            image[(by + y) * WIDTH + bx + x] = list(rgb)

    ppm = b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + bytes(v for px in image for v in px)
    target = debian_sources.assets_folder() / "pictures"
    target.mkdir(parents=True, exist_ok=True)
    proc = subprocess.Popen([debian_sources.MAGICK, "PPM:-", "-colorspace", "sRGB",
                             "-type", "TrueColor", "-strip", "-sampling-factor",
                             "2x2,1x1,1x1", "-interlace", "none", "-quality", "92",
                             "JPEG:" + str(target / "title.jpg")], stdin=subprocess.PIPE)
    proc.communicate(ppm)
    if proc.returncode != 0:
        sys.exit("make_title: ImageMagick failed")
    print("title.jpg")


if __name__ == "__main__":
    main()
