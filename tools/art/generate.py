#!/usr/bin/python3
"""Paints every sprite sheet, writes the palettes, the catalogue, the animation tables,
the desktop icons and the previews. Run from anywhere with Debian's python3 (python3-pil,
python3-numpy):
    /usr/bin/python3 tools/art/generate.py [--no-preview]"""
import json
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import check      # noqa: E402
import far        # noqa: E402
import front      # noqa: E402
import hero       # noqa: E402
import hills      # noqa: E402
import icon       # noqa: E402
import layout     # noqa: E402
import palette    # noqa: E402
import ruins      # noqa: E402
import scorpion   # noqa: E402
import sheets     # noqa: E402
import small      # noqa: E402
import tables     # noqa: E402


def paint_all():
    """{set name: {(col, row): picture}}"""
    out = {
        "BGU0FDC": front.tiles(), "BGU2FDC": hills.tiles(), "BGU3FDC": ruins.tiles(),
        "BGU4FDC": far.tiles(),
    }
    sco = scorpion.sprites()
    out["SCOCHR1"] = {(n % 10, n // 10): sco[n] for n in range(60)}
    out["SCOCHR2"] = {((n - 60) % 10, (n - 60) // 10): sco[n] for n in range(60, 80)}
    out["ZORBAN"] = {sheets.zorban_cell(n): pic for n, pic in hero.sprites().items()}
    out["LEAF"] = {(0, 0): small.leaf()}
    c1, c2 = small.cursors()
    out["CUR1"] = {(0, 0): c1}
    out["CUR2"] = {(0, 0): c2}
    d0, d1 = small.df()
    out["DF"] = {(0, 0): d0, (1, 0): d1}
    return out


def write_png(path, sheet, pal):
    im = Image.fromarray(sheet, "P")
    im.putpalette([c for rgb in pal for c in rgb])
    im.save(path, transparency=0, optimize=False)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def catalogue():
    sets = []
    for name, cw, ch, px, py, h, pal, cells, fmt in layout.sets():
        sets.append({
            "name": name, "cell": [cw, ch], "pitch": [px, py], "H": h, "palette": pal,
            "sprites": [{"name": f"{name}_{c}{fmt}{r}", "col": c, "row": r} for c, r in cells],
        })
    return {"sets": sets}


def main(preview=True):
    pals = palette.variants()
    painted = paint_all()
    built = {}
    problems = []
    report = []
    for set_entry in layout.sets():
        name = set_entry[0]
        sheet = sheets.assemble(name, painted[name])
        built[name] = sheet
        p, sizes, opaque = check.check_set(name, sheet)
        problems += p
        ws = [w for w, _ in sizes]
        hs = [h for _, h in sizes]
        report.append(f"{name}: {len(sizes)} sprites, content {min(ws)}..{max(ws)} x "
                      f"{min(hs)}..{max(hs)}, {opaque} fully opaque")
    hero_tables = hero.tables()
    walk = scorpion.walk()
    problems += check.check_hero_frames(hero_tables, hero.COUNTS)
    problems += check.check_scorpion_walk(walk, scorpion.FRAME0, scorpion.FRAME1)
    _, _, flip = hero.numbering()
    if flip[1] != 10 or flip[2] != 96 or flip[3] != 95 or flip[9] != 29:
        problems.append("ZorbanFlip misses a given pair")
    for line in report:
        print(line)
    if problems:
        print("\n".join(problems))
        sys.exit(1)

    sprite_dir = os.path.join(ROOT, "assets", "sprites")
    pal_dir = os.path.join(ROOT, "assets", "palettes")
    os.makedirs(sprite_dir, exist_ok=True)
    os.makedirs(pal_dir, exist_ok=True)
    for name, pal in pals.items():
        with open(os.path.join(pal_dir, name + ".pal"), "wb") as f:
            f.write(bytes(c for rgb in pal for c in rgb))
    for set_entry in layout.sets():
        name, pal = set_entry[0], set_entry[6]
        write_png(os.path.join(sprite_dir, name + ".png"), built[name],
                  pals[pal] if pal else pals["BGU0FDCPAL"])
    write(os.path.join(HERE, "catalogue.json"), json.dumps(catalogue(), indent=1) + "\n")
    src = os.path.join(ROOT, "src", "assets")
    write(os.path.join(src, "zorban_flip.inc"), tables.flip_table(flip))
    for name, frames in hero_tables.items():
        write(os.path.join(src, tables.snake(name) + ".inc"), tables.hero_table(frames))
    write(os.path.join(src, "scorpion_walk_left.inc"), tables.scorpion_table(walk))
    import preview as pv
    icon_dir = os.path.join(ROOT, "assets", "icons")
    os.makedirs(icon_dir, exist_ok=True)
    for size, picture in icon.icons(pv.Cells(built), hero_tables, walk, flip).items():
        picture.save(os.path.join(icon_dir, f"zorban_{size}.png"), optimize=True)
    if preview:
        pv.write_all(os.path.join(ROOT, "preview"), built, hero_tables, walk, flip)


if __name__ == "__main__":
    main("--no-preview" not in sys.argv)
