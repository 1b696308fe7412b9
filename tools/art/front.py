"""BGU0FDC: the foreground, near-silhouette boulders, broad leaves and grass in front of
everything, lit faintly from the upper left."""
import math
import numpy as np
import draw
import layout
import sheets
from palette import idx

W, H = 320, 224
BASE = 226


def _blade(pic, x, base, h, lean, width, shade):
    """A tapered blade of grass from (x, base), h tall, its tip moved by lean."""
    pts = [(x - width, base), (x + lean * 0.45 - width * 0.5, base - h * 0.55),
           (x + lean, base - h), (x + lean * 0.45 + width * 0.5, base - h * 0.55),
           (x + width, base)]
    m = draw.poly_mask(W, H, pts)
    pic[m] = shade
    return m


def _tuft(pic, g, cx, base, height, n):
    for k in range(n):
        x = cx + g.uniform(-8, 8)
        h = height * g.uniform(0.5, 1.0)
        lean = (x - cx) * 0.8 + g.uniform(-4, 4)
        m = _blade(pic, x, base, h, lean, g.uniform(1.0, 1.8), idx("front", int(g.integers(1, 4))))
        tipside = m & ~draw.shift(m, 1, 0) & (np.mgrid[0:H, 0:W][0] < base - h * 0.3)
        pic[tipside] = idx("front", 4)


def _leaf(pic, sx, sy, ang, length, width):
    """A broad pointed leaf from its stalk at (sx, sy) pointing at angle ang (radians)."""
    ux, uy = math.cos(ang), -math.sin(ang)
    nx, ny = -uy, ux
    pts = []
    for k in range(9):
        t = k / 8
        w = width * math.sin(math.pi * t) ** 0.8
        pts.append((sx + ux * length * t + nx * w, sy + uy * length * t + ny * w))
    for k in range(8, -1, -1):
        t = k / 8
        w = width * math.sin(math.pi * t) ** 0.8 * 0.8
        pts.append((sx + ux * length * t - nx * w, sy + uy * length * t - ny * w))
    m = draw.poly_mask(W, H, pts)
    ys, xs = np.mgrid[0:H, 0:W]
    side = (xs - sx) * nx + (ys - sy) * ny
    pic[m] = np.where(side > 0, idx("front", 2), idx("front", 3))[m]
    rib = draw.line_mask(W, H, [(sx, sy), (sx + ux * length * 0.9, sy + uy * length * 0.9)], 1)
    pic[rib & m] = idx("front", 4)
    top = m & ~draw.shift(m, 0, 1)
    pic[top & (xs < sx + ux * length * 0.7)] = idx("frontlit", 0)
    return m


def _rock(pic, cx, base, rx, ry):
    m = draw.ellipse_mask(W, H, cx, base, rx, ry)
    bump = draw.ellipse_mask(W, H, cx - rx * 0.35, base - ry * 0.55, rx * 0.5, ry * 0.6)
    m |= bump
    ys, xs = np.mgrid[0:H, 0:W]
    lv = np.clip(0.55 - (xs - cx) / (rx * 2.2) - (ys - base) / (ry * 1.8), 0, 1)
    pic[m] = draw.quantise(lv, [idx("front", k) for k in range(0, 5)], dither=0.7)[m]
    rim = m & ~draw.shift(m, 1, 1)
    pic[rim & (xs < cx + rx * 0.3)] = idx("frontlit", 1)
    pic[rim & (xs < cx - rx * 0.3) & (ys < base - ry * 0.6)] = idx("frontlit", 2)


def picture():
    pic = np.zeros((H, W), np.uint8)
    g = draw.rng(21)
    # group over columns 0 to 3
    _rock(pic, 58, BASE, 30, 20)
    _rock(pic, 100, BASE + 2, 18, 13)
    for ang, ln in ((2.3, 26), (1.9, 30), (1.4, 28), (1.0, 24)):
        _leaf(pic, 24, 222, ang, ln, 5.5)
    _tuft(pic, g, 84, BASE - 6, 22, 10)
    _tuft(pic, g, 112, BASE - 2, 18, 8)
    _tuft(pic, g, 40, BASE - 2, 14, 6)
    # group over columns 5 to 7, with the tall reeds of column 5
    _rock(pic, 220, BASE + 2, 24, 15)
    for ang, ln in ((2.0, 24), (1.55, 28), (1.1, 22)):
        _leaf(pic, 236, 222, ang, ln, 5)
    for _ in range(8):
        x = g.uniform(168, 188)
        h = g.uniform(48, 64)
        lean = g.uniform(-8, 8)
        _blade(pic, x, 224, h, lean, 1.3, idx("front", int(g.integers(1, 3))))
    for k in range(3):
        x = 172 + 6 * k + g.uniform(-1, 1)
        y = 166 + 5 * k
        pic[draw.ellipse_mask(W, H, x, y, 2.2, 5)] = idx("wood", 1)
        pic[draw.ellipse_mask(W, H, x - 0.8, y - 1, 1, 3)] = idx("wood", 2)
        pic[int(y) - 9:int(y) - 5, int(x)] = idx("front", 3)
    _tuft(pic, g, 180, BASE - 2, 26, 10)
    _tuft(pic, g, 200, BASE - 4, 18, 8)
    # tips that lean over into the empty columns 4, 6 (above the grass) and 8
    _blade(pic, 121, 224, 26, 8, 1.2, idx("front", 2))
    _blade(pic, 117, 224, 18, 12, 1.0, idx("front", 3))
    _blade(pic, 186, 224, 58, 7, 1.3, idx("front", 1))
    _leaf(pic, 239, 222, 0.5, 21, 4.5)
    pic[:, 0] = 0
    return pic


def tiles():
    pic = picture()
    return {tile: sheets.cut_tile(pic, "BGU0FDC", tile) for tile in layout.tiles("BGU0FDC")}
