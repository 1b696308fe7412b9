"""Small painting helpers on index canvases (numpy uint8 arrays, 0 = transparent)."""
import numpy as np
from PIL import Image, ImageDraw


def canvas(w, h):
    return np.zeros((h, w), np.uint8)


def mask(w, h, fn):
    """A boolean mask drawn by fn(ImageDraw) on a w x h picture."""
    im = Image.new("L", (w, h), 0)
    fn(ImageDraw.Draw(im))
    return np.array(im) > 0


def ellipse_mask(w, h, cx, cy, rx, ry):
    yy, xx = np.mgrid[0:h, 0:w]
    return ((xx - cx) / max(rx, 0.1)) ** 2 + ((yy - cy) / max(ry, 0.1)) ** 2 <= 1.0


def poly_mask(w, h, pts):
    return mask(w, h, lambda d: d.polygon([tuple(p) for p in pts], fill=255))


def line_mask(w, h, pts, width=1):
    return mask(w, h, lambda d: d.line([tuple(p) for p in pts], fill=255, width=width))


def paint(cv, m, colour):
    cv[m] = colour


def outline(cv, colour, inside=None):
    """Marks opaque pixels that touch a transparent one (4-neighbourhood) with colour."""
    op = cv != 0
    edge = np.zeros_like(op)
    edge[1:, :] |= ~op[:-1, :]
    edge[:-1, :] |= ~op[1:, :]
    edge[:, 1:] |= ~op[:, :-1]
    edge[:, :-1] |= ~op[:, 1:]
    edge[0, :] = edge[0, :] | False
    sel = op & edge
    if inside is not None:
        sel &= inside
    cv[sel] = colour


def edge_of(m):
    """Pixels of mask m that touch a pixel outside it."""
    e = np.zeros_like(m)
    e[1:, :] |= ~m[:-1, :]
    e[:-1, :] |= ~m[1:, :]
    e[:, 1:] |= ~m[:, :-1]
    e[:, :-1] |= ~m[:, 1:]
    return m & e


def shift(m, dx, dy):
    """Mask m moved by (dx, dy), vacated cells False."""
    out = np.zeros_like(m)
    h, w = m.shape
    ys = slice(max(0, dy), min(h, h + dy))
    yd = slice(max(0, -dy), min(h, h - dy))
    xs = slice(max(0, dx), min(w, w + dx))
    xd = slice(max(0, -dx), min(w, w - dx))
    out[ys, xs] = m[yd, xd]
    return out


BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) / 16.0


def quantise(value, ramp, dither=0.0, ox=0, oy=0):
    """Maps values in 0..1 to the indices of ramp, with optional ordered dithering."""
    h, w = value.shape
    v = value * (len(ramp) - 1)
    if dither:
        yy, xx = np.mgrid[0:h, 0:w]
        v = v + (BAYER4[(yy + oy) % 4, (xx + ox) % 4] - 0.5) * dither
    k = np.clip(np.rint(v), 0, len(ramp) - 1).astype(int)
    return np.array(ramp, np.uint8)[k]


def rng(seed):
    return np.random.default_rng(seed)
