"""The leaf platform, the two cursors and the two small DF pictures."""
import numpy as np
import draw
from palette import idx


def leaf():
    """A broad luminous leaf lying flat, 52 x 22 content in a 52 x 37 picture."""
    w, h = 52, 37
    pic = np.zeros((h, w), np.uint8)
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    # leaf blade: tip at the right, stalk at the left; curled up slightly at both ends
    t = xs / 51.0
    mid = 14 + 3.0 * (t - 0.5) ** 2 * 4 - 2.0
    half = 12.5 * np.sin(np.clip(t, 0, 1) * np.pi) ** 0.8 * (1 - 0.25 * t)
    m = (np.abs(ys - mid) <= half) & (xs >= 3)
    # stalk
    stalk = (xs < 6) & (np.abs(ys - (mid + 1)) <= 0.8)
    light = np.clip(0.78 - (ys - mid) / 22.0 - np.abs(t - 0.45) * 0.3, 0, 1)
    tone = draw.quantise(light, [idx("leaf", k) for k in range(1, 8)], dither=0.5)
    pic[m] = tone[m]
    # midrib and side veins
    rib = m & (np.abs(ys - mid) < 0.6)
    pic[rib] = idx("leaf", 7)
    for vx in range(10, 46, 6):
        for s in range(1, 8):
            for side in (-1, 1):
                x = int(vx + s)
                y = int(round(mid[0, min(51, x)] + side * s * 0.9))
                if 0 <= y < h and x < w and m[y, x]:
                    pic[y, x] = idx("leaf", 6 if side < 0 else 3)
    edge = draw.edge_of(m)
    bottom = edge & (ys > mid)
    pic[edge] = idx("leaf", 2)
    pic[bottom] = idx("leaf", 0)
    pic[stalk] = idx("leaf", 1)
    return _fit(pic, 52, 22)


def _fit(pic, cw, ch):
    """Moves the content to the top-left corner; checks its size."""
    ys, xs = np.nonzero(pic)
    out = np.zeros_like(pic)
    sub = pic[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    out[:sub.shape[0], :sub.shape[1]] = sub
    assert sub.shape == (ch, cw), sub.shape
    return out


ARROW = [
    "W........",
    "WW.......",
    "WBW......",
    "WBBW.....",
    "WBBBW....",
    "WBBBBW...",
    "WBBBBBW..",
    "WBBBBBBW.",
    "WBBBBBBBW",
    "WBBBWWWWW",
    "WBBW.....",
    "WWW......",
]

SIZER = [
    "WWWWW.......",
    "WBBBW.......",
    "WBBW........",
    "WBWBW.......",
    "WW.WBW......",
    ".....WBW....",
    "......WBW.WW",
    ".......WBWBW",
    "........WBBW",
    ".......WBBBW",
    ".......WWWWW",
]


def _from_text(rows, w, h, colours):
    pic = np.zeros((h, w), np.uint8)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in colours:
                pic[y, x] = colours[ch]
    return pic


def cursors():
    cols = {"W": idx("ink", 7), "B": idx("ink", 0)}
    return _from_text(ARROW, 9, 22, cols), _from_text(SIZER, 12, 48, cols)


FLOWER = [
    "...PPP...",
    "..PpPpP..",
    ".PPpYpPP.",
    "PPPYOYPPP",
    ".PPpYpPP.",
    "..PpPpP..",
    "...PPP...",
    "....G.L..",
    "..LLG.L..",
    "...LGL...",
    "....G....",
]

GEM = [
    "...GGGGGG...",
    "..GgWgggGG..",
    ".GgWggggGGG.",
    "GgggggggGGGG",
    ".ggggggGGGG.",
    "..gggGGGGG..",
    "...ggGGGG...",
    "....gGGG....",
    ".....gG.....",
    "......g.....",
    "......G.....",
]


def df():
    fl = {"P": idx("tunic", 5), "p": idx("tunic", 3), "Y": idx("gold", 4), "O": idx("gold", 2),
          "G": idx("grass", 3), "L": idx("grass", 5)}
    gm = {"G": idx("leaf", 2), "g": idx("leaf", 5), "W": idx("ink", 7)}
    return _from_text(FLOWER, 16, 16, fl), _from_text(GEM, 16, 16, gm)
