"""The desktop icon: the hero facing a scorpion's claw, cut from the composed scene. Each size
up to 64 is its own window of the scene at one screen pixel a pixel, centred on the hero's
head (the smallest show his head and shoulders); 128 and 256 are the 64 window scaled up."""
import numpy as np
from PIL import Image

import palette
import preview

MAPX = 24
HERO = (32, 52)      # where the hero's frame is drawn, as in the scene previews
SCORPION = (90, -20)
# size: top-left corner of its window in the scene
WINDOWS = {16: (66, 85), 22: (63, 84), 24: (62, 84), 32: (58, 83), 48: (50, 82), 64: (42, 79)}
SCALED = {128: 2, 256: 4}
SIZES = sorted(list(WINDOWS) + list(SCALED))


def scene(cells, hero_tables, walk, flip):
    buf = np.zeros((200, 340), np.uint8)
    preview.draw_layer(buf, cells, "BGU4FDC", 0, 0)
    preview.draw_layer(buf, cells, "BGU2FDC", MAPX >> 1, 24)
    preview.draw_layer(buf, cells, "BGU3FDC", MAPX, 32)
    preview.draw_hero(buf, cells, hero_tables["ZorbanWait"], 0, *HERO, True, flip)
    preview.draw_scorpion(buf, cells, walk, 5, *SCORPION)
    preview.draw_layer(buf, cells, "BGU0FDC", MAPX << 1, 64)
    return buf


def icons(cells, hero_tables, walk, flip):
    """{size: RGB picture}"""
    rgb = np.array(palette.PALETTE, np.uint8)[scene(cells, hero_tables, walk, flip)]
    out = {}
    for size, (x, y) in WINDOWS.items():
        out[size] = Image.fromarray(rgb[y:y + size, x:x + size], "RGB")
    for size, scale in SCALED.items():
        out[size] = out[size // scale].resize((size, size), Image.NEAREST)
    return out
