"""Previews: contact sheets with the cell grid, the composed scene at several scroll
positions, and the animations frame by frame, all at 3x with the screen's palette."""
import os
import numpy as np
from PIL import Image, ImageDraw

import layout
import palette
import scorpion
import sheets

SCALE = 3
GRID = (255, 0, 255)


def _rgb(ind, bg=(40, 40, 48)):
    pal = np.array(palette.PALETTE, np.uint8)
    out = pal[ind]
    out[ind == 0] = bg
    return out


def _save(path, rgb, scale=SCALE, grid=None):
    im = Image.fromarray(rgb, "RGB")
    im = im.resize((im.width * scale, im.height * scale), Image.NEAREST)
    if grid:
        d = ImageDraw.Draw(im)
        gx, gy = grid
        for x in range(0, im.width, gx * scale):
            d.line([(x, 0), (x, im.height)], fill=GRID)
        for y in range(0, im.height, gy * scale):
            d.line([(0, y), (im.width, y)], fill=GRID)
    im.save(path)


class Cells:
    """Sprite pixels by set and cell, read from the built sheets."""

    def __init__(self, built):
        self.built = built

    def get(self, name, cell):
        return sheets.content(self.built[name], name, cell)

    def scorpion(self, n):
        return self.get("SCOCHR1", (n % 10, n // 10)) if n < 60 else \
            self.get("SCOCHR2", ((n - 60) % 10, (n - 60) // 10))

    def hero(self, n):
        return self.get("ZORBAN", sheets.zorban_cell(n))


def blit(buf, pic, x, y):
    h, w = pic.shape
    bh, bw = buf.shape
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(bw, x + w), min(bh, y + h)
    if x0 >= x1 or y0 >= y1:
        return
    sub = pic[y0 - y:y1 - y, x0 - x:x1 - x]
    view = buf[y0:y1, x0:x1]
    view[sub != 0] = sub[sub != 0]


def draw_layer(buf, cells, name, nx, ny):
    g = layout.grid(name)
    dx, dy = nx & 31, ny & 31
    yline = ny >> 5 if ny < 32768 else -((65536 - ny + 31) >> 5)
    col = (nx >> 5) % 10
    for c in range(10):
        for k in range(6):
            row = yline + k
            if 0 <= row < 7 and g[row][col]:
                blit(buf, cells.get(name, g[row][col]), 32 * c - dx, 32 * k - dy)
        col = (col + 1) % 10


def draw_hero(buf, cells, table, frame, ox, oy, mirror, flip):
    for x, y, s in table[frame]:
        if not s:
            continue
        if mirror:
            d = (64 - x) & 255
            d = d - 256 if d > 127 else d
            blit(buf, cells.hero(flip[s]), ox + d, oy + y)
        else:
            blit(buf, cells.hero(s), ox + x, oy + y)


def draw_scorpion(buf, cells, walk, frame, ox, oy):
    for x, y, p in walk[frame % 30]:
        for px, py, s in scorpion.PICTURES[p]:
            blit(buf, cells.scorpion(s), ox + x + px, oy + y + py)


def scene(cells, mapx, hero_tables, walk, flip, frame=0, mirror=True, leaf_y=120):
    buf = np.zeros((200, 340), np.uint8)
    draw_layer(buf, cells, "BGU4FDC", 0, 0)
    draw_layer(buf, cells, "BGU2FDC", (mapx >> 1) & 0xFFFF, 24)
    draw_layer(buf, cells, "BGU3FDC", mapx & 0xFFFF, 32)
    blit(buf, cells.get("LEAF", (0, 0)), 200 - mapx, leaf_y - 32)
    table = hero_tables["ZorbanWait"]
    draw_hero(buf, cells, table, frame % 45, 32, 52, mirror, flip)
    for k, x in enumerate((150, 260)):
        draw_scorpion(buf, cells, walk, frame + 11 * k, x - mapx % 400, -26)
    draw_layer(buf, cells, "BGU0FDC", (mapx << 1) & 0xFFFF, 64)
    return buf[1:160, 0:288]


def write_all(out_dir, built, hero_tables, walk, flip):
    os.makedirs(out_dir, exist_ok=True)
    cells = Cells(built)
    for set_entry in layout.sets():
        name, cw, ch, px, py = set_entry[:5]
        sheet = built[name]
        _save(os.path.join(out_dir, f"sheet_{name}.png"), _rgb(sheet), grid=(px, py))
    import panel
    for mapx in (0, 96, 200, 330, 480):
        s = scene(cells, mapx, hero_tables, walk, flip, frame=mapx // 8)
        _save(os.path.join(out_dir, f"scene_{mapx}.png"), _rgb(s, (255, 0, 255)))
        if mapx == 0:
            screen = panel.picture()
            screen[8:167, 16:304] = s
            _save(os.path.join(out_dir, "screen_0.png"), _rgb(screen, (0, 0, 0)))
    # hero animations: walk (24 shown) and idle (45 shown), mirrored and not
    for table, count in (("ZorbanWalkLeft", 24), ("ZorbanWait", 45)):
        for mirror in (False, True):
            strip = np.zeros((96, 80 * min(count, 12) + 0), np.uint8)
            rows = (count + 11) // 12
            strip = np.zeros((96 * rows, 80 * 12), np.uint8)
            for f in range(count):
                tile = np.zeros((96, 80), np.uint8)
                tile[:, :] = palette.idx("sky", 4)
                tile[83:, :] = palette.idx("earth", 3)
                draw_hero(tile, cells, hero_tables[table], f, 0, 0, mirror, flip)
                strip[96 * (f // 12):96 * (f // 12) + 96, 80 * (f % 12):80 * (f % 12) + 80] = tile
            _save(os.path.join(out_dir, f"anim_{table}{'_mirrored' if mirror else ''}.png"),
                  _rgb(strip), grid=(80, 96))
    strip = np.zeros((180 * 5, 170 * 6), np.uint8)
    for f in range(30):
        tile = np.zeros((180, 170), np.uint8)
        tile[:] = palette.idx("sky", 4)
        tile[166:] = palette.idx("earth", 3)
        draw_scorpion(tile, cells, walk, f, 4, 0)
        strip[180 * (f // 6):180 * (f // 6) + 180, 170 * (f % 6):170 * (f % 6) + 170] = tile
    _save(os.path.join(out_dir, "anim_ScorpionWalkLeft.png"), _rgb(strip), scale=2,
          grid=(170, 180))
    # the other hero tables, a row each
    names = [n for n in hero_tables if n not in ("ZorbanWalkLeft", "ZorbanWait")]
    strip = np.zeros((96 * len(names), 80 * 16), np.uint8)
    for r, n in enumerate(names):
        for f in range(min(16, len(hero_tables[n]))):
            tile = np.zeros((96, 80), np.uint8)
            tile[:] = palette.idx("sky", 4)
            draw_hero(tile, cells, hero_tables[n], f, 0, 0, False, flip)
            strip[96 * r:96 * r + 96, 80 * f:80 * f + 80] = tile
    _save(os.path.join(out_dir, "anim_others.png"), _rgb(strip), scale=2, grid=(80, 96))
