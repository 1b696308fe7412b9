"""BGU3FDC: the main layer. A grassy path (grid row 5) the hero and the scorpions
walk on, two ruined gateways (columns 9/0 and 6/7), a broken column (column 2) and
low rubble and bushes behind the path (row 4)."""
import numpy as np
import draw
import layout
import sheets
from palette import idx

W, H = 384, 224       # drawn 64 wider so the gateway over columns 9 and 0 wraps
GROUND = 160          # picture row where the path's back edge starts (grid row 5)


def _stone(pic, m, x0, x1, seed, courses=8):
    """Fills mask m with coursed masonry lit from the left, shaded by column x0..x1."""
    g = draw.rng(seed)
    ys, xs = np.mgrid[0:H, 0:W]
    u = np.clip((xs - x0) / max(1, x1 - x0), 0, 1)
    light = 0.85 - 0.7 * u + 0.25 * np.exp(-((u - 0.25) ** 2) / 0.02)
    ramp = [idx("stone", k) for k in range(1, 8)]
    tone = draw.quantise(np.clip(light, 0, 1), ramp, dither=0.6)
    pic[m] = tone[m]
    # mortar joints: course lines from the mask's top row and staggered verticals
    first = int(np.argmax(m.any(axis=1)))
    for y in range(first, H, courses):
        row = m[y] if y < H else None
        if row is None:
            break
        pic[y][row] = idx("stone", 1)
        off = int(g.integers(0, 12))
        for x in range(x0 + off, x1, 12):
            if 0 <= x < W:
                seg = m[y:y + courses, x]
                pic[y:y + courses, x][seg] = idx("stone", 2)


def _moss(pic, m, seed, amount=0.5):
    """Moss on the upper faces of mask m, hanging a few pixels down."""
    g = draw.rng(seed)
    top = m & ~draw.shift(m, 0, 1)
    ys, xs = np.nonzero(top)
    for y, x in zip(ys, xs):
        if g.random() > amount:
            continue
        depth = int(g.integers(1, 4))
        for d in range(depth):
            if y + d < H and m[y + d, x]:
                pic[y + d, x] = idx("moss", 4 - d if d < 3 else 1)
        if y + depth < H and m[y + depth, x]:
            pic[y + depth, x] = idx("moss", 0)


def _rect(x0, y0, x1, y1):
    m = np.zeros((H, W), bool)
    m[max(0, y0):y1, max(0, x0):x1] = True
    return m


PROFILE = [0.5, 0.78, 0.95, 1.0, 0.9, 0.8, 0.7, 0.62, 0.55, 0.47, 0.4, 0.32, 0.24, 0.16]


def _pillar(pic, x0, x1, y0, y1, seed, broken=None):
    """A fluted column from row y0 to y1 with capital and base, lit from the left."""
    g = draw.rng(seed)
    m = _rect(x0, y0, x1, y1)
    if broken is not None:
        for x in range(x0, x1):
            cut = broken + int(g.integers(0, 6)) + abs(x - (x0 + x1) // 2) // 2
            m[y0:cut, x] = False
    ramp = [idx("stone", k) for k in range(1, 8)]
    w = x1 - x0
    for x in range(x0, x1):
        v = PROFILE[int((x - x0) * len(PROFILE) / w)]
        if (x - x0) % 3 == 2:
            v -= 0.18
        col = m[:, x]
        shade = np.clip(v + (np.roll(g.random(H), y0) - 0.5) * 0.12, 0, 1)
        k = np.clip(np.rint(shade * (len(ramp) - 1)), 0, len(ramp) - 1).astype(int)
        pic[col, x] = np.array(ramp)[k][col]
    for y in range(y0 + 9, y1, 11):
        row = m[y, x0:x1]
        pic[y, x0:x1][row] = idx("stone", 1)
        if y + 1 < H:
            lit = m[y + 1, x0:x0 + w // 2]
            pic[y + 1, x0:x0 + w // 2][lit] = idx("stone", 6)
    for _ in range(2):
        cx, cy = int(g.integers(x0 + 3, x1 - 3)), int(g.integers(y0 + 12, y1 - 8))
        for k in range(int(g.integers(3, 7))):
            if m[cy + k, cx]:
                pic[cy + k, cx] = idx("stone", 0)
            cx += int(g.integers(-1, 2))
    if broken is None:
        cap = _rect(x0 - 2, y0, x1 + 2, y0 + 4)
        base = _rect(x0 - 2, y1 - 4, x1 + 2, y1)
        for part in (cap, base):
            pic[part] = idx("stone", 5)
            ys, xs = np.nonzero(part)
            pic[ys.min(), xs.min():xs.max() + 1] = idx("stone", 7)
            pic[ys.max(), xs.min():xs.max() + 1] = idx("stone", 2)
            pic[ys.min():ys.max() + 1, xs.max()] = idx("stone", 2)
        m |= cap | base
    draw_outline(pic, m)
    return m


def _ivy(pic, x, y, length, seed):
    g = draw.rng(seed)
    for k in range(length):
        if 0 <= y + k < H and 0 <= x < W:
            pic[y + k, x] = idx("moss", 1 + (k % 2))
            if k % 3 == 1 and x + 1 < W:
                pic[y + k, x + 1] = idx("moss", 4)
            if k % 4 == 3 and x > 0:
                pic[y + k, x - 1] = idx("moss", 3)
        x += int(g.integers(-1, 2)) if k % 2 else 0


def _drape(pic, x, y, seed):
    """Moss spilling over the lintel's right end at (x, y): a cushion on the corner and
    strands hanging from it down the end face and past it, shortest farthest out."""
    g = draw.rng(seed)
    pic[y - 1, x - 6:x - 1] = idx("moss", 5)
    pic[y:y + 2, x - 7:x + 1] = idx("moss", 4)
    pic[y + 2, x - 5:x + 1] = idx("moss", 2)
    for k, (reach, top) in enumerate(((15, 5), (13, 4), (9, 5), (5, 4))):
        n = reach + int(g.integers(-1, 2))
        for d in range(n):
            pic[y + d, x - 1 + k] = idx("moss", top - min(top - 1, (top * d) // n))
        pic[y + n, x - 1 + k] = idx("moss", 0)


def draw_outline(pic, m):
    e = draw.edge_of(m)
    pic[e] = idx("stone", 0)


def _gateway(pic, gx, top, left_end=GROUND):
    """A gateway of two pillars and a lintel, 64 wide from gx, lintel at top; the left
    pillar breaks off above left_end. Every gateway is painted alike, so that the tiles
    of one fit the other."""
    left = _pillar(pic, gx + 3, gx + 17, top + 22, left_end, 10)
    if left_end < GROUND:
        g = draw.rng(0)
        for x in range(gx + 3, gx + 17):
            cut = left_end - int(g.integers(0, 7)) - abs(x - gx - 10) // 2
            pic[cut:left_end, x] = 0
            left[cut:left_end, x] = False
        draw_outline(pic, left)
    right = _pillar(pic, gx + 47, gx + 61, top + 22, GROUND, 20)
    lint = _rect(gx + 0, top + 8, gx + 64, top + 22)
    cap = _rect(gx + 1, top + 4, gx + 63, top + 9)
    _stone(pic, lint, gx, gx + 64, 30, courses=7)
    pic[cap] = idx("stone", 6)
    pic[top + 4, gx + 1:gx + 63] = idx("stone", 7)
    for x in range(gx + 4, gx + 60, 6):
        pic[top + 12:top + 18, x:x + 3] = idx("stone", 3)
        pic[top + 12, x:x + 3] = idx("stone", 5)
    whole = lint | cap
    draw_outline(pic, whole)
    _moss(pic, whole | left | right, 0, 0.55)
    _drape(pic, gx + 64, top + 4, 9)
    g = draw.rng(5)
    for dx in (8, 23, 40, 55):
        _ivy(pic, gx + dx + int(g.integers(-2, 3)), top + 22, int(g.integers(5, 16)), dx)
    return left, right


def picture():
    pic = np.zeros((H, W), np.uint8)
    g = draw.rng(3)
    # path: grass back edge with tufts, earth below
    ys, xs = np.mgrid[0:H, 0:W]
    x1 = np.arange(W)
    ph = x1 * 2 * np.pi / 32       # the grass edge repeats every tile, like the path's tiles
    tuft = (GROUND + 2 + 2 * np.sin(ph * 11) * np.sin(ph * 5)).astype(int)
    tuft[x1 % 32 == 0] = GROUND + 2
    ground = ys >= tuft[None, :]
    band = ys - GROUND
    earth = draw.quantise(np.clip(0.75 - band / 70.0, 0, 1),
                          [idx("earth", k) for k in range(1, 6)], dither=1.0)
    grass = draw.quantise(np.clip(0.9 - band / 12.0, 0, 1),
                          [idx("grass", k) for k in range(1, 7)], dither=0.8)
    pic[ground] = np.where(band < 8, grass, earth)[ground]
    # bottom fringe of the earth (row 6), closed in tiles 3,6 and 4,6
    for x in range(W):
        cut = 218 + int(g.integers(-4, 4))
        pic[cut:, x] = 0
    for i in (3, 4):
        pic[192:224, 32 * i:32 * i + 32] = earth[192:224, 32 * i:32 * i + 32]
    # pebbles on the path
    for _ in range(60):
        x, y = int(g.integers(0, W)), int(g.integers(GROUND + 10, 214))
        x -= x % 32 == 31              # whole inside one tile
        pic[y, x] = idx("stone", 5)
        pic[y, min(W - 1, x + 1)] = idx("stone", 3)
    # behind the path (row 4): bushes and rubble
    for x0 in (40, 100, 140, 176, 270):
        bush = draw.ellipse_mask(W, H, x0 + 8, GROUND - 5, 10, 7)
        lv = np.clip(0.7 - (ys - (GROUND - 12)) / 14.0 - (xs - x0) / 40.0, 0, 1)
        tone = draw.quantise(lv, [idx("forest", k) for k in range(2, 7)], dither=0.8)
        pic[bush] = tone[bush]
        pic[draw.edge_of(bush)] = idx("forest", 0)
    rubble = draw.poly_mask(W, H, [(104, 160), (108, 150), (118, 147), (126, 152), (130, 160)])
    _stone(pic, rubble, 104, 130, 77)
    draw_outline(pic, rubble)
    # ruined gateways
    _gateway(pic, 192, 64)      # columns 6 and 7, lintel in row 2
    _gateway(pic, 288, 32, 126)  # columns 9 and 0 (wraps), lintel in row 1
    _pillar(pic, 73, 89, 100, GROUND, 5, broken=100)   # broken column, column 2
    return pic


def tiles():
    pic = _full()
    return {tile: sheets.cut_tile(pic, "BGU3FDC", tile) for tile in layout.tiles("BGU3FDC")}


def _full():
    pic = picture()
    out = pic[:, :320].copy()
    out[:, :64] = np.where(pic[:, 320:384] != 0, pic[:, 320:384], out[:, :64])
    return out
