"""SCOCHR1 / SCOCHR2: the giant scorpion, painted in frame coordinates and cut into the
32 x 32 cells that the composite pictures place, and its walk table."""
import math
import numpy as np
import draw
from palette import idx

CW, CH = 200, 200          # frame canvas
INK = idx("chitin", 0)

# composite pictures: number -> placements (x, y, sprite)
PICTURES = {
    0: [(0, 0, 0), (32, 0, 1)], 1: [(0, 0, 69), (32, 0, 1)], 2: [(0, 0, 2)], 3: [(0, 0, 3)],
    4: [(0, 0, 4)], 5: [(0, 0, 5)], 6: [(0, 0, 6)],
    7: [(0, 0, 29), (30, 12, 9), (2, 18, 7)], 8: [(0, 0, 39), (30, 12, 9), (2, 18, 7)],
    9: [(0, 0, 49), (30, 12, 9), (2, 18, 7)], 10: [(0, 0, 59), (30, 12, 9), (2, 18, 7)],
    11: [(0, 0, 69), (32, 0, 1)] + [(42, 197, 0)] * 11, 12: [(0, 0, 79), (32, 0, 1)],
    13: [(0, 0, 20), (32, 0, 21), (64, 0, 22), (2, 32, 30), (30, 32, 31), (62, 32, 32)],
    14: [(0, 0, 23), (32, 0, 24), (64, 0, 25), (0, 32, 33), (32, 32, 34), (64, 32, 35)],
    15: [(0, 0, 26), (32, 0, 27), (64, 0, 28), (2, 32, 36), (32, 32, 37), (64, 32, 38)],
    16: [(0, 0, 40), (32, 0, 41), (64, 0, 42), (0, 32, 50), (32, 32, 51), (64, 32, 52)],
    17: [(0, 0, 43), (32, 0, 44), (64, 0, 45), (0, 32, 53), (32, 32, 54), (64, 32, 55)],
    18: [(0, 0, 46), (32, 0, 47), (64, 0, 48), (0, 32, 56), (32, 32, 57), (64, 32, 58)],
    19: [(0, 0, 60), (32, 0, 61), (64, 0, 62), (0, 32, 70), (32, 32, 71), (64, 32, 72)],
    20: [(0, 0, 63), (32, 0, 64), (64, 0, 65), (0, 32, 73), (32, 32, 74), (64, 32, 75)],
    21: [(0, 0, 66), (32, 0, 67), (64, 0, 68), (2, 32, 73), (34, 32, 74), (66, 32, 75)],
    22: [(0, 0, 43), (32, 0, 44), (64, 0, 45), (0, 32, 16), (32, 32, 17), (64, 32, 18)],
    23: [(0, 0, 43), (32, 0, 44), (64, 0, 45), (0, 32, 13), (32, 32, 14), (64, 32, 15)],
    24: [(0, 0, 43), (32, 0, 44), (64, 0, 45), (0, 32, 10), (32, 32, 11), (64, 32, 12)],
}

FRAME0 = [(32, 80, 19), (56, 134, 6), (90, 128, 6), (116, 70, 2), (116, 48, 3), (96, 40, 4),
          (60, 46, 0), (66, 80, 7), (36, 126, 5), (108, 134, 5), (0, 94, 17)]
FRAME1 = [(34, 78, 19), (58, 134, 6), (88, 128, 6), (116, 72, 2), (116, 50, 3), (96, 40, 4),
          (60, 44, 0), (66, 82, 7), (34, 128, 5), (110, 134, 5), (0, 98, 17)]

BODY_VARIANTS = [19, 20, 21, 13, 14, 15, 16, 18]    # element 0, by walk phase
FRONT_VARIANTS = [17, 22, 23, 24]                   # element 10
SIDE_VARIANTS = [7, 8, 9]                           # element 7

CHITIN = [idx("chitin", k) for k in range(1, 8)]
DARK = [idx("chitin", k) for k in range(0, 5)]


def _canvas():
    return np.zeros((CH, CW), np.uint8)


def _blob(cv, cx, cy, rx, ry, ramp, lit=0.0):
    m = draw.ellipse_mask(CW, CH, cx, cy, rx, ry)
    ys, xs = np.mgrid[0:CH, 0:CW]
    lv = np.clip(0.6 + lit - (xs - cx) / (rx * 2.2) - (ys - cy) / (ry * 1.6), 0, 1)
    cv[m] = draw.quantise(lv, ramp, dither=0.4)[m]
    return m


def _seg(cv, a, b, r0, r1, ramp, lit=0.0):
    n = max(2, int(math.hypot(b[0] - a[0], b[1] - a[1])))
    m = np.zeros((CH, CW), bool)
    for k in range(n + 1):
        t = k / n
        x = a[0] + (b[0] - a[0]) * t
        y = a[1] + (b[1] - a[1]) * t
        r = r0 + (r1 - r0) * t
        m |= draw.ellipse_mask(CW, CH, x, y, r, r)
    ys, xs = np.mgrid[0:CH, 0:CW]
    lv = np.clip(0.55 + lit - (xs - a[0]) / 60.0 - (ys - a[1]) / 40.0, 0, 1)
    cv[m] = draw.quantise(lv, ramp, dither=0.4)[m]
    return m


def _ink(cv, m):
    cv[draw.edge_of(m)] = INK


LIGHT = (-0.55, -0.83)      # towards the light, upper left


def _bend(a, b, bow, n=12):
    """Points of a curve from a to b bowed sideways by bow pixels (positive: to the left
    of the direction a to b)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = max(1e-6, math.hypot(dx, dy))
    cx, cy = (a[0] + b[0]) / 2 + dy / ln * bow, (a[1] + b[1]) / 2 - dx / ln * bow
    out = []
    for k in range(n + 1):
        t = k / n
        out.append(((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * cx + t * t * b[0],
                    (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * cy + t * t * b[1]))
    return out


def _limb(cv, segments, ramp):
    """A jointed, tapering limb: segments are (points along it, radius at start, radius at
    end), root first. Each segment is a rounded tube lit from the upper left, swelling a
    little between its joints; the joints are dark rings and the whole limb is outlined.
    Returns the limb's mask."""
    h, w = cv.shape
    ys, xs = np.mgrid[0:h, 0:w]
    best = np.full((h, w), np.inf)
    light = np.zeros((h, w))
    rings = np.zeros((h, w), bool)
    for n, (pts, r0, r1) in enumerate(segments):
        dense = []
        for a, b in zip(pts, pts[1:]):
            steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) * 2))
            dense += [(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
                      for k in range(steps)]
        dense.append(pts[-1])
        for k, (x, y) in enumerate(dense):
            t = k / max(1, len(dense) - 1)
            r = r0 + (r1 - r0) * t
            ox, oy = xs - x, ys - y
            d = np.hypot(ox, oy) / r
            take = (d <= 1.0) & (d < best)
            lv = 0.42 + 0.5 * (ox * LIGHT[0] + oy * LIGHT[1]) / r + 0.16 * math.sin(math.pi * t)
            light = np.where(take, lv, light)
            best = np.where(take, d, best)
        if n:
            # the joint: a knob a little wider than both parts, a dark ring on its shaded
            # side just below the knob's middle
            (x, y), (x2, y2) = pts[0], pts[1]
            rk = max(r0, segments[n - 1][2]) * 1.15
            ox, oy = xs - x, ys - y
            d = np.hypot(ox, oy) / rk
            take = (d <= 1.0) & (d < best)
            light = np.where(take, 0.5 + 0.45 * (ox * LIGHT[0] + oy * LIGHT[1]) / rk, light)
            best = np.where(take, d, best)
            ln = max(1e-6, math.hypot(x2 - x, y2 - y))
            along = (ox * (x2 - x) + oy * (y2 - y)) / ln
            rings |= (np.abs(along - rk * 0.7) < 0.6) & (np.hypot(ox, oy) <= rk + 0.5) & \
                (ox * LIGHT[0] + oy * LIGHT[1] < rk * 0.3)
    m = best <= 1.0
    cv[m] = draw.quantise(np.clip(light, 0, 1), ramp)[m]
    cv[rings & m] = ramp[0]
    _ink(cv, m)
    return m


# ---- parts, each painted at its element's frame-0 position ----

# The four legs whose lower parts are sprites of their own (elements 1, 2, 8 and 9): walk
# phase, reach, lift of the swing, root of the thigh under the body, far side or near.
LEGS = {
    1: (7, 42, 6, (76, 115), True), 2: (22, 74, 6, (106, 115), True),
    8: (26, 28, 11, (64, 117), False), 9: (13, 82, 11, (114, 117), False),
}
KNEE = (17, 3)              # the knee in a lower leg's cell
THIGH = 22                  # a thigh's length along its curve
KNEE_LOWEST = 133           # lowest thigh end the body's bottom cells hold; the knee covers it


def _variant_times(v):
    return [t for t in range(30) if t * len(BODY_VARIANTS) // 30 == v]


def _knee(v, e):
    """Where leg e has its knee, on average, in the frames that show body variant v."""
    p0, x0, lift = LEGS[e][:3]
    pos = [_leg_track(t, p0, x0, lift) for t in _variant_times(v)]
    x = sum(x for x, _ in pos) / len(pos) + KNEE[0]
    y = sum(y for _, y in pos) / len(pos) + KNEE[1]
    return x, min(y, KNEE_LOWEST)


def _thigh(cv, root, knee, ramp, r0, r1):
    """A thigh from its root to the knee, bowed upwards so its curve keeps about the same
    length however near the knee comes; a thick joint at the root."""
    chord = math.hypot(knee[0] - root[0], knee[1] - root[1])
    bow = math.sqrt(max(0.0, (THIGH - chord) * chord * 3 / 8))
    if knee[0] < root[0]:
        bow = -bow
    trochanter = (root[0] + (knee[0] - root[0]) * 0.2, root[1] + (knee[1] - root[1]) * 0.2)
    return _limb(cv, [([root, trochanter], r0 + 0.6, r0), (_bend(trochanter, knee, bow * 0.8), r0, r1)],
                 ramp)


def body(v):
    cv = _canvas()
    ph = v / len(BODY_VARIANTS)
    m = np.zeros((CH, CW), bool)
    # the far legs' thighs, and the far hind leg tucked behind them
    for e in (2, 1):
        m |= _thigh(cv, LEGS[e][3], _knee(v, e), DARK, 3.3, 2.7)
    sw = 2 * math.sin(2 * math.pi * ph)
    m |= _limb(cv, [([(120, 114), (127 + sw, 122)], 2.8, 2.4),
                    ([(127 + sw, 122), (124 + sw, 130)], 2.2, 1.6),
                    ([(124 + sw, 130), (121 + sw, 135)], 1.3, 0.7)], DARK)
    # belly plates under the body
    for x in range(38, 126, 11):
        m |= _blob(cv, x, 116, 7, 4, DARK, 0.0)
    _ink(cv, m)
    # abdomen plates from the rear forward, then the carapace
    b = np.zeros((CH, CW), bool)
    breathe = math.sin(2 * math.pi * ph) * 0.8
    for k, x in enumerate(range(118, 70, -10)):
        b |= _blob(cv, x, 96 + abs(k - 2) * 0.5, 8 + breathe * 0.3, 10.5 - k * 0.2, CHITIN, 0.1)
        cv[draw.edge_of(draw.ellipse_mask(CW, CH, x, 96, 8, 11))] = idx("chitin", 1)
    b |= _blob(cv, 54, 96, 20, 10.5, CHITIN, 0.15)
    _ink(cv, b)
    cv[88, 48:58] = idx("chitin", 7)
    # the near legs' thighs, over the belly
    for e in (9, 8):
        _thigh(cv, LEGS[e][3], _knee(v, e), CHITIN, 4.0, 3.2)
    return cv, [(32, 80)]


def lower_leg(far):
    """Knee, shin, the thinner foot segments and the claw; the same picture in every frame."""
    cv = np.zeros((32, 35), np.uint8)
    k = 0.85 if far else 1.0
    kx, ky = KNEE
    _limb(cv, [([(kx + 1, ky - 1), (kx, ky)], 3.9 * k, 3.9 * k),
               ([(kx, ky), (kx - 2, 9), (kx - 6, 17)], 3.6 * k, 2.8 * k),
               ([(kx - 6, 17), (kx - 10, 25)], 2.3 * k, 1.7 * k),
               ([(kx - 10, 25), (kx - 13, 29.5), (kx - 15, 31)], 1.4, 0.7)],
          DARK if far else CHITIN)
    for y in (7, 12):                       # bristles on the shin's back edge
        x = int(np.nonzero(cv[y])[0].max()) + 1
        cv[y, x] = INK
    cv[:, 32:] = 0
    return cv


# The tail's beads, base to sting, by the element that carries them (e3, e4, e5 and the
# tip picture): each piece fits inside its cells and overlaps the next, drawn over it.
TAIL = [
    [((124, 94), 6.8), ((130, 84), 7.0), ((134, 77), 6.8)],
    [((135, 72), 6.6), ((136, 63), 6.4), ((131, 55), 6.0)],
    [((124, 53), 6.0), ((112, 52), 5.6), ((101, 56), 5.3)],
    [((103, 55), 5.3), ((90, 58), 5.0), ((78, 62), 4.6), ((72, 64), 4.3)],
]


def _tail(cv, k):
    beads = TAIL[k]
    return _limb(cv, [([a, b], ra, rb) for (a, ra), (b, rb) in zip(beads, beads[1:])], CHITIN)


def tail_piece(k):
    """Tail piece k (0: e3, 1: e4, 2: e5) in frame coordinates."""
    cv = _canvas()
    _tail(cv, k)
    return cv


def tail_tip():
    cv = _canvas()
    _tail(cv, 3)
    # the sting: a bright bulb and a curved barb pointing down and forward
    s = _blob(cv, 68, 67, 6, 5, [idx("sting", k) for k in range(1, 6)], 0.1)
    barb = draw.line_mask(CW, CH, [(64, 70), (61, 73), (61, 76)], 2)
    cv[barb] = idx("sting", 5)
    _ink(cv, s)
    return cv


# The front legs' feet by head variant: planted ahead, planted back, lifted, swinging on.
FRONT_NEAR = [(16, 157), (13, 151), (2, 152), (3, 157)]
FRONT_FAR = [(22, 150), (19, 155), (33, 155), (36, 149)]


def _raised_knee(root, foot, a, b, lowest=132):
    """The knee of a two-part leg from root to foot (parts a and b long), bent upwards but
    no higher than the row lowest."""
    dx, dy = foot[0] - root[0], foot[1] - root[1]
    d = min(a + b - 0.5, max(abs(a - b) + 0.5, math.hypot(dx, dy)))
    ang = math.atan2(dy, dx)
    bend = math.acos((a * a + d * d - b * b) / (2 * a * d))
    knees = [(root[0] + a * math.cos(ang + s * bend), root[1] + a * math.sin(ang + s * bend))
             for s in (-1, 1)]
    x, y = min(knees, key=lambda p: p[1])
    return x, max(y, lowest)


def head(v):
    """Head and claws (top strip) and the front legs for variant v (bottom strip)."""
    cv = _canvas()
    # the front pair, far leg then near leg: hips fixed above the strip boundary (y 126),
    # since every variant shares the top strip, and the rest by variant in the bottom strip
    for root, hip, poses, lengths, ramp, k in (
            ((70, 119), (63, 128), FRONT_FAR, (20, 26), DARK, 0.85),
            ((44, 116), (41, 128), FRONT_NEAR, (18, 24), CHITIN, 1.0)):
        foot = poses[v]
        ankle = (foot[0] + 3, foot[1] - 7)
        knee = _raised_knee(hip, ankle, *lengths)
        _limb(cv, [([root, hip], 4.2 * k, 3.8 * k), ([hip, knee], 3.6 * k, 3.0 * k),
                   ([knee, ankle], 2.8 * k, 2.0 * k), ([ankle, foot], 1.5, 0.7)], ramp)
    # claw arms and pincers
    for dy, ramp in ((4, DARK), (0, CHITIN)):
        arm = _seg(cv, (40, 108 + dy), (22, 104 + dy), 4.0, 3.5, ramp, 0.1)
        hand = _blob(cv, 17, 104 + dy, 11, 7, ramp, 0.2)
        jaw = draw.poly_mask(CW, CH, [(10, 98 + dy), (0, 95 + dy), (2, 99 + dy), (8, 102 + dy)])
        jaw |= draw.poly_mask(CW, CH, [(9, 106 + dy), (1, 108 + dy), (8, 110 + dy)])
        cv[jaw] = ramp[2]
        _ink(cv, arm | hand | jaw)
    # first body ring behind the head and the leg roots under it
    r = _blob(cv, 78, 112, 17, 10, CHITIN, 0.1)
    r |= _blob(cv, 80, 125, 12, 5, DARK)
    _ink(cv, r)
    for x in range(71, 90, 2):              # the comb under the first ring
        cv[129:133 + (x // 2) % 2 * 3, x] = INK
    # head
    h = _blob(cv, 40, 108, 12, 9, CHITIN, 0.2)
    _ink(cv, h)
    cv[104, 32:34] = idx("eye", 3)
    cv[105, 33] = idx("eye", 1)
    return cv


def side(v):
    """Near-side leg roots: the plate (first sprite) varies, the two joints are fixed."""
    cv = _canvas()
    ph = v / len(SIDE_VARIANTS)
    m = _blob(cv, 81, 99, 14 + v, 8, CHITIN, 0.2 + 0.1 * math.sin(2 * math.pi * ph))
    _ink(cv, m)
    return cv


def joints():
    """The near legs' hips, from under the side plate to the thighs' roots."""
    cv = _canvas()
    _limb(cv, [([(98, 103), (113, 115)], 4.2, 3.6)], CHITIN)
    _limb(cv, [([(84, 104), (74, 113), (70, 116)], 4.2, 3.6)], CHITIN)
    return cv


def spare(k):
    cv = np.zeros((32, 35), np.uint8)
    m = draw.ellipse_mask(35, 32, 16, 16, 11 + k % 4, 7 + k % 3)
    cv[m] = idx("chitin", 3 + k % 3)
    cv[draw.edge_of(m)] = INK
    cv[:, 32:] = 0
    return cv


# ---- cutting ----

def _cut(cv, x, y, w=35):
    out = np.zeros((32, 35), np.uint8)
    block = cv[y:y + 32, x:x + w]
    out[:block.shape[0], :block.shape[1]] = block
    return out


def _cut_picture(cv, pic, ox, oy, out):
    """Cuts picture pic, drawn with origin (ox, oy) in cv, into its sprites; a pixel
    covered by several placements goes to the later one."""
    place = PICTURES[pic]
    owner = np.full(cv.shape, -1)
    for k, (px, py, s) in enumerate(place):
        owner[oy + py:oy + py + 32, ox + px:ox + px + 35] = k
    for k, (px, py, s) in enumerate(place):
        sub = np.where(owner == k, cv, 0)
        out[s] = _cut(sub, ox + px, oy + py)


def sprites():
    """{sprite number 0..79: 32 x 35 cell (columns 32..34 overflow)}."""
    out = {}
    for v, pic in enumerate(BODY_VARIANTS):
        cv, _ = body(v)
        _cut_picture(cv, pic, 32, 80, out)
    for v, pic in enumerate(FRONT_VARIANTS):
        _cut_picture(head(v), pic, 0, 94, out)
    out[5] = lower_leg(False)
    out[6] = lower_leg(True)
    out[2] = _cut(tail_piece(0), 116, 70)
    out[3] = _cut(tail_piece(1), 116, 48)
    out[4] = _cut(tail_piece(2), 96, 40)
    _cut_picture(tail_tip(), 0, 60, 46, out)
    j = joints()
    out[9] = _cut(j, 96, 92)
    out[7] = _cut(j, 68, 98)
    for v, pic in enumerate(SIDE_VARIANTS):
        out[PICTURES[pic][0][2]] = _cut(side(v), 66, 80)
    for k, s in enumerate(sorted(set(range(80)) - set(out))):
        out[s] = spare(k)
    return out


# ---- the walk ----

def _leg_track(t, p0, x0, lift):
    """Position of a lower leg at frame t: stance (moving back 2 a frame, on the ground)
    then swing (forward, lifted by up to lift)."""
    p = (t + p0) % 30
    if p < 15:
        return x0 + 2 * p, 134
    s = p - 15
    return x0 + 30 - 2 * s, 134 - round(lift * math.sin(math.pi * (s + 1) / 16))


def walk():
    frames = []
    for t in range(31):
        if t in (0, 30):
            frames.append(list(FRAME0))
            continue
        if t == 1:
            frames.append(list(FRAME1))
            continue
        c = 2 * math.pi * t / 30
        bx = 33 - round(math.cos(2 * c) * 1)
        by = 79 + round(math.cos(2 * c + 0.8) * 1.5)
        e1, e2, e8, e9 = (_leg_track(t, *LEGS[e][:3]) for e in (1, 2, 8, 9))
        sway = round(2 * math.sin(c))
        fr = [(bx, by, BODY_VARIANTS[(t * len(BODY_VARIANTS) // 30) % len(BODY_VARIANTS)]),
              (e1[0], e1[1], 6), (e2[0], e2[1], 6),
              (116, 71 + sway, 2), (116, 49 + sway, 3), (96, 40 + round(sway / 2), 4),
              (60, 45 - sway, 0),
              (66, 81 + round(math.sin(2 * c)), SIDE_VARIANTS[(t * 3 // 30) % 3]),
              (e8[0], e8[1], 5), (e9[0], e9[1], 5),
              (0, 96 + round(2 * math.sin(2 * c)), FRONT_VARIANTS[(t * 4 // 30) % 4])]
        frames.append(fr)
    return frames
