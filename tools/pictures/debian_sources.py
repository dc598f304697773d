"""Fetches the Debian packages that hold the source photographs.

The packages are only unpacked into a work folder (apt-get download + dpkg -x): they are
not installed and the build never needs them.
"""

import subprocess
import tempfile
from pathlib import Path

# The versions the committed pictures were made from (Debian 12).
PACKAGES = {
    "lomiri-wallpapers-16.04": "20.04.0-2",
    "endless-sky-high-dpi": "0.9.8-1",
    "tuxmath-data": "2.0.3-9",
}

MAGICK = "/usr/bin/convert"  # ImageMagick itself, whatever else may be on PATH


def unpacked_root(work=None):
    """Returns a folder holding the unpacked packages, fetching them when missing."""
    work = Path(work) if work else Path(tempfile.gettempdir()) / "velmira-picture-sources"
    root = work / "root"
    root.mkdir(parents=True, exist_ok=True)
    for package, version in PACKAGES.items():
        marker = work / (package + ".unpacked")
        if marker.exists():
            continue
        debs = list(work.glob(package + "_*.deb"))
        if not debs:
            subprocess.run(["apt-get", "download", "%s=%s" % (package, version)], cwd=work,
                           check=True)
            debs = list(work.glob(package + "_*.deb"))
        subprocess.run(["dpkg", "-x", str(debs[0]), str(root)], check=True)
        marker.touch()
    return root


def assets_folder():
    return Path(__file__).resolve().parent.parent.parent / "assets"


def write_baseline_jpeg(args_before_output, output):
    """Runs ImageMagick with the given source and operations and writes a baseline JPEG:
    JFIF, three components, luma sampled 2 x 2 and both chroma 1 x 1, no metadata."""
    subprocess.run([MAGICK] + args_before_output + [
        "-colorspace", "sRGB", "-type", "TrueColor", "-strip",
        "-sampling-factor", "2x2,1x1,1x1", "-interlace", "none", "-quality", "90",
        "JPEG:" + str(output)], check=True)
