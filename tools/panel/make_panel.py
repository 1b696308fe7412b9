#!/usr/bin/python3
"""Writes assets/panel.pcx, the panel picture the game loads at start-up: the frame that
tools/art/panel.py paints around the play window, as a 320 x 200 PCX of version 5 with 8 bits
in one plane, 320 bytes a line, and the palette marker and palette after the image data.

The picture's indices are shown through the palette the game sets (BGU0FDCPAL), so that
palette is the file's own too: repainting the palette or the panel and running this again is
all a change takes."""
import pathlib
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import panel  # noqa: E402

WIDTH, HEIGHT = 320, 200
PALETTE = ROOT / "assets" / "palettes" / "BGU0FDCPAL.pal"
OUT = ROOT / "assets" / "panel.pcx"


def check(path):
    """Refuses a file that is not what the loader is built for."""
    data = path.read_bytes()
    version, bits, planes = data[1], data[3], data[65]
    bytes_per_line = data[66] | data[67] << 8
    if (version, bits, planes, bytes_per_line) != (5, 8, 1, WIDTH):
        sys.exit(f"{path}: version {version}, {bits} bits, {planes} planes, "
                 f"{bytes_per_line} bytes a line; the loader needs 5, 8, 1, {WIDTH}")
    if data[-769] != 0x0C:
        sys.exit(f"{path}: no palette marker before the last 768 bytes")
    with Image.open(path) as back:
        if back.size != (WIDTH, HEIGHT) or back.mode != "P":
            sys.exit(f"{path}: reads back as {back.size} {back.mode}")


def main():
    palette = PALETTE.read_bytes()
    if len(palette) != 768:
        sys.exit(f"{PALETTE}: {len(palette)} bytes; a palette is 768")
    pixels = panel.picture()
    if pixels.shape != (HEIGHT, WIDTH):
        sys.exit(f"the painter gave a picture of {pixels.shape[1]} x {pixels.shape[0]}")

    picture = Image.frombytes("P", (WIDTH, HEIGHT), pixels.tobytes())
    picture.putpalette(palette)
    picture.save(OUT, format="PCX")
    check(OUT)
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
