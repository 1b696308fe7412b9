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


# ---- parts, each painted at its element's frame-0 position ----

def body(v):
    cv = _canvas()
    ph = v / len(BODY_VARIANTS)
    m = np.zeros((CH, CW), bool)
    # far upper legs (bottom strip, y 112..136) reaching the far knees, and two far
    # leg roots front and back
    t = (v + 0.5) * 30 / len(BODY_VARIANTS)
    for base, knee in (((60, 116), _knee(t, 7, 42)), ((92, 116), _knee(t, 22, 74)),
                       ((44, 116), (36 - 3 * math.sin(2 * math.pi * ph), 133)),
                       ((118, 116), (126 + 3 * math.sin(2 * math.pi * ph), 133))):
        m |= _seg(cv, base, knee, 3.2, 2.6, DARK)
    _ink(cv, m)
    n = np.zeros((CH, CW), bool)
    for base, knee in (((74, 118), _knee(t, 26, 28)), ((104, 118), _knee(t, 11, 86))):
        n |= _seg(cv, base, knee, 3.8, 2.8, CHITIN, 0.1)
    _ink(cv, n)
    m |= n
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
    return cv, [(32, 80)]


def _knee(t, p0, x0):
    """Where the lower leg with walk phase p0 and reach x0 has its knee at time t."""
    x, y = _leg_track(t, p0, x0)
    return (x + 26, min(133, y + 1))


def lower_leg(far):
    cv = np.zeros((32, 35), np.uint8)
    ramp = DARK if far else CHITIN
    pts = [(26, 1), (21, 8), (13, 19), (8, 26), (6, 31)]
    m = np.zeros((32, 35), bool)
    for a, b, r in zip(pts, pts[1:], (3.6, 3.1, 2.4, 1.5)):
        for t in np.linspace(0, 1, 12):
            x = a[0] + (b[0] - a[0]) * t
            y = a[1] + (b[1] - a[1]) * t
            m |= draw.ellipse_mask(35, 32, x, y, r, r)
    ys, xs = np.mgrid[0:32, 0:35]
    lv = np.clip(0.7 - (xs - 9) / 20.0 - ys / 60.0, 0, 1)
    cv[m] = draw.quantise(lv, ramp)[m]
    cv[draw.edge_of(m)] = INK
    for jx, jy in pts[1:3]:
        cv[int(jy), int(jx) - 1:int(jx) + 2] = INK
    cv[:, 32:] = 0
    return cv


TAIL = [(124, 98), (134, 80), (136, 62), (128, 50), (112, 52), (96, 56), (82, 60), (72, 64)]


def tail_piece(k):
    """Tail segment k (0: e3, 1: e4, 2: e5) in frame coordinates."""
    cv = _canvas()
    m = np.zeros((CH, CW), bool)
    pts = TAIL[0:3] if k == 0 else TAIL[k + 1:k + 3]
    for a, b in zip(pts, pts[1:]):
        m |= _seg(cv, a, b, 7.5 - k * 0.6, 7.0 - k * 0.6, CHITIN, 0.1)
    _ink(cv, m)
    # segment joints
    for a in pts[1:]:
        ring = draw.ellipse_mask(CW, CH, a[0], a[1], 7.2 - k * 0.6, 7.2 - k * 0.6)
        cv[draw.edge_of(ring) & m & (np.mgrid[0:CH, 0:CW][1] < a[0] + 2)] = idx("chitin", 1)
    return cv


def tail_tip():
    cv = _canvas()
    m = np.zeros((CH, CW), bool)
    for a, b, r in ((TAIL[4], TAIL[5], 5.5), (TAIL[5], TAIL[6], 5.0), (TAIL[6], TAIL[7], 4.5)):
        m |= _seg(cv, a, b, r, r - 0.5, CHITIN, 0.1)
    _ink(cv, m)
    # the sting: a bright bulb and a curved barb pointing down and forward
    s = _blob(cv, 68, 67, 6, 5, [idx("sting", k) for k in range(1, 6)], 0.1)
    barb = draw.line_mask(CW, CH, [(64, 70), (61, 73), (61, 76)], 2)
    cv[barb] = idx("sting", 5)
    _ink(cv, s)
    return cv


def head(v):
    """Head and claws (top strip) and the front legs for variant v (bottom strip)."""
    cv = _canvas()
    ph = v / len(FRONT_VARIANTS)
    # front legs in the bottom strip (y 126..157): near pair
    m = np.zeros((CH, CW), bool)
    for k, x0 in enumerate((30, 60)):
        sw = 5 * math.sin(2 * math.pi * ph + k * math.pi)
        knee = (x0 - 6 + sw, 126)
        tip = (x0 - 22 + sw * 1.6, 156)
        m |= _seg(cv, (x0, 116), knee, 3.0, 2.6, CHITIN)
        m |= _seg(cv, knee, tip, 2.6, 1.4, CHITIN)
    _ink(cv, m)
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
    c = _seg(cv, (70, 122), (84, 137), 3.5, 3.0, CHITIN)
    c |= _blob(cv, 80, 128, 12, 4, DARK)
    _ink(cv, r | c)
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
    cv = _canvas()
    m = _seg(cv, (100, 104), (122, 122), 4.0, 3.0, CHITIN)
    m |= _seg(cv, (92, 108), (70, 128), 4.0, 3.0, CHITIN)
    _ink(cv, m)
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

def _leg_track(t, p0, x0):
    """Position of a lower leg at frame t: stance (moving back 2 a frame, on the ground)
    then swing (forward, lifted)."""
    p = (t + p0) % 30
    if p < 15:
        return x0 + 2 * p, 134
    s = p - 15
    return x0 + 30 - 2 * s, 134 - round(11 * math.sin(math.pi * (s + 1) / 16))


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
        e1 = _leg_track(t, 7, 42)
        e2 = _leg_track(t, 22, 74)
        e8 = _leg_track(t, 26, 28)
        e9 = _leg_track(t, 11, 86)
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
