"""BGU2FDC: the middle distance, a hazy jungle ridge: tall emergent trees on the left
half of the period, a lower canopy to the right, over the solid hill (rows 4 to 6).

A tree stands only where every tile it touches can show it in each cell that tile
stands in: it is painted again at all those places, and left out when one of them would
cut it off, so reused tiles join their neighbours everywhere."""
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
    return np.minimum(HILL, np.rint(s)).astype(int)


# canopy top per grid column (picture row); column 9 shows the tiles of columns 0 and 2
SKY = [38, 34, 40, 36, 46, 66, 70, 100, 106, 70]


def _candidates():
    """(kind, x, base, top, size, depth), farthest (lightest) first; which of them stand is
    decided by where the tiles they touch are shown."""
    g = draw.rng(7)
    # emergent trees of the left ridge: crowns in grid row 0, trunks down into the canopy
    trees = [("emergent", x, SKY[x // 32] + 8, top, size, 0)
             for x, top, size in ((33, 5, 16), (50, 11, 10), (98, 3, 17), (124, 9, 13),
                                  (142, 14, 10))]
    surf = _surface()
    for x in range(2, 320, 10):
        col = x // 32
        top = SKY[col] + int(g.integers(-3, 4))
        depth = 1
        y = top
        while y < max(surf[x], 100) - 6:
            size = 7 + int(g.integers(0, 4))
            trees.append(("round", x + int(g.integers(-3, 4)), 130, y, size, depth))
            y += 10 + int(g.integers(0, 6))
            depth = 2 if y > top + 22 else 1
    return sorted(trees, key=lambda t: t[5])


def _gap_fillers():
    """Small crowns tried wherever the canopy may stand, to close its gaps."""
    g = draw.rng(8)
    return [("round", x + int(g.integers(-2, 3)), 130, y, 5 + int(g.integers(0, 3)), 1)
            for y in range(40, 120, 7) for x in range(4, 320, 9) if y >= SKY[x // 32] + 6]


def _stand(pic, t):
    """Paints tree t at every place its tiles need it, if none of them cuts it off."""
    cv, cells = _alone(t)
    for dx, dy in sorted(_closure(cells) or ()):
        _stamp(pic, cv, dx, dy)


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
    H, W = pic.shape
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


def _alone(t):
    """The tree painted by itself on a canvas one cell wider on each side, and the cells
    (column, row) its pixels touch, columns counted from -1."""
    kind, x, base, top, size, depth = t
    cv = np.zeros((H, W + 64), np.uint8)
    _paint_tree(cv, (kind, x + 32, base, top, size, depth), (x * 7919 + top * 31 + size) % 100003)
    ys, xs = np.nonzero(cv)
    return cv, {(int(c) - 1, int(r)) for c, r in zip(xs // 32, ys // 32)}


def _closure(cells):
    """The offsets (dx, dy) at which a tree touching these cells must stand again so that
    every tile it touches shows it wherever that tile stands; None when one of those
    places would cut it off (an empty cell)."""
    grid = layout.grid("BGU2FDC")
    seen, todo = {(0, 0)}, [(0, 0)]
    while todo:
        dx, dy = todo.pop()
        for ci, j in cells:
            i, j = (ci + dx // 32) % 10, j + dy // 32
            if j >= 4:
                continue
            tile = grid[j][i] if j >= 0 else None
            if tile is None:
                return None
            for pi, pj in layout.places("BGU2FDC", tile):
                off = ((dx + 32 * (pi - i)) % W, dy + 32 * (pj - j))
                if off not in seen:
                    seen.add(off)
                    todo.append(off)
        if len(seen) > 16:
            return None
    return seen


def _stamp(pic, cv, dx, dy):
    """Copies a tree canvas from _alone into pic moved by (dx, dy), wrapping horizontally."""
    ys, xs = np.nonzero(cv)
    ty = ys + dy
    keep = (ty >= 0) & (ty < H)
    pic[ty[keep], (xs[keep] - 32 + dx) % W] = cv[ys[keep], xs[keep]]


def picture():
    pic = np.zeros((H, W), np.uint8)
    ys, xs = np.mgrid[0:H, 0:W]
    # solid hill texture, periodic in 32 so any of its tiles fits any of its places
    u = (xs % 32) / 32 * 2 * math.pi
    v = (ys % 32) / 32 * 2 * math.pi
    tex = 0.5 + 0.22 * np.sin(u + np.sin(v) * 1.3) * np.cos(v * 2 + np.cos(u))
    body = draw.quantise(tex, [idx("hill", 0), idx("hill", 1), idx("hill", 2)], dither=1.0)
    surf = _surface()
    for t in _candidates():
        _stand(pic, t)
    for t in _gap_fillers():
        kind, x, base, top, size, depth = t
        if not pic[top + size, x % W] and top + size < surf[x % W]:
            _stand(pic, t)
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

