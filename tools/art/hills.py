"""BGU2FDC: the middle distance, a hazy jungle ridge: tall emergent trees on the left
half of the period, a lower canopy to the right, over the solid hill (rows 4 to 6).

Tiles that the grid uses in several cells are painted once in their own cell and every
tree touching them is painted again at each other place they stand, so they join there."""
import math
import numpy as np
import draw
import layout
import sheets
from palette import idx

W, H = 320, 224
HILL = 128          # rows 4 to 6 are solid hill


def _surface():
    """Top of the hill body (picture row) per column: a swell between columns 1 and 8;
    columns 0 and 9 stay at the solid rows, since their tiles also stand higher up."""
    x = np.arange(W)
    u = np.clip((x - 32) / 256.0, 0, 1)
    s = HILL - 22 * np.sin(math.pi * u) ** 0.7 - 3 * np.sin(x / 9.0) * np.sin(math.pi * u)
    return np.minimum(HILL, s).astype(int)


# canopy top per grid column (picture row); column 9 shows the tiles of columns 0 and 2
SKY = [38, 34, 40, 36, 46, 66, 70, 100, 106, 70]


def _trees():
    """(kind, x, base, top, size, depth): depth 0 is farthest (lightest)."""
    g = draw.rng(7)
    trees = []
    # emergent trees of the left ridge: crowns in grid row 0, trunks down through row 1
    for x, top, size in ((13, 9, 12), (44, 3, 15), (77, 11, 12), (106, 5, 14), (139, 12, 12)):
        trees.append(("emergent", x, 110, top, size, 0))
    surf = _surface()
    grid = layout.grid("BGU2FDC")
    places = _places()

    def blocked(i, j):
        i %= 10
        if j < 0:
            return True
        if j >= 4:
            return False
        t = grid[j][i]
        return t is None

    def fits(x, top, size):
        x0, x1 = int(x - 1.4 * size), int(x + 1.4 * size)
        y0, y1 = int(top - 1), int(top + 2 * size)
        return not any(blocked(i, j) for i in range(x0 // 32, x1 // 32 + 1)
                       for j in range(y0 // 32, min(3, y1 // 32) + 1))

    for x in range(2, 288, 10):
        col = x // 32
        top = SKY[col] + int(g.integers(-3, 4))
        if col == 0:
            top = max(top, 33)
        depth = 1
        y = top
        while y < max(surf[x], 100) - 6:
            size = 7 + int(g.integers(0, 4))
            tx = x + int(g.integers(-3, 4))
            if fits(tx, y, size):
                trees.append(("round", tx, 130, y, size, depth))
            y += 10 + int(g.integers(0, 6))
            depth = 2 if y > top + 22 else 1
    return trees


RAMPS = [
    [idx("hill", k) for k in (3, 4, 5, 6, 7)],     # far storey: lightest
    [idx("hill", k) for k in (2, 3, 4, 5, 6)],
    [idx("hill", k) for k in (1, 2, 3, 4, 5)],     # near canopy
]


def _crown_blobs(kind, x, top, size, seed):
    g = draw.rng(seed)
    blobs = []
    if kind == "emergent":
        ry = size * 0.42
        cy = top + ry
        for k in range(-2, 3):
            blobs.append((x + k * size * 0.45, cy + abs(k) * 1.5 + g.uniform(-1, 1),
                          size * 0.42 + g.uniform(-1, 1), ry * g.uniform(0.8, 1.0)))
        blobs.append((x, cy - ry * 0.5, size * 0.5, ry * 0.7))
    else:
        cy = top + size
        blobs.append((x, cy, size, size * 0.9))
        for k in range(3):
            a = g.uniform(-2.6, -0.5)
            blobs.append((x + math.cos(a) * size * 0.6, cy + math.sin(a) * size * 0.5,
                          size * 0.55, size * 0.5))
    return blobs


def _paint_tree(pic, t, seed):
    kind, x, base, top, size, depth = t
    ramp = RAMPS[depth]
    ys, xs = np.mgrid[0:H, 0:W]
    if kind == "emergent":
        trunk = draw.line_mask(W, H, [(x, base), (x + 1, top + size * 0.6)], 3)
        pic[trunk] = idx("hill", 2)
        for k in (-1, 1):
            branch = draw.line_mask(W, H, [(x, top + size * 1.3), (x + k * size * 0.6, top + size * 0.6)], 1)
            pic[branch] = idx("hill", 2)
    for bx, by, rx, ry in _crown_blobs(kind, x, top, size, seed):
        m = draw.ellipse_mask(W, H, bx, by, rx, ry)
        lv = np.clip(0.62 - (xs - bx) / (rx * 2.4) - (ys - by) / (ry * 1.9), 0, 1)
        tone = draw.quantise(lv, ramp, dither=0.8)
        pic[m] = tone[m]
    if kind == "round":
        trunk = draw.line_mask(W, H, [(x, top + size * 1.6), (x, min(base, top + size * 2.4))], 1)
        pic[trunk & (pic == 0)] = ramp[0]


def _places():
    """{tile: [cells]} for the tiles that stand in several cells, canonical cell first."""
    grid = layout.grid("BGU2FDC")
    out = {}
    for j in range(7):
        for i in range(10):
            t = grid[j][i]
            if t:
                out.setdefault(t, []).append((i, j))
    for t in out:
        out[t].sort(key=lambda c: c != t)
    return {t: c for t, c in out.items() if len(c) > 1}


def _overlaps(t, cell):
    kind, x, base, top, size, depth = t
    i, j = cell
    return x - 2 * size < 32 * i + 32 and x + 2 * size > 32 * i and top < 32 * j + 32 and base > 32 * j


def _expanded(trees):
    """Trees painted again wherever a multi-cell tile they touch stands."""
    places = _places()
    out = list(trees)
    seen = set(out)
    for _ in range(2):
        for t in list(out):
            for tile, cells in places.items():
                if tile[1] >= 4 or not _overlaps(t, tile):
                    continue
                for (i, j) in cells[1:]:
                    dx, dy = 32 * (i - tile[0]), 32 * (j - tile[1])
                    n = (t[0], t[1] + dx, t[2] + dy, t[3] + dy, t[4], t[5])
                    if n not in seen:
                        seen.add(n)
                        out.append(n)
    return sorted(out, key=lambda t: t[5])


def picture():
    pic = np.zeros((H, W), np.uint8)
    ys, xs = np.mgrid[0:H, 0:W]
    # solid hill texture, periodic in 32 so any of its tiles fits any of its places
    u = (xs % 32) / 32 * 2 * math.pi
    v = (ys % 32) / 32 * 2 * math.pi
    tex = 0.5 + 0.22 * np.sin(u + np.sin(v) * 1.3) * np.cos(v * 2 + np.cos(u))
    body = draw.quantise(tex, [idx("hill", 0), idx("hill", 1), idx("hill", 2)], dither=1.0)
    surf = _surface()
    for t_i, t in enumerate(_expanded(_trees())):
        _paint_tree(pic, t, (t[1] * 7919 + t[2] * 104729 + t[3] * 31) % 100003)
    solid = ys >= surf[None, :]
    # the far edge of the hill: a lighter rim
    rim = solid & ~draw.shift(solid, 0, 1)
    pic[solid] = body[solid]
    pic[rim & (pic != 0)] = idx("hill", 3)
    pic[HILL:] = body[HILL:]
    return pic


def tiles():
    pic = picture()
    out = {}
    for (i, j) in layout.tiles("BGU2FDC"):
        t = sheets.cut_tile(pic, "BGU2FDC", (i, j))
        if j < 4 and (t[:, :32] != 0).all():
            t[0, 0] = 0        # a glimpse of sky keeps every tile of the crowns open
        out[(i, j)] = t
    return out

