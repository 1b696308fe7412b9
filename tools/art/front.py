"""BGU0FDC: the foreground, dark ferns, grass and rocks in front of everything."""
import numpy as np
import draw
import layout
from palette import idx

W, H = 256, 224


def _blades(pic, g, x0, x1, base, height, n):
    for _ in range(n):
        x = g.uniform(x0, x1)
        h = g.uniform(0.4, 1.0) * height
        lean = g.uniform(-0.5, 0.5) * h * 0.6
        pts = [(x, base), (x + lean * 0.5, base - h * 0.6), (x + lean, base - h)]
        m = draw.line_mask(W, H, pts, width=int(g.integers(1, 3)))
        pic[m] = idx("front", int(g.integers(1, 4)))
        tip = draw.line_mask(W, H, pts[1:], width=1)
        pic[tip & m] = idx("front", 4)


def _fern(pic, g, cx, base, size):
    for k in range(-3, 4):
        ang = np.pi / 2 + k * 0.33
        length = size * (1 - abs(k) * 0.12)
        pts = []
        for s in np.linspace(0, 1, 8):
            a = ang - np.sign(k) * s * 0.7
            pts.append((cx + np.cos(a) * length * s, base - np.sin(a) * length * s))
        m = draw.line_mask(W, H, pts, width=2)
        pic[m] = idx("front", 2)
        for s in range(1, 7):
            px, py = pts[s]
            for side in (-1, 1):
                leaf = draw.line_mask(W, H, [(px, py), (px + side * 4, py - 2 + abs(k))], 1)
                pic[leaf] = idx("front", 3 if side < 0 else 2)
        lit = draw.line_mask(W, H, pts[:5], width=1)
        pic[lit] = idx("frontlit", 0)


def _rock(pic, cx, base, rx, ry):
    m = draw.ellipse_mask(W, H, cx, base, rx, ry)
    ys, xs = np.mgrid[0:H, 0:W]
    lv = np.clip(0.6 - (xs - cx) / (rx * 2) - (ys - base) / (ry * 1.5), 0, 1)
    tone = draw.quantise(lv, [idx("front", k) for k in range(0, 5)], dither=0.8)
    pic[m] = tone[m]
    top = draw.edge_of(m) & (ys < base - ry * 0.5) & (xs < cx)
    pic[top] = idx("frontlit", 1)


def picture():
    pic = np.zeros((H, W), np.uint8)
    g = draw.rng(21)
    _rock(pic, 52, 226, 34, 20)
    _rock(pic, 96, 228, 22, 14)
    _fern(pic, g, 22, 224, 26)
    _blades(pic, g, 6, 120, 224, 26, 40)
    _fern(pic, g, 108, 224, 20)
    _rock(pic, 214, 230, 30, 16)
    _blades(pic, g, 166, 250, 224, 22, 34)
    _fern(pic, g, 236, 224, 24)
    # the tall reed clump of column 5, rows 5 and 6
    for _ in range(9):
        x = g.uniform(166, 188)
        h = g.uniform(46, 63)
        lean = g.uniform(-10, 10)
        pts = [(x, 224), (x + lean * 0.3, 224 - h * 0.5), (x + lean, 224 - h)]
        pic[draw.line_mask(W, H, pts, width=2)] = idx("front", 1)
        pic[draw.line_mask(W, H, pts[1:], width=1)] = idx("front", 3)
    for _ in range(3):
        x = g.uniform(170, 186)
        y = g.uniform(166, 178)
        pic[draw.ellipse_mask(W, H, x, y, 2, 5)] = idx("wood", 1)
        pic[draw.ellipse_mask(W, H, x - 1, y - 1, 1, 3)] = idx("wood", 2)
    pic[:, 0] = 0
    return pic


def tiles():
    pic = picture()
    out = {}
    for (i, j) in layout.tiles("BGU0FDC"):
        t = np.zeros((32, 35), np.uint8)
        t[:, :32] = pic[32 * j:32 * j + 32, 32 * i:32 * i + 32]
        out[(i, j)] = t
    return out
