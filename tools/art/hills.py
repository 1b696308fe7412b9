"""BGU2FDC: the middle distance, a wooded ridge high on the left, lower on the right.
Rows 0 to 3 are tiers of tree crowns with glimpses of sky; rows 4 to 6 the solid hill."""
import numpy as np
import draw
import layout
from palette import idx

# Crowns of one 32 x 32 tier, in tile coordinates: (cx, top, rx, ry). Every tier
# repeats them, so tiles used in several places meet the same neighbours' pattern.
CROWNS = [(5, 1, 6, 8), (17, 0, 7, 9), (28, 2, 6, 8), (11, 11, 7, 8), (24, 12, 7, 8),
          (3, 19, 6, 7), (17, 20, 7, 7), (30, 21, 6, 7)]
# Top tier row of each grid column.
TOP = [0, 0, 0, 0, 0, 1, 1, 3, 3, 2]
# Crowns left out of the top tile of a column, to vary the ridge line.
SKIP_TOP = {0: {0}, 3: {2}, 4: {0, 1}, 7: {1}, 8: {0, 2}}


def _tier(w, skip=()):
    """A 32-row strip of crowns, w wide, as (mask, light)."""
    ys, xs = np.mgrid[0:32, 0:w].astype(float)
    m = np.zeros((32, w), bool)
    light = np.zeros((32, w))
    for k, (cx, top, rx, ry) in enumerate(CROWNS):
        if k in skip:
            continue
        for base in range(-32, w + 32, 32):
            cy = top + ry
            dx = (xs - base - cx) / rx
            dy = (ys - cy) / ry
            inside = dx * dx + dy * dy <= 1
            lv = np.clip(0.55 - dx * 0.35 - dy * 0.45, 0, 1)
            m |= inside
            light = np.where(inside, lv, light)
    return m, light


def picture():
    pic = np.zeros((224, 320), np.uint8)
    grid = layout.grid("BGU2FDC")
    ramp = [idx("hill", k) for k in (1, 2, 3, 4, 5, 6)]
    for i in range(10):
        for j in range(4):
            if grid[j][i] is None:
                continue
            skip = SKIP_TOP.get(i, ()) if j == TOP[i] else ()
            m, light = _tier(32, skip)
            depth = 0.12 * (j - TOP[i])
            tile = draw.quantise(np.clip(light - depth, 0, 1), ramp, dither=0.7, ox=i, oy=j)
            tile[~m] = 0
            pic[32 * j:32 * j + 32, 32 * i:32 * i + 32] = tile
    ys, xs = np.mgrid[0:96, 0:320]
    band = 0.5 + 0.25 * np.sin(xs / 32 * 2 * np.pi) * np.cos(ys / 32 * 2 * np.pi)
    solid = draw.quantise(band, [idx("hill", 1), idx("hill", 2), idx("hill", 3)], dither=1.0)
    pic[128:224] = solid
    return pic


def tiles():
    pic = picture()
    out = {}
    for (i, j) in layout.tiles("BGU2FDC"):
        t = np.zeros((32, 35), np.uint8)
        t[:, :32] = pic[32 * j:32 * j + 32, 32 * i:32 * i + 32]
        out[(i, j)] = t
    return out
