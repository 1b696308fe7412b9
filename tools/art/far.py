"""BGU4FDC: the far cloud field. Rows of the grid alternate strips A and B so the
texture repeats on the lattice (192, 32), (0, 64); it is painted on that lattice."""
import numpy as np
import draw
from palette import idx

W, H = 192, 64


def _puffs():
    g = draw.rng(11)
    puffs = []
    for row in range(3):
        y0 = row * 21 + 8
        x = g.uniform(0, 20)
        while x < W - 4:
            r = g.uniform(9, 17)
            puffs.append((x, y0 + g.uniform(-4, 4), r))
            x += r * g.uniform(1.0, 1.5)
    return puffs


def _domain():
    """Light value (0..1) over the fundamental domain, lattice-periodic."""
    ys, xs = np.mgrid[0:H, 0:W].astype(float)
    top = np.full(xs.shape, -1.0)
    light = np.zeros(xs.shape)
    for cx, cy, r in _puffs():
        for a in (-1, 0, 1):
            for b in (-1, 0, 1, 2):
                px, py = cx + W * a, cy + 32 * a + H * b
                dx, dy = (xs - px) / r, (ys - py) / (r * 0.62)
                d2 = dx * dx + dy * dy
                inside = d2 < 1
                # lower puffs sit in front, by where each copy stands, so that the
                # order is the same at every lattice copy
                z = py + r * 0.01
                front = inside & (z > top)
                nz = np.sqrt(np.clip(1 - d2, 0, 1))
                lit = 0.55 + 0.45 * (-dx * 0.45 - dy * 0.8 + nz * 0.6)
                rim = d2 > 0.78
                val = np.clip(lit, 0, 1) * np.where(rim & (dy > 0.2), 0.8, 1.0)
                # a puff's edge over one behind it is shaded, so the two read apart
                val = np.where(rim & (top > -1) & (dx < 0.3), val * 0.8, val)
                light = np.where(front, val, light)
                top = np.where(front, z, top)
    return light, top > -1


def picture(w=320, h=224):
    """The far layer at screen coordinates (it never scrolls)."""
    light, cloud = _domain()
    ys, xs = np.mgrid[0:h, 0:w]
    k = xs // W
    dx = xs - W * k
    dy = (ys + 32 * k) % H
    lv = light[dy, dx]
    cl = cloud[dy, dx]
    sky = draw.quantise(np.full((h, w), 0.5), [idx("sky", 2), idx("sky", 3)], dither=1.0)
    ramp = [idx("sky", 3), idx("cloudwarm", 1), idx("sky", 4), idx("cloudwarm", 2),
            idx("sky", 5), idx("cloudwarm", 3), idx("sky", 6), idx("cloudwarm", 4)]
    cloud_px = draw.quantise(lv, ramp, dither=0.5)
    return np.where(cl, cloud_px, sky).astype(np.uint8)


def tiles():
    pic = picture()
    out = {}
    for i in range(6):
        out[(i, 0)] = _cell(pic[0:32, 32 * i:32 * i + 32])
        out[(i, 1)] = _cell(pic[32:64, 32 * i:32 * i + 32])
    g = draw.rng(5)
    for i in range(10):
        t = _cell(pic[0:32, 32 * i:32 * i + 32])
        edge = 22 + 4 * np.sin(np.arange(32) / 32 * 2 * np.pi * 2 + i) + g.integers(-2, 3, 32)
        for x in range(32):
            t[int(edge[x]):, x] = 0
        out[(i, 6)] = t
    return out


def _cell(block):
    t = np.zeros((32, 35), np.uint8)
    t[:, :32] = block
    return t
