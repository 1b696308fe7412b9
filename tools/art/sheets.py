"""Assembles the painted sprites into the sheets of the catalogue."""
import numpy as np
import layout


def zorban_cell(n):
    if n == 120:
        return (0, 6)
    if n == 121:
        return (15, 6)
    return (n % 20, n // 20)


def cut_tile(pic, name, tile):
    """Tile (i, j) cut from its layer's picture (period 320 wide) at its own cell; a tile
    that reaches past its right edge takes the picture's next three columns too."""
    i, j = tile
    t = np.zeros((32, 35), np.uint8)
    t[:, :32] = pic[32 * j:32 * j + 32, 32 * i:32 * i + 32]
    if layout.reaches(name, tile):
        cols = [(32 * i + 32 + k) % pic.shape[1] for k in range(3)]
        t[:, 32:] = pic[32 * j:32 * j + 32, cols]
    return t


def assemble(name, sprites):
    """sprites: {(col, row): cell picture}. Returns the sheet as an index array."""
    set_entry = {s[0]: s for s in layout.sets()}[name]
    _, cw, ch, px, py, h, _, cells, _ = set_entry
    if name in ("LEAF", "CUR1", "CUR2"):
        (pic,) = sprites.values()
        assert pic.shape == (h, cw), (name, pic.shape)
        return pic.astype(np.uint8)
    cols = max(c for c, _ in cells) + 1
    rows = max(r for _, r in cells) + 1
    sheet = np.zeros((py * rows, px * cols), np.uint8)
    assert set(sprites) == set(cells), (name, set(sprites) ^ set(cells))
    for (c, r), pic in sprites.items():
        w = min(pic.shape[1], px - 1 if px > cw else px)
        sheet[py * r:py * r + ch, px * c:px * c + w] = pic[:ch, :w]
    return sheet


def content(sheet, name, cell):
    """The pixels of one sprite's cell (with its overflow columns)."""
    set_entry = {s[0]: s for s in layout.sets()}[name]
    _, cw, ch, px, py, h, _, _, _ = set_entry
    c, r = cell
    return sheet[py * r:py * r + ch, px * c:px * c + px]
