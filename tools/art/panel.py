"""The panel picture around the play window (columns 16 to 303, rows 8 to 166), in the
scene palette: a bevelled bronze frame lit from the top left, a title plate with the
name in letters drawn here, and quiet studs."""
import numpy as np
from palette import idx

W, H = 320, 200
WIN = (16, 8, 304, 167)          # left, top, right, bottom (exclusive)

LETTERS = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
}


def _bevel(pic, x0, y0, x1, y1, light, dark, width=1):
    for k in range(width):
        pic[y0 + k, x0 + k:x1 - k] = light
        pic[y0 + k:y1 - k, x0 + k] = light
        pic[y1 - 1 - k, x0 + k:x1 - k] = dark
        pic[y0 + k:y1 - k, x1 - 1 - k] = dark


def _stud(pic, x, y):
    pic[y - 1:y + 2, x - 1:x + 2] = idx("bronze", 4)
    pic[y - 1, x - 1] = idx("bronze", 7)
    pic[y, x] = idx("bronze", 6)
    pic[y + 1, x + 1] = idx("bronze", 1)
    pic[y + 1, x] = idx("bronze", 2)
    pic[y, x + 1] = idx("bronze", 2)


def _text(pic, text, x, y, scale=2):
    """Gold letters with a dark drop shadow and a light upper edge."""
    mask = np.zeros((H, W), bool)
    cx = x
    for ch in text:
        rows = LETTERS[ch]
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if v == "#":
                    mask[y + r * scale:y + (r + 1) * scale, cx + c * scale:cx + (c + 1) * scale] = True
        cx += (len(rows[0]) + 1) * scale + 1
    shadow = np.zeros_like(mask)
    shadow[1:, 1:] = mask[:-1, :-1]
    pic[shadow & ~mask] = idx("bronze", 0)
    ys = np.nonzero(mask)[0]
    for yy in range(ys.min(), ys.max() + 1):
        t = (yy - ys.min()) / max(1, ys.max() - ys.min())
        shade = idx("gold", 4) if t < 0.2 else idx("gold", 3) if t < 0.55 else idx("gold", 2)
        pic[yy][mask[yy]] = shade
    top = mask & ~np.roll(mask, 1, axis=0)
    pic[top] = idx("gold", 4)


def _text_width(text, scale=2):
    return sum((len(LETTERS[c][0]) + 1) * scale + 1 for c in text) - scale - 1


def picture():
    pic = np.zeros((H, W), np.uint8)
    ys, xs = np.mgrid[0:H, 0:W]
    # bronze plate with a faint vertical grain
    grain = np.sin(xs * 0.37 + np.sin(ys * 0.13 + xs * 0.05) * 2.5) > 0.92
    pic[:] = idx("bronze", 3)
    pic[grain] = idx("bronze", 2)
    _bevel(pic, 0, 0, W, H, idx("bronze", 6), idx("bronze", 0), 2)
    # the play window's recess: dark inner bevel (shadow on top and left)
    l, t, r, b = WIN
    _bevel(pic, l - 3, t - 3, r + 3, b + 3, idx("bronze", 1), idx("bronze", 5), 1)
    _bevel(pic, l - 2, t - 2, r + 2, b + 2, idx("bronze", 0), idx("bronze", 4), 1)
    pic[t - 1:b + 1, l - 1:r + 1] = idx("ink", 0)
    pic[t:b, l:r] = 0
    # title plate under the window
    px0, py0, px1, py1 = 110, 172, 210, 196
    pic[py0:py1, px0:px1] = idx("bronze", 1)
    _bevel(pic, px0, py0, px1, py1, idx("bronze", 6), idx("bronze", 0), 1)
    _bevel(pic, px0 + 2, py0 + 2, px1 - 2, py1 - 2, idx("bronze", 0), idx("bronze", 4), 1)
    tw = _text_width("ZORBAN")
    _text(pic, "ZORBAN", (px0 + px1 - tw) // 2, py0 + 5)
    for x in (px0 + 5, px1 - 6):
        _stud(pic, x, (py0 + py1) // 2)
    # studs along the frame and small rosettes at the window's corners
    for x in range(28, 104, 12):
        _stud(pic, x, 184)
        _stud(pic, W - 1 - x, 184)
    for y in range(24, 160, 16):
        _stud(pic, 8, y)
        _stud(pic, W - 9, y)
    for x, y in ((8, 8), (W - 9, 8), (8, 184), (W - 9, 184)):
        pic[y - 2:y + 3, x] = idx("bronze", 6)
        pic[y, x - 2:x + 3] = idx("bronze", 6)
        _stud(pic, x, y)
    pic[t:b, l:r] = 0
    return pic
