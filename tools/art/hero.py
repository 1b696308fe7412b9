"""ZORBAN: the hero, painted as 16 x 16 body parts facing left, and his frame tables.

A pose is built from a skeleton (hip, thigh and shin angles, arm swing, bob); each limb
picks the painted part nearest its angle and is placed so the joints meet."""
import math
import numpy as np
import draw
from palette import idx

S = 16
INK = idx("ink", 0)


# ---------------------------------------------------------------- painting parts

def _capsule(w, h, a, b, ra, rb):
    """Mask of a tapered capsule from a (radius ra) to b (radius rb), and its side value
    (-1 at the left/top edge, +1 at the right/bottom) for shading."""
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    ax, ay = a
    bx, by = b
    vx, vy = bx - ax, by - ay
    ln2 = vx * vx + vy * vy or 1.0
    t = np.clip(((xs - ax) * vx + (ys - ay) * vy) / ln2, 0, 1)
    px, py = ax + t * vx, ay + t * vy
    r = ra + (rb - ra) * t
    d = np.hypot(xs - px, ys - py)
    m = d <= r + 0.15
    ln = math.sqrt(ln2)
    nx, ny = -vy / ln, vx / ln          # normal pointing left of the axis direction
    side = ((xs - px) * nx + (ys - py) * ny) / np.maximum(r, 0.5)
    return m, side


def _shade(cv, m, side, ramp, bias=0.0):
    """Paints mask m with ramp, lit from the upper left (side toward -x is lit)."""
    light = np.clip(0.55 + bias - side * 0.45, 0, 1)
    tone = draw.quantise(light, ramp)
    cv[m] = tone[m]


def _finish(cv):
    draw.outline(cv, INK)
    return cv


def _limb(a, b, ra, rb, ramp, cv=None, bias=0.0):
    cv = draw.canvas(S, S) if cv is None else cv
    m, side = _capsule(S, S, a, b, ra, rb)
    # side sign: lit side is the one facing left
    if b[1] - a[1] < 0:
        side = -side
    _shade(cv, m, -side if (b[1] >= a[1]) else side, ramp, bias)
    return cv, m


CLOTH = [idx("cloth", k) for k in (1, 2, 3, 4, 5)]
SKIN = [idx("skin", k) for k in (1, 2, 3, 4, 5)]
TUNIC = [idx("tunic", k) for k in (1, 2, 3, 4, 5)]
LEATHER = [idx("leather", k) for k in (1, 2, 3, 4, 5)]
HAIR = [idx("hair", k) for k in (0, 1, 2, 3, 4)]


class Thigh:
    """A thigh from the hip (top) to the knee at angle deg (positive: knee behind);
    hip and knee may be given to fit a placement."""
    LEN = 8.5

    def __init__(self, deg, hip=None, knee=None):
        t = math.radians(deg)
        self.hip = hip or (7.5 - 3.5 * math.sin(t), 1.5)
        self.knee = knee or (self.hip[0] + self.LEN * math.sin(t),
                             self.hip[1] + self.LEN * math.cos(t))
        self.deg = math.degrees(math.atan2(self.knee[0] - self.hip[0],
                                           self.knee[1] - self.hip[1]))

    def paint(self):
        cv, m = _limb(self.hip, self.knee, 3.6, 3.0, CLOTH)
        return _finish(cv)


class Shin:
    """Shin and boot from the knee (top) at angle deg (negative: foot forward)."""
    LEN = 9.5

    def __init__(self, deg, knee=None, ankle=None):
        t = math.radians(deg)
        self.knee = knee or (8 - 4.5 * math.sin(t), 1.5)
        self.ankle = ankle or (self.knee[0] + self.LEN * math.sin(t),
                               self.knee[1] + self.LEN * math.cos(t))
        self.deg = math.degrees(math.atan2(self.ankle[0] - self.knee[0],
                                           self.ankle[1] - self.knee[1]))

    def paint(self):
        cv, m = _limb(self.knee, self.ankle, 2.9, 2.6, CLOTH)
        ax, ay = self.ankle
        t = math.radians(self.deg)
        ux, uy = math.sin(t), math.cos(t)
        top = (ax - ux * 4.0, ay - uy * 4.0)
        boot, side = _capsule(S, S, top, (ax, ay), 3.1, 3.0)
        _shade(cv, boot, -side, LEATHER)
        tilt = max(-1.1, min(1.1, t * 0.9))
        toe = (ax - 4.5 * math.cos(tilt), ay + 1.2 - 4.5 * math.sin(tilt) * 0.8)
        foot, side = _capsule(S, S, (ax + 0.8, ay + 1.0), toe, 2.3, 1.8)
        _shade(cv, foot & ~boot, -side, LEATHER, 0.1)
        cuff = boot & ~draw.shift(boot, 0, 1)
        cv[cuff] = idx("leather", 4)
        ys = np.nonzero(boot | foot)[0]
        sole = (boot | foot) & (np.mgrid[0:S, 0:S][0] >= ys.max())
        cv[sole] = idx("leather", 0)
        return _finish(cv)


class Torso:
    """Chest and the near arm, arm angle deg (positive: hand behind)."""

    def __init__(self, deg, lean=0, breath=0):
        self.deg, self.lean, self.breath = deg, lean, breath

    def paint(self):
        cv = draw.canvas(S, S)
        neck = (7.5 + self.lean, 1.0)
        waist = (8.0, 13.0)
        m, side = _capsule(S, S, (7.8 + self.lean * 0.5, 5.0 - self.breath * 0.5), waist,
                           4.9 + self.breath * 0.4, 4.0)
        _shade(cv, m, -side, TUNIC, 0.05)
        nm, ns = _capsule(S, S, neck, (7.8, 3.0), 2.0, 2.0)
        _shade(cv, nm & ~m, -ns, SKIN)
        belt = m & (np.mgrid[0:S, 0:S][0] >= 12)
        cv[belt] = idx("leather", 2)
        cv[belt & (np.mgrid[0:S, 0:S][1] == 6)] = idx("gold", 3)
        draw.outline(cv, INK)
        t = math.radians(self.deg)
        sh = (7.0 + self.lean * 0.5, 4.8)
        el = (sh[0] + 5.2 * math.sin(t), sh[1] + 5.2 * math.cos(t))
        t2 = math.radians(self.deg * 1.3 - 12)
        hand = (el[0] + 5.0 * math.sin(t2), el[1] + 5.0 * math.cos(t2))
        arm = draw.canvas(S, S)
        am, aside = _capsule(S, S, sh, el, 2.1, 1.8)
        _shade(arm, am, -aside, TUNIC, 0.15)
        fm, fside = _capsule(S, S, el, hand, 1.7, 1.7)
        _shade(arm, fm & ~am, -fside, SKIN)
        hm, hside = _capsule(S, S, hand, hand, 1.9, 1.9)
        _shade(arm, hm & ~am, -hside, SKIN, 0.1)
        draw.outline(arm, INK)
        cv[arm != 0] = arm[arm != 0]
        return cv


class BackArm:
    """The far arm, drawn behind the body, darker."""

    def __init__(self, deg):
        self.deg = deg

    def paint(self):
        cv = draw.canvas(S, S)
        t = math.radians(self.deg)
        sh = (8.0, 2.0)
        el = (sh[0] + 5.0 * math.sin(t), sh[1] + 5.0 * math.cos(t))
        t2 = math.radians(self.deg * 1.3 - 12)
        hand = (el[0] + 5.0 * math.sin(t2), el[1] + 5.0 * math.cos(t2))
        am, aside = _capsule(S, S, sh, el, 2.0, 1.7)
        _shade(cv, am, -aside, TUNIC, -0.3)
        fm, fside = _capsule(S, S, el, hand, 1.6, 1.8)
        _shade(cv, fm & ~am, -fside, SKIN, -0.3)
        return _finish(cv)


class Head:
    """The head in profile facing left; blink closes the eye, tilt nods it."""

    def __init__(self, blink=False, tilt=0, mouth=False):
        self.blink, self.tilt, self.mouth = blink, tilt, mouth

    def paint(self):
        cv = draw.canvas(S, S)
        cx, cy = 8.0, 6.0 + self.tilt * 0.5
        m, side = _capsule(S, S, (cx, cy - 0.5), (cx + 0.3, cy + 1.5), 5.0, 4.6)
        _shade(cv, m, -side, SKIN, 0.05)
        # nose and chin on the left
        cv[int(cy + 1), int(cx - 6)] = idx("skin", 3)
        cv[int(cy + 1), int(cx - 5)] = idx("skin", 4)
        # hair: top and back of the head, with a headband
        ys, xs = np.mgrid[0:S, 0:S]
        hair = m & ((ys < cy - 2.5) | ((xs > cx + 1.5) & (ys < cy + 4.5)))
        hl = np.clip(0.6 - (xs - cx) / 8 - (ys - cy) / 8, 0, 1)
        cv[hair] = draw.quantise(hl, HAIR)[hair]
        tail, tside = _capsule(S, S, (cx + 4.0, cy + 1.0), (cx + 6.0, cy + 6.0), 1.8, 1.0)
        cv[tail & ~m] = idx("hair", 2)
        band = m & (ys == int(cy - 3))
        cv[band] = idx("tunic", 4)
        cv[band & (xs > cx + 2)] = idx("tunic", 2)
        ex, ey = int(cx - 3), int(cy - 0.5)
        if self.blink:
            cv[ey, ex] = idx("skin", 1)
            cv[ey, ex + 1] = idx("skin", 1)
        else:
            cv[ey, ex] = idx("ink", 0)
            cv[ey - 1, ex] = idx("hair", 1)
        cv[int(cy + 3), int(cx - 4)] = idx("skin", 1)
        if self.mouth:
            cv[int(cy + 3), int(cx - 4):int(cx - 2)] = idx("tunic", 0)
        return _finish(cv)


class Hips:
    """Tunic skirt and seat, drawn behind the torso."""

    def __init__(self, flare=0):
        self.flare = flare

    def paint(self):
        cv = draw.canvas(S, S)
        pts = [(1, 2), (7, 2), (8 + self.flare, 8), (0, 8)]
        m = draw.poly_mask(S, S, pts)
        ys, xs = np.mgrid[0:S, 0:S]
        light = np.clip(0.7 - xs / 14.0, 0, 1)
        cv[m] = draw.quantise(light, TUNIC)[m]
        cv[m & (ys == 7)] = idx("tunic", 1)
        cv[m & (ys >= 6) & (xs % 3 == 0)] = idx("tunic", 2)
        return _finish(cv)


class Blob:
    """A small round thing (dust puff, star, spark) for the other animations."""

    def __init__(self, ramp, r, kind):
        self.ramp, self.r, self.kind = ramp, r, kind

    def paint(self):
        cv = draw.canvas(S, S)
        if self.kind == "star":
            for k in range(5):
                a = math.radians(k * 72 - 90)
                pts = [(8, 8), (8 + self.r * math.cos(a), 8 + self.r * math.sin(a))]
                cv[draw.line_mask(S, S, pts, 1)] = idx("gold", 3)
            cv[7:10, 7:10] = idx("gold", 4)
            return cv
        m, side = _capsule(S, S, (8, 9), (8, 9), self.r, self.r)
        _shade(cv, m, -side, self.ramp)
        return _finish(cv)


# ---------------------------------------------------------------- the part set

THIGHS = {d: Thigh(d) for d in (-45, -30, -15, 15, 50)}
THIGHS[0] = Thigh(0, hip=(7, 1.5), knee=(6, 8.5))           # sprite 9
THIGHS[34] = Thigh(0, hip=(3, 1.5), knee=(9.5, 9))          # sprite 11
SHINS = {d: Shin(d) for d in (-60, -30, -15, 15, 30, 45, 60)}
SHINS[0] = Shin(0, knee=(5, 1), ankle=(5, 10.5))            # sprite 1
SHINS[-48] = Shin(0, knee=(13.5, 4), ankle=(6.5, 10))       # sprite 4
TORSOS = {d: Torso(d) for d in (-50, -30, -15, 0, 15, 30, 45)}
BACKARMS = {d: BackArm(d) for d in (-40, -20, 0, 20, 40)}

# Sprite numbers of the parts that the given frames name.
FIXED = {"shin0": 1, "thigh-15": 2, "thigh-30": 3, "shin-48": 4, "thigh0": 9,
         "thigh34": 11, "hips": 32, "torso0": 33, "head": 34}
GIVEN_PAIRS = {1: 10, 2: 96, 3: 95, 9: 29}


def part_list():
    """Every left-facing part: (name, painter)."""
    parts = [("head", Head()), ("hips", Hips())]
    parts += [(f"thigh{d}", p) for d, p in THIGHS.items()]
    parts += [(f"shin{d}", p) for d, p in SHINS.items()]
    parts += [(f"torso{d}", p) for d, p in TORSOS.items()]
    parts += [(f"back{d}", p) for d, p in BACKARMS.items()]
    parts += [("head_blink", Head(blink=True)), ("head_down", Head(tilt=2)),
              ("head_up", Head(tilt=-2)), ("head_shout", Head(mouth=True))]
    parts += [("torso_breath", Torso(0, breath=1)), ("torso_lean", Torso(-15, lean=-2)),
              ("torso_reach", Torso(-80)), ("torso_raise", Torso(-150)),
              ("torso_back", Torso(70)), ("torso_up", Torso(180))]
    parts += [("hips_flare", Hips(2))]
    parts += [("back-70", BackArm(-70)), ("back70", BackArm(70)), ("back-110", BackArm(-110)),
              ("back180", BackArm(180))]
    parts += [("thigh-70", Thigh(-70)), ("thigh70", Thigh(70)), ("thigh-90", Thigh(-90)),
              ("shin-90", Shin(-90)), ("shin90", Shin(90)), ("shin-75", Shin(-75)),
              ("torso_lie", Torso(90, lean=3)), ("torso_bow", Torso(-30, lean=3)),
              ("torso-70", Torso(-70)), ("back-90", BackArm(-90)), ("thigh90", Thigh(90))]
    parts += [("dust", Blob([idx("earth", k) for k in (2, 3, 4, 5, 5)], 3.5, "puff")),
              ("star", Blob(None, 6, "star")),
              ("spark", Blob([idx("sting", k) for k in (2, 3, 4, 5, 5)], 2.5, "puff")),
              ("stone", Blob([idx("stone", k) for k in (2, 3, 4, 5, 6)], 3.0, "puff"))]
    return parts


def numbering():
    """Sprite number of each part and its mirror, and the flip table (121 entries)."""
    parts = part_list()
    names = [n for n, _ in parts]
    assert len(names) == len(set(names)) and len(names) == 60, len(names)
    number = dict(FIXED)
    mirror = {}
    taken = set(FIXED.values()) | set(GIVEN_PAIRS.values())
    free = [k for k in range(1, 121) if k not in taken]
    for n in names:
        if n not in number:
            number[n] = free.pop(0)
    for n in names:
        k = number[n]
        if k in GIVEN_PAIRS:
            mirror[n] = GIVEN_PAIRS[k]
        else:
            mirror[n] = free.pop(-1) if False else None
    rest = [k for k in range(1, 121) if k not in set(number.values()) | set(GIVEN_PAIRS.values())]
    for n in names:
        if mirror[n] is None:
            mirror[n] = rest.pop(0)
    flip = [0] * 121
    for n in names:
        flip[number[n]] = mirror[n]
        flip[mirror[n]] = number[n]
    assert all(flip[flip[k]] == k for k in range(121))
    assert sorted(flip[1:]) == list(range(1, 121))
    return number, mirror, flip


def sprites():
    """{sprite number: 16 x 16 picture} for 1 to 121."""
    number, mirror, flip = numbering()
    out = {}
    for name, painter in part_list():
        pic = painter.paint()
        assert pic.any(), name
        out[number[name]] = pic
        out[mirror[name]] = pic[:, ::-1].copy()
    out[121] = Blob([idx("leaf", k) for k in (2, 3, 4, 5, 6)], 3.0, "puff").paint()
    return out


# ---------------------------------------------------------------- poses and frames

EMPTY = (253, 0, 0)


def _nearest(table, deg):
    return min(table, key=lambda d: abs(d - deg))


def _leg(number, hip, foot):
    """Elements (thigh, shin) placing the leg from hip to the ankle target foot."""
    hx, hy = hip
    fx, fy = foot
    dist = min(math.hypot(fx - hx, fy - hy), Thigh.LEN + Shin.LEN - 0.01)
    base = math.atan2(fx - hx, fy - hy)
    c = (Thigh.LEN ** 2 + dist ** 2 - Shin.LEN ** 2) / (2 * Thigh.LEN * dist)
    bend = math.acos(max(-1, min(1, c)))
    thigh_deg = math.degrees(base - bend)      # knee forward (left)
    th = _nearest(THIGHS, thigh_deg)
    t = THIGHS[th]
    tx, ty = round(hx - t.hip[0]), round(hy - t.hip[1])
    kx, ky = tx + t.knee[0], ty + t.knee[1]
    shin_deg = math.degrees(math.atan2(fx - kx, fy - ky))
    sh = _nearest(SHINS, shin_deg)
    s = SHINS[sh]
    sx, sy = round(kx - s.knee[0]), round(ky - s.knee[1])
    return (tx, ty, number[f"thigh{th}"]), (sx, sy, number[f"shin{sh}"])


def _pose(number, hip, front_foot, back_foot, arm, back_arm, bob=0, head="head",
          torso=None):
    """The eight elements of a standing or walking pose, in drawing order:
    back thigh, back shin, hips, back arm, head, torso, front shin, front thigh."""
    hx, hy = hip
    bt, bs = _leg(number, (hx + 2, hy), back_foot)
    ft, fs = _leg(number, (hx - 1, hy + 1), front_foot)
    tor = torso or f"torso{_nearest(TORSOS, arm)}"
    ba = EMPTY if back_arm is None else (hx - 4, hy - 13 + bob, number[f"back{_nearest(BACKARMS, back_arm)}"])
    return _legal([bt, bs, (hx - 3, hy - 3 + bob, number["hips"]), ba,
                   (hx - 8, hy - 22 + bob, number[head]), (hx - 8, hy - 14 + bob, number[tor]),
                   fs, ft])


def _legal(frame):
    """Rounds the offsets and keeps every placed sprite inside the frame's box."""
    out = []
    for x, y, s in frame:
        x, y = int(round(x)), int(round(y))
        if s:
            x, y = max(14, min(53, x)), max(22, min(71, y))
        out.append((x, y, s))
    return out


WALK0 = [(36, 57, 11), (42, 67, 1), (35, 55, 32), (253, 0, 0), (28, 36, 34), (28, 44, 33),
         (24, 61, 4), (32, 58, 11)]
WAIT0 = [(27, 60, 9), (38, 67, 1), (33, 55, 32), (29, 34, 34), (51, 29, 0), (28, 42, 33),
         (28, 67, 1), (35, 61, 11)]
GROUND = 78          # ankle height of a planted foot


def walk(number, frames=24, stride=11, lift=5, hip=(37, 58), swing=30, name=None):
    out = [WALK0]
    for f in range(1, frames + 1):
        p = (f % frames) / frames
        legs = []
        for ph in (p, p + 0.5):
            ph %= 1.0
            if ph < 0.5:        # stance: foot moves back along the ground
                u = ph / 0.5
                x = -stride + 2 * stride * u
                y = GROUND
            else:               # swing: foot lifts and moves forward
                u = (ph - 0.5) / 0.5
                x = stride - 2 * stride * u
                y = GROUND - lift * math.sin(math.pi * u)
            legs.append((hip[0] + x, y))
        bob = round(1 - math.cos(4 * math.pi * p)) if True else 0
        a = swing * math.sin(2 * math.pi * p)
        out.append(_pose(number, (hip[0], hip[1] + bob), legs[0], legs[1], a, -a, 0))
    return out[:frames + 1] if frames + 1 <= len(out) else out


def wait(number, frames=45):
    out = [WAIT0]
    for f in range(1, frames + 1):
        f %= frames
        breath = 1 if 10 <= f < 30 else 0
        blink = f in (36, 37)
        shift = 1 if 15 <= f < 40 else 0
        fr = list(WAIT0)
        fr = [(x + (shift if k in (2, 3, 5) else 0), y - (breath if k in (3, 5) else 0), s)
              for k, (x, y, s) in enumerate(fr)]
        if blink:
            fr[3] = (fr[3][0], fr[3][1], number["head_blink"])
        if f == 0:
            fr = list(WAIT0)
        out.append(fr)
    return out


def _pose_frames(number, count, fn):
    return [fn(f, count) for f in range(count)]


def tables():
    """Every hero frame table: {name: list of frames of 8 (x, y, sprite)}."""
    number, _, _ = numbering()
    t = {}
    t["ZorbanWalkLeft"] = walk(number)
    t["ZorbanWait"] = wait(number)
    t["ZorbanWalk"] = walk(number)
    t["ZorbanRunLeft"] = walk(number, stride=14, lift=8, hip=(37, 59), swing=45)
    def attack(f, n):
        k = f / max(1, n - 1)
        arm = -30 - 120 * math.sin(math.pi * k)
        fr = _pose(number, (37, 60), (29, GROUND), (44, GROUND), arm, 20)
        fr[5] = (fr[5][0], fr[5][1], number["torso_reach" if k > 0.3 else "torso-50"])
        return fr
    t["ZorbanAttack"] = _pose_frames(number, 16, attack)
    t["ZorbanAttack2"] = _pose_frames(number, 16, attack)
    t["ZorbanAttackLow"] = _pose_frames(number, 14, lambda f, n: _pose(
        number, (37, 64), (27, GROUND), (46, GROUND), -80, 30, torso="torso_bow"))
    t["ZorbanJumpAttack"] = _pose_frames(number, 13, lambda f, n: _pose(
        number, (37, 56 - 3 * math.sin(math.pi * f / n)), (30, 70), (44, 72), -80, 30,
        torso="torso_reach"))
    t["ZorbanFireLeft"] = _pose_frames(number, 15, lambda f, n: _pose(
        number, (37, 60), (31, GROUND), (43, GROUND), -80, 0, torso="torso_reach"))
    t["ZorbanBalance"] = _pose_frames(number, 16, lambda f, n: _pose(
        number, (37 + round(2 * math.sin(2 * math.pi * f / n)), 60), (36, GROUND), (40, GROUND),
        -80, 80))
    t["ZorbanBikeLeft"] = _pose_frames(number, 16, lambda f, n: _pose(
        number, (37, 60), (33 + 5 * math.cos(2 * math.pi * f / n), 72 + 4 * math.sin(2 * math.pi * f / n)),
        (33 - 5 * math.cos(2 * math.pi * f / n), 72 - 4 * math.sin(2 * math.pi * f / n)), -40, -40))
    def death(f, n):
        k = min(1.0, f / (n * 0.6))
        hy = 60 + round(8 * k)
        fr = _pose(number, (37, hy), (33, GROUND), (42, GROUND), 20 + 40 * k, 40,
                   head="head_down" if k > 0.3 else "head")
        if k >= 1.0:
            fr[5] = (fr[5][0], fr[5][1], number["torso_lie"])
        return fr
    t["ZorbanDeath"] = _pose_frames(number, 32, death)
    t["ZorbanDownLeft"] = _pose_frames(number, 24, lambda f, n: _pose(
        number, (37, 60 + min(6, f)), (31, GROUND), (44, GROUND), -20, 10, head="head_down"))
    t["ZorbanUnder"] = _pose_frames(number, 32, lambda f, n: _pose(
        number, (37 - (f % 8 < 4), 66), (30, GROUND), (45, GROUND), -30, 20, head="head_down",
        torso="torso_bow"))
    t["ZorbanFall"] = _pose_frames(number, 25, lambda f, n: _pose(
        number, (37, 52 + round(f / 3)), (31, 70), (44, 71), -150, -110, head="head_up",
        torso="torso_raise"))
    t["ZorbanJump1"] = _pose_frames(number, 27, lambda f, n: _pose(
        number, (37, 60 - round(6 * math.sin(math.pi * f / n))), (33, 74 - round(6 * math.sin(math.pi * f / n))),
        (43, 74 - round(6 * math.sin(math.pi * f / n))), -110, -70, head="head_up"))
    t["ZorbanJump2"] = _pose_frames(number, 13, lambda f, n: _pose(
        number, (37, 56), (31, 70), (45, 70), -150, -110, head="head_up", torso="torso_raise"))
    t["ZorbanStars"] = _pose_frames(number, 40, lambda f, n: _stars(number, f, n))
    t["ZorbanUNAL"] = _pose_frames(number, 16, lambda f, n: _pose(
        number, (37, 60), (34, GROUND), (41, GROUND), 70, 70, head="head_shout", torso="torso_back"))
    t["ZorbanUNML"] = _pose_frames(number, 33, lambda f, n: _pose(
        number, (37, 60), (34, GROUND), (41, GROUND), 180 if f % 16 < 8 else -150, None,
        torso="torso_up" if f % 16 < 8 else "torso_raise"))
    return t


def _stars(number, f, n):
    fr = _pose(number, (37 + (1 if f % 10 < 5 else 0), 60), (34, GROUND), (41, GROUND), 15, None,
               head="head_down")
    a = 2 * math.pi * f / n
    fr[3] = (round(33 + 10 * math.cos(a)), round(25 + 3 * math.sin(a)), number["star"])
    return fr


COUNTS = {"ZorbanAttackLow": 14, "ZorbanAttack2": 16, "ZorbanAttack": 16, "ZorbanBalance": 16,
          "ZorbanBikeLeft": 16, "ZorbanDeath": 32, "ZorbanDownLeft": 24, "ZorbanFall": 25,
          "ZorbanFireLeft": 15, "ZorbanJump1": 27, "ZorbanJump2": 13, "ZorbanJumpAttack": 13,
          "ZorbanRunLeft": 25, "ZorbanStars": 40, "ZorbanUNAL": 16, "ZorbanUnder": 32,
          "ZorbanUNML": 33, "ZorbanWait": 46, "ZorbanWalk": 25, "ZorbanWalkLeft": 25}
