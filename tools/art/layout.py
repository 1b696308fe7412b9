"""The sets, their cells and the layer grids the tiles are cut for."""

# Layer grids, rows 0..6, columns 0..9: "i,j" names tile BGUxFDC_iXj, "-" is empty.
MAP1 = [
    "- - - - - - - - - -",
    "- - - - - - - - - -",
    "- - - - - - - - - -",
    "- - - - - - - - - -",
    "- - - - - - - - - -",
    "- - - - - 5,5 - - - -",
    "0,6 1,6 2,6 3,6 - 5,6 6,6 7,6 - -",
]
MAP2 = [
    "0,0 1,0 2,0 3,0 4,0 - - - - -",
    "0,1 1,1 0,1 3,1 4,1 0,0 1,0 - - -",
    "0,2 1,2 2,2 0,3 4,2 5,2 6,2 - - 0,1",
    "0,3 1,3 2,3 3,3 4,3 5,3 6,3 7,3 8,3 2,2",
    "0,4 1,4 2,4 3,4 4,4 3,5 6,4 7,4 8,4 9,4",
    "0,5 1,5 0,5 3,5 3,5 5,5 6,5 7,5 8,5 3,5",
    "0,6 1,6 2,6 3,6 3,6 3,6 3,6 7,6 8,6 9,6",
]
MAP3 = [
    "- - - - - - - - - -",
    "0,1 - - - - - - - - 6,2",
    "0,2 - - - - - 6,2 0,1 - 9,2",
    "0,3 - 2,3 - - - 6,3 7,3 - 9,3",
    "0,4 1,4 2,4 3,4 4,4 5,4 6,4 7,4 8,4 4,4",
    "0,5 1,5 0,5 3,5 4,5 1,5 0,5 3,5 4,5 1,5",
    "0,6 1,6 2,6 3,6 4,6 5,6 6,6 3,6 4,6 9,6",
]
_A = "0,0 1,0 2,0 3,0 4,0 5,0 0,1 1,1 2,1 3,1"
_B = "0,1 1,1 2,1 3,1 4,1 5,1 0,0 1,0 2,0 3,0"
MAP4 = [_A, _B, _A, _B, _A, _B, "0,6 1,6 2,6 3,6 4,6 5,6 6,6 7,6 8,6 9,6"]

GRIDS = {"BGU0FDC": MAP1, "BGU2FDC": MAP2, "BGU3FDC": MAP3, "BGU4FDC": MAP4}


def grid(name):
    """The grid as rows of cells, each None or the tile (i, j)."""
    out = []
    for line in GRIDS[name]:
        row = []
        for tok in line.split():
            row.append(None if tok == "-" else tuple(int(v) for v in tok.split(",")))
        assert len(row) == 10
        out.append(row)
    return out


def tiles(name):
    """The tiles a grid uses, row by row, columns ascending."""
    used = {c for row in grid(name) for c in row if c}
    return sorted(used, key=lambda c: (c[1], c[0]))


def places(name, tile):
    """The grid cells (i, j) where tile stands."""
    return [(i, j) for j, row in enumerate(grid(name)) for i, c in enumerate(row) if c == tile]


def reaches(name, tile):
    """Whether tile may carry pixels into columns 32 to 34: the cell right of it is empty
    wherever it stands, so nothing drawn later covers them."""
    g = grid(name)
    return all(g[j][(i + 1) % 10] is None for i, j in places(name, tile))


def zorban_cells():
    cells = [(i, j) for j in range(6) for i in range(20) if (i, j) != (0, 0)]
    return cells + [(0, 6), (15, 6)]


def sets():
    """Every set in catalogue order: (name, cell w, cell h, pitch x, pitch y, H, palette,
    cells, name format)."""
    out = []
    for name in ("BGU0FDC", "BGU2FDC", "BGU3FDC", "BGU4FDC"):
        out.append((name, 32, 32, 36, 32, 32, name + "PAL", tiles(name), "X"))
    out.append(("SCOCHR1", 32, 32, 36, 32, 32, "SCOCHR1PAL",
                [(i, j) for j in range(6) for i in range(10)], "X"))
    out.append(("SCOCHR2", 32, 32, 36, 32, 32, "SCOCHR2PAL",
                [(i, j) for j in range(2) for i in range(10)], "X"))
    out.append(("ZORBAN", 16, 16, 16, 16, 16, "ZORBANPAL", zorban_cells(), "X"))
    out.append(("LEAF", 52, 37, 52, 37, 37, None, [(0, 0)], "x"))
    out.append(("CUR1", 9, 22, 9, 22, 22, "CUR1PAL", [(0, 0)], "x"))
    out.append(("CUR2", 12, 48, 12, 48, 48, "CUR2PAL", [(0, 0)], "x"))
    out.append(("DF", 16, 16, 16, 16, 16, "DFPAL", [(0, 0), (1, 0)], "x"))
    return out


# Content-size limits per set: (min w, max w, min h, max h), and fully opaque counts.
LIMITS = {
    "BGU0FDC": (15, 35, 15, 32), "BGU2FDC": (7, 35, 16, 32), "BGU3FDC": (8, 35, 7, 32),
    "BGU4FDC": (32, 32, 16, 32), "SCOCHR1": (15, 35, 10, 32), "SCOCHR2": (21, 35, 12, 25),
    "ZORBAN": (1, 16, 1, 16), "LEAF": (52, 52, 22, 22), "CUR1": (9, 9, 12, 12),
    "CUR2": (12, 12, 11, 11), "DF": (9, 12, 11, 12),
}
OPAQUE = {"BGU2FDC": 23, "BGU3FDC": 2, "BGU4FDC": 12}
