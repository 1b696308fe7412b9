"""Assembles the painted sprites into the sheets of the catalogue."""
import numpy as np
import layout


def zorban_cell(n):
    if n == 120:
        return (0, 6)
    if n == 121:
        return (15, 6)
    return (n % 20, n // 20)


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
