"""The scene palette, planned as ramps of shades per material (dark to light)."""

# Each ramp: name, list of RGB hex shades from dark to light. Shadows lean cool,
# lights lean warm. Ramps are laid out in index order starting at 1.
RAMPS = [
    ("ink", ["100c18", "1c1626", "2c2636", "484050", "6c6474", "9890a0", "c8c0c8", "f8f4ec"]),
    ("sky", ["5c6c98", "7484ac", "8c9cbc", "a4b4cc", "bcc8d8", "d0d8e0", "e4e4e4", "f4efe4"]),
    ("cloudwarm", ["9c94b4", "b4a8c0", "ccbcc8", "e0d0cc", "f0e0d0", "f8ecdc"]),
    ("hill", ["3c5468", "486474", "567480", "64848c", "749498", "88a4a4", "a0b4b0", "b8c4bc"]),
    ("forest", ["1c2c24", "24382c", "2c4634", "38563c", "466844", "587a4c", "6c8c54", "84a060"]),
    ("wood", ["281a18", "3c2820", "54382a", "6c4a34", "866040", "a07a54"]),
    ("stone", ["2c2830", "403a40", "58504e", "726858", "8c8068", "a89a7c", "c4b494", "dcccac"]),
    ("moss", ["203020", "2c4428", "3c5a30", "547238", "6c8c44", "88a450"]),
    ("earth", ["20140f", "342016", "4a2e1c", "623e24", "7c5030", "96663e"]),
    ("grass", ["1c3418", "2a4a1c", "3c6220", "547c28", "709834", "90b440", "b0cc5c"]),
    ("leaf", ["1c4c2c", "2a6432", "3c7e38", "56983c", "74b444", "98cc54", "c0e070", "e4f4a0"]),
    ("skin", ["4c2820", "723c2c", "98583c", "bc7850", "d89868", "f0bc8c"]),
    ("hair", ["18100c", "2c1c14", "44281a", "603820", "7c4c28"]),
    ("tunic", ["3c1014", "5c1818", "80241c", "a43424", "c44c2c", "e07038"]),
    ("cloth", ["141828", "202840", "2c3858", "3c4c70", "54688c", "7088a8"]),
    ("leather", ["24140c", "3a2214", "54341c", "704828", "8c6034", "ac7c44"]),
    ("metal", ["34343c", "50545c", "70787c", "98a0a0", "c0c8c4", "ecf0e8"]),
    ("chitin", ["100810", "1c0e18", "2c1420", "401c28", "582630", "743438", "964a40", "bc6c4c"]),
    ("sting", ["5c1c10", "94300c", "c8500c", "ec7c14", "fcb030", "fce070"]),
    ("eye", ["601010", "a01818", "e03020", "ff7050"]),
    ("front", ["080c0c", "0e1814", "14221a", "1c2e22", "263c2a", "324a30"]),
    ("frontlit", ["3c5434", "50683c", "688044"]),
    ("bronze", ["1c1410", "302218", "4a3420", "664828", "846030", "a47c3c", "c49c54", "e0c078"]),
    ("gold", ["6c4410", "a06c18", "d09c28", "f0c844", "fce888"]),
]


# The editor's overlay colours sit at the indices the program draws them with: object boxes
# (9), the selected object's limit rectangle (10) and its second rectangle (140). They are
# bright so the outlines read over every layer; no ramp uses them.
EDITOR = {9: "40f0f0", 10: "fcf040", 140: "f050f0"}


def _rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def build():
    """Returns (palette as a list of 256 RGB tuples, {ramp: [indices]})."""
    colours = [(0, 0, 0)]
    ramps = {}

    def take_reserved():
        while len(colours) in EDITOR:
            colours.append(_rgb(EDITOR[len(colours)]))

    for name, shades in RAMPS:
        ramps[name] = []
        for h in shades:
            take_reserved()
            ramps[name].append(len(colours))
            colours.append(_rgb(h))
    assert len(colours) <= 256, len(colours)
    # Spare entries: a neutral grey ramp so the table is fully defined.
    global SPARE_START
    SPARE_START = len(colours)
    while len(colours) < 256:
        g = 8 + (len(colours) * 7) % 240
        colours.append((g, g, g))
    return colours, ramps


SPARE_START = 0
PALETTE, R = build()


def idx(ramp, shade):
    """Index of shade `shade` (0 = darkest) in ramp `ramp`, clamped to the ramp."""
    r = R[ramp]
    return r[max(0, min(len(r) - 1, shade))]


def variants():
    """The palettes of every set, as {name: list of 256 RGB}; see the equalities."""
    base = list(PALETTE)
    pals = {"BGU0FDCPAL": base}
    keyed = list(base)
    keyed[0] = (8, 0, 8)
    pals["BGU2FDCPAL"] = keyed
    pals["BGU3FDCPAL"] = list(keyed)
    far = list(base)
    far[0] = (0, 0, 8)
    spare = range(SPARE_START, 256)
    for i, j in zip(spare, reversed(spare)):
        far[i] = base[j]
    pals["BGU4FDCPAL"] = far
    sco = _shifted(base, ["skin", "hair", "tunic", "eye"], 1)
    pals["SCOCHR1PAL"] = sco
    pals["SCOCHR2PAL"] = list(sco)
    pals["ZORBANPAL"] = _shifted(base, ["skin", "hair", "tunic", "cloth", "leather", "metal"], 1)
    cur = _shifted(base, ["forest", "grass", "leaf", "stone"], -1)
    pals["DFPAL"] = cur
    pals["CUR1PAL"] = list(cur)
    pals["CUR2PAL"] = list(cur)
    return pals


def _shifted(base, ramps, step):
    """Another ordering of similar colours: the named ramps rotated by `step` shades."""
    out = list(base)
    for name in ramps:
        r = R[name]
        for k, i in enumerate(r):
            out[i] = base[r[(k + step) % len(r)]]
    return out
