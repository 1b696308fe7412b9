"""The screens' pixels as the page draws them, with WebGL 2 and with the 2D canvas it falls back
on: each canvas's backing is read right after its drawing (readPixels, getImageData) and the
game screen's must be the native headless host's --dump-png of the same step enlarged by the
canvas's whole multiples, nearest pixel; the text screen's must be the same with either and a
whole-multiple enlargement. A browser whose WebGL 2 names a software rasteriser gets the 2D
canvas, which draws again only the rows that changed: frame after frame of play, walking and
standing, its backing must be the picture of that frame enlarged. Each check gives (what it
shows, verdict, what was seen)."""

import base64
import os
import struct
import subprocess
import time
import zlib

from chromium import DevTools, name_the_gpu
from device_checks import recorded

SCRIPT, STEPS = "editor_session.txt", 45
# Two panes beside each other of 624 x 468: the game screen drawn at 640 x 600, twice its
# width and three times its height, the text screen at 640 x 800.
METRICS = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}

# Before the page's own scripts: every drawing into a canvas of the page is read back at once,
# as a WebGL canvas's backing is gone once composited.
WATCH = """
window.drawn = {};
const keep = (canvas, rgba, bottomUp) => {
  const { width: w, height: h } = canvas;
  const rows = new Uint8Array(rgba.length);
  for (let y = 0; y < h; ++y) {
    const from = (bottomUp ? h - 1 - y : y) * w * 4;
    rows.set(rgba.subarray(from, from + w * 4), y * w * 4);
  }
  let text = "";
  for (let i = 0; i < rows.length; i += 0x8000) {
    text += String.fromCharCode(...rows.subarray(i, i + 0x8000));
  }
  drawn[canvas.id] = { w, h, rgba: btoa(text) };
};
const drawArrays = WebGL2RenderingContext.prototype.drawArrays;
WebGL2RenderingContext.prototype.drawArrays = function (...args) {
  drawArrays.apply(this, args);
  const { drawingBufferWidth: w, drawingBufferHeight: h } = this;
  const rgba = new Uint8Array(w * h * 4);
  this.readPixels(0, 0, w, h, this.RGBA, this.UNSIGNED_BYTE, rgba);
  keep(this.canvas, rgba, true);
};
const drawImage = CanvasRenderingContext2D.prototype.drawImage;
CanvasRenderingContext2D.prototype.drawImage = function (...args) {
  drawImage.apply(this, args);
  if (!this.canvas.id) return;
  const image = this.getImageData(0, 0, this.canvas.width, this.canvas.height);
  keep(this.canvas, new Uint8Array(image.data.buffer), false);
};
"""

# (what, the GPU's name the browser gives or None for its own, Chromium's options, the kind
# of drawing the page must choose)
CASES = [
    ("WebGL 2 pixels", "a GPU of the test's", [], "webgl2"),
    ("WebGL 2 on SwiftShader refused", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device "
     "(Subzero) (0x0000C0DE)), SwiftShader driver)", [], "2d"),
    ("2D canvas without WebGL 2", None, ["--disable-webgl2"], "2d"),
]


# After every drawing of the game screen into a 2D canvas, its backing against the picture the
# page took for it, enlarged.
FRAME_BY_FRAME = """
window.compared = 0;
window.mismatch = "";
const drawImage = CanvasRenderingContext2D.prototype.drawImage;
CanvasRenderingContext2D.prototype.drawImage = function (...args) {
  drawImage.apply(this, args);
  if (this.canvas.id !== "game") return;
  ++compared;
  if (mismatch) return;
  const { width: w, height: h } = this.canvas;
  const drawn = new Uint32Array(this.getImageData(0, 0, w, h).data.buffer);
  const picture = pageScreens.picture(0);
  const source = new Uint32Array(picture.data.buffer);
  const across = w / picture.width, down = h / picture.height;
  for (let y = 0; y < h && !mismatch; ++y) {
    for (let x = 0; x < w; ++x) {
      const wanted = source[Math.floor(y / down) * picture.width + Math.floor(x / across)];
      if (drawn[y * w + x] !== wanted) {
        mismatch = "frame " + compared + ", pixel (" + x + ", " + y + ")";
        break;
      }
    }
  }
};
"""


def png_rgb(path):
    """A PNG file of 8-bit RGB, not interlaced: (width, height, bytes red, green, blue)."""
    with open(path, "rb") as f:
        data = f.read()
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8:at + 8 + length]
        at += 12 + length
    w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour, interlace) != (8, 2, 0):
        raise ValueError("%s: not an 8-bit RGB PNG" % path)
    raw, stride = zlib.decompress(chunks[b"IDAT"]), w * 3
    rows, previous = [], bytearray(stride)
    for y in range(h):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            a = row[x - 3] if x >= 3 else 0
            b, c = previous[x], previous[x - 3] if x >= 3 else 0
            if kind == 1:
                row[x] = (row[x] + a) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + b) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return w, h, b"".join(rows)


def enlarged(w, h, rgb, canvas_w, canvas_h):
    """The picture enlarged to the canvas by whole multiples, nearest pixel, as RGBA."""
    if canvas_w % w or canvas_h % h:
        return None
    across, down = canvas_w // w, canvas_h // h
    rows = []
    for y in range(h):
        row = b"".join(rgb[(y * w + x) * 3:(y * w + x) * 3 + 3] + b"\xff" for x in range(w))
        row = b"".join(row[x * 4:x * 4 + 4] * across for x in range(w))
        rows.append(row * down)
    return b"".join(rows)


def first_difference(drawn, expected, w):
    for i in range(0, min(len(drawn), len(expected)), 4):
        if drawn[i:i + 4] != expected[i:i + 4]:
            return "pixel (%d, %d) is %s, not %s" % (i // 4 % w, i // 4 // w, drawn[i:i + 3].hex(),
                                                     expected[i:i + 3].hex())
    return None if len(drawn) == len(expected) else "%d bytes, not %d" % (len(drawn),
                                                                          len(expected))


def whole_multiple_of_some_picture(w, h, rgba, across, down):
    """Whether every block of across x down pixels is of one colour."""
    for y in range(h):
        top = y - y % down
        for x in range(0, w, across):
            if rgba[(y * w + x) * 4:(y * w + x + across) * 4] != \
                    rgba[(top * w + x) * 4:(top * w + x) * 4 + 4] * across:
                return False
    return True


def drawn_screens(browser, address, gpu_name, options):
    tools = DevTools(browser + options)
    try:
        tools.call("Emulation.setDeviceMetricsOverride", METRICS)
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        if gpu_name:
            name_the_gpu(tools, gpu_name)
        tools.call("Page.navigate", {"url": "%sindex.html?script=scripts/%s&steps=%d" % (
            address, SCRIPT, STEPS)})
        tools.wait_for("document.title.startsWith('zorban step') && drawn.game && drawn.text",
                       "drew both screens at the script's end", "document.title")
        kinds = tools.evaluate("pageScreens.kinds")
        screens = {}
        for name in ("game", "text"):
            shown = tools.evaluate("drawn.%s" % name)
            screens[name] = (shown["w"], shown["h"], base64.b64decode(shown["rgba"]))
        return kinds, screens
    finally:
        tools.close()


def hold_key(tools, code, key, seconds):
    tools.call("Input.dispatchKeyEvent", {"type": "keyDown", "code": code, "key": key})
    time.sleep(seconds)
    tools.call("Input.dispatchKeyEvent", {"type": "keyUp", "code": code, "key": key})


def check_frame_by_frame(browser, address):
    """The 2D canvas's backing after each frame of play: standing, then P held for a second."""
    tools = DevTools(browser + ["--disable-webgl2"])
    try:
        tools.call("Emulation.setDeviceMetricsOverride", METRICS)
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_BY_FRAME})
        tools.call("Page.navigate", {"url": address + "index.html"})
        tools.wait_for("document.title.startsWith('zorban: play') && compared >= 20",
                       "played 20 frames", "document.title")
        hold_key(tools, "KeyP", "p", 1.0)
        tools.wait_for("compared >= 100", "played 100 frames", "compared")
        compared, mismatch = tools.evaluate("[compared, mismatch]")
        walked = {"press P", "release P"} <= set(recorded(tools))
    except RuntimeError as error:
        return ("2D canvas frame by frame", False, str(error))
    finally:
        tools.close()
    return ("2D canvas frame by frame", walked and not mismatch,
            "%d frames%s, %s" % (compared, ", walking" if walked else ", P never reached the game",
                                 "differs at " + mismatch if mismatch else
                                 "each the picture enlarged"))


def run(browser, address, zorban, e2e, work):
    reference = os.path.join(work, "reference.png")
    subprocess.run([zorban, "--headless", "--script", os.path.join(e2e, SCRIPT), "--steps",
                    str(STEPS), "--dump-png", reference], check=True, timeout=300)
    w, h, rgb = png_rgb(reference)
    results, texts = [], []
    for what, gpu_name, options, kind in CASES:
        try:
            kinds, screens = drawn_screens(browser, address, gpu_name, options)
        except RuntimeError as error:
            results.append((what, False, str(error)))
            continue
        faults = [] if kinds == [kind, kind] else ["drawn with %s" % ", ".join(kinds)]
        canvas_w, canvas_h, game = screens["game"]
        expected = enlarged(w, h, rgb, canvas_w, canvas_h)
        fault = "not a whole multiple" if expected is None else first_difference(
            game, expected, canvas_w)
        if fault:
            faults.append("game screen at %dx%d: %s" % (canvas_w, canvas_h, fault))
        text_w, text_h, text = screens["text"]
        if text_w % 640 or text_h % 400 or not whole_multiple_of_some_picture(
                text_w, text_h, text, text_w // 640, text_h // 400):
            faults.append("text screen at %dx%d not a whole-multiple enlargement" % (
                text_w, text_h))
        texts.append((what, screens["text"]))
        results.append((what, not faults, "; ".join(faults) or "%s, game %dx%d and text %dx%d "
                        "as the reference" % (kind, canvas_w, canvas_h, text_w, text_h)))
    different = [what for what, text in texts[1:] if text != texts[0][1]]
    results.append(("text screen the same drawn any way", bool(texts) and not different,
                    "differs: " + ", ".join(different) if different else
                    "%d drawings alike" % len(texts)))
    results.append(check_frame_by_frame(browser, address))
    return results
