#!/usr/bin/env python3
"""Crops and scales the ten level photographs into assets/photos/.

Each photograph is cut from its source at the 6 : 11 shape of the 300 x 550 photo panel
and then scaled down (never up), so nothing is stretched or blurred.

Usage: tools/pictures/make_photos.py [work folder for the Debian packages]
"""

import sys

import debian_sources

BACKGROUNDS = "usr/share/backgrounds/"
LAND = "usr/share/games/endless-sky/plugins/endless-sky-high-dpi/images/land/"
SPACE = "usr/share/tuxmath/images/backgrounds/"

# Level by level, rising from the ground to the stars: (file, source, crop unit k, left,
# top). The crop is 6k x 11k pixels at (left, top).
PHOTOS = [
    ("01-dandelions.jpg", BACKGROUNDS + "seeding_by_Clements_Engelhardt.jpg", 271, 740, 0),
    ("02-spaniels.jpg", BACKGROUNDS + "friends_by_Aitzol_Berasategi.jpg", 200, 350, 400),
    ("03-forest-cascade.jpg", BACKGROUNDS + "life_by_Aitzol_Berasategi.jpg", 186, 900, 0),
    ("04-cypress-farm.jpg", LAND + "fields5@2x.jpg", 65, 552, 0),
    ("05-manhattan.jpg", LAND + "city11@2x.jpg", 65, 709, 0),
    ("06-mountain-lake.jpg", LAND + "mountain1@2x.jpg", 65, 477, 0),
    ("07-peak-above-clouds.jpg", LAND + "mountain3@2x.jpg", 65, 625, 0),
    ("08-peak-at-sunset.jpg", LAND + "sky8@2x.jpg", 65, 348, 0),
    # The two space pictures carry a strip of ground along their bottom: stay above y 800.
    ("09-helix-nebula.jpg", SPACE + "4.jpg", 72, 430, 4),
    ("10-whirlpool-galaxy.jpg", SPACE + "7.jpg", 72, 294, 4),
]

WIDTH, HEIGHT = 300, 550


def main():
    root = debian_sources.unpacked_root(sys.argv[1] if len(sys.argv) > 1 else None)
    target = debian_sources.assets_folder() / "photos"
    target.mkdir(parents=True, exist_ok=True)
    for name, source, k, left, top in PHOTOS:
        w, h = 6 * k, 11 * k
        # Scaling up by more than 10 % would blur the picture.
        assert w * 1.1 >= WIDTH, name
        debian_sources.write_baseline_jpeg(
            [str(root / source), "-crop", "%dx%d+%d+%d" % (w, h, left, top), "+repage",
             "-filter", "Lanczos", "-resize", "%dx%d!" % (WIDTH, HEIGHT)],
            target / name)
        print(name)


if __name__ == "__main__":
    main()
