"""Checks the sheets against the catalogue: cells, content sizes, opaque counts."""
import numpy as np
import layout
import sheets


def bbox(pic):
    ys, xs = np.nonzero(pic)
    if not len(ys):
        return None
    return xs.max() - xs.min() + 1, ys.max() - ys.min() + 1, xs.min(), ys.min()


def check_set(name, sheet):
    set_entry = {s[0]: s for s in layout.sets()}[name]
    _, cw, ch, px, py, h, _, cells, fmt = set_entry
    problems = []
    lo_w, hi_w, lo_h, hi_h = layout.LIMITS[name]
    opaque = 0
    sizes = []
    if name in ("LEAF", "CUR1", "CUR2"):
        b = bbox(sheet)
        if b is None or b[2] or b[3]:
            problems.append(f"{name}: content not at the top-left: {b}")
        sizes.append(b[:2])
    else:
        rows = sheet.shape[0] // py
        cols = sheet.shape[1] // px
        for r in range(rows):
            for c in range(cols):
                cell = sheets.content(sheet, name, (c, r))
                present = (c, r) in cells
                if not present and cell.any():
                    problems.append(f"{name} cell {c},{r} not in the catalogue but painted")
                if present and not cell.any():
                    problems.append(f"{name} cell {c},{r} empty")
                if px > cw and cell[:, px - 1].any():
                    problems.append(f"{name} cell {c},{r}: last pitch column not empty")
                if present and cell.any():
                    b = bbox(cell)
                    sizes.append(b[:2])
                    if px > cw and (cell[:, :cw] != 0).all():
                        opaque += 1
    for w, hh in sizes:
        if not (lo_w <= w <= hi_w and lo_h <= hh <= hi_h):
            problems.append(f"{name}: content {w}x{hh} outside {lo_w}..{hi_w} x {lo_h}..{hi_h}")
    if name in layout.OPAQUE and opaque != layout.OPAQUE[name]:
        problems.append(f"{name}: {opaque} fully opaque, want {layout.OPAQUE[name]}")
    return problems, sizes, opaque


def check_hero_frames(tables, counts):
    problems = []
    for name, frames in tables.items():
        if len(frames) != counts[name]:
            problems.append(f"{name}: {len(frames)} frames, want {counts[name]}")
        for f, fr in enumerate(frames):
            if len(fr) != 8:
                problems.append(f"{name} frame {f}: {len(fr)} elements")
            for x, y, s in fr:
                if not all(isinstance(v, int) for v in (x, y, s)):
                    problems.append(f"{name} frame {f}: non-integer {x, y, s}")
                elif s and not (14 <= x <= 53 and 22 <= y <= 71):
                    problems.append(f"{name} frame {f}: ({x}, {y}, {s}) out of range")
                elif not 0 <= s <= 120:
                    problems.append(f"{name} frame {f}: sprite {s}")
    return problems


def check_scorpion_walk(frames, frame0, frame1):
    problems = []
    if len(frames) != 31:
        problems.append(f"ScorpionWalkLeft: {len(frames)} frames")
    if frames[0] != frame0 or frames[1] != frame1:
        problems.append("ScorpionWalkLeft: frames 0 and 1 differ from the given ones")
    kinds = [{19, 20, 21, 13, 14, 15, 16, 18}, {6}, {6}, {2}, {3}, {4}, {0}, {7, 8, 9}, {5}, {5},
             {17, 22, 23, 24}]
    for f, fr in enumerate(frames):
        if len(fr) != 11:
            problems.append(f"scorpion frame {f}: {len(fr)} elements")
            continue
        for k, (x, y, p) in enumerate(fr):
            if not (0 <= x <= 120 and 16 <= y <= 134) or p not in kinds[k]:
                problems.append(f"scorpion frame {f} element {k}: {(x, y, p)}")
    return problems
