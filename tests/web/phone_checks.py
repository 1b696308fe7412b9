"""The page as a phone, upright and on its side, driven by touch alone through Chromium's
DevTools protocol: the keys of each mode within reach and apart, the game screen as wide as
the phone, and a walk through the editor with nothing but the on-screen keys, the actions'
buttons and the phone's own keyboard. Each check gives (what it shows, verdict, what was
seen)."""

import json
import re
import time
import urllib.request

from chromium import DevTools, poll
from device_checks import (CTRL, PHONE, STRIP_TEXT, centre, hold_key, open_page,
                           open_phone, recorded_until, touch)

UPRIGHT = dict(PHONE, width=390, height=844)
SIDEWAYS = dict(PHONE, width=844, height=390)
# Every key the editor reads (USAGE.md's edit-mode tables), by its name in a script; and the
# host's actions (host/web/page.h's kPageHostActions).
EDIT_KEYS = {"Up", "Down", "Left", "Right", "Enter", "Tab", "LShift", "Backspace", "F1", "F2",
             "F5", "F6", "F12", "Esc"}
PLAY_KEYS = {"O", "P", "F12", "Esc"}
HOST_ACTIONS = {"undo", "redo", "pause", "saveSnapshot", "loadSnapshot", "screenshot",
                "pastClip", "fullscreen"}
# The time buttons (host/web/page_time.h's kPageTimeButtons).
TIME_BUTTONS = {"rewind", "frameBack", "frameOn", "fastForward", "slower", "faster"}
# How long a finger stays on a key: a person's press.
PRESS = 0.12

# The keys, buttons and screens as laid out: which show, whether each lies inside the
# viewport, and the pairs that overlap.
LAYOUT = """JSON.stringify((() => {
  const box = element => element.getBoundingClientRect();
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                          b.bottom <= a.top;
  const inside = b => b.left >= 0 && b.right <= innerWidth && b.top >= 0 &&
                      b.bottom <= innerHeight;
  const shown = [...document.querySelectorAll('#touch-keys [data-key], #touch-keys button,' +
                                              ' #touch-keys [data-page]')]
    .filter(element => box(element).width > 0);
  const name = element => element.dataset.key || element.dataset.action || element.dataset.time ||
                          element.dataset.page;
  const screens = CANVASES.filter(canvas => !canvas.hidden);
  const overlaps = [];
  shown.forEach((element, i) => {
    for (const other of shown.slice(i + 1)) {
      if (!apart(box(element), box(other))) overlaps.push(name(element) + '/' + name(other));
    }
    for (const canvas of screens) {
      if (!apart(box(element), box(canvas))) overlaps.push(name(element) + '/' + canvas.id);
    }
  });
  return {
    mode: document.getElementById('touch-keys').dataset.mode,
    keys: shown.filter(e => e.dataset.key).map(name),
    actions: shown.filter(e => e.dataset.action).map(name),
    times: shown.filter(e => e.dataset.time).map(name),
    outside: shown.filter(e => !inside(box(e))).map(name)
      .concat(screens.filter(c => !inside(box(c))).map(c => c.id)),
    small: shown.filter(e => box(e).width < 40 || box(e).height < 30).map(name),
    overlaps,
    gameWidth: box(CANVASES[0]).width,
    textShown: !CANVASES[1].hidden,
  };
})())"""


def layout(tools):
    return json.loads(tools.evaluate(LAYOUT))


def strip(tools):
    return tools.evaluate(STRIP_TEXT)


def press(tools, selector, seconds=PRESS):
    """A finger on the element for a person's press, then lifted."""
    touch(tools, "touchStart", [centre(tools, selector)])
    time.sleep(seconds)
    touch(tools, "touchEnd", [])


def key(tools, name):
    press(tools, "#touch-keys [data-key=%s]" % name)


def action(tools, name):
    press(tools, "#touch-keys [data-action=%s]" % name)


def strip_says(tools, text, what):
    """The strip once it says text; a RuntimeError naming what was wanted otherwise."""
    seen = poll(lambda: strip(tools), lambda seen: text in seen)
    if text not in seen:
        raise RuntimeError("%s: the strip never said '%s': %r" % (what, text, seen))
    return seen


def layout_faults(tools, metrics, mode, wanted_keys):
    size = "%dx%d %s" % (metrics["width"], metrics["height"], mode)
    seen = poll(lambda: layout(tools), lambda seen: seen["mode"] == mode and
                set(seen["keys"]) == wanted_keys and not seen["overlaps"] and
                not seen["outside"])
    faults = []
    if set(seen["keys"]) != wanted_keys:
        faults.append("%s: keys %s" % (size, sorted(seen["keys"])))
    if set(seen["actions"]) != HOST_ACTIONS:
        faults.append("%s: actions %s" % (size, sorted(seen["actions"])))
    if set(seen["times"]) != TIME_BUTTONS:
        faults.append("%s: time buttons %s" % (size, sorted(seen["times"])))
    for what in ("outside", "overlaps", "small"):
        if seen[what]:
            faults.append("%s: %s %s" % (size, what, ", ".join(seen[what])))
    if metrics["height"] > metrics["width"] and seen["gameWidth"] < 0.95 * metrics["width"]:
        faults.append("%s: the game screen %d px wide" % (size, seen["gameWidth"]))
    if seen["textShown"] != (mode == "edit"):
        faults.append("%s: the text screen %s" % (size, "shown" if seen["textShown"] else
                                                  "hidden"))
    return faults, seen


def check_layout(tools, address):
    """Upright and on its side, in play and in edit mode: the mode's keys, every action and
    every time button, each inside the phone's screen, none over another or over a screen."""
    faults = []
    widths = []
    for metrics in (UPRIGHT, SIDEWAYS):
        open_phone(tools, address, metrics)
        keys = strip_says(tools, "[undo]", "the buttons")
        if "Ctrl+" in keys or "Alt+" in keys:
            faults.append("the strip names keys a phone has not: %r" % keys)
        more, seen = layout_faults(tools, metrics, "play", PLAY_KEYS)
        faults += more
        widths.append(seen["gameWidth"])
        key(tools, "F12")
        more, _ = layout_faults(tools, metrics, "edit", EDIT_KEYS)
        faults += more
    return ("a phone's keys by mode", not faults, "; ".join(faults) or
            "play and edit keys apart and on screen upright and on its side; the game screen "
            "%d px of 390 upright, %d px on its side" % tuple(widths))


def selected(tools):
    """The selected object's class and speed, as the strip says them."""
    text = strip_says(tools, ", speed ", "an object selected")
    found = re.search(r"selected (\w+), speed (\d+)", text)
    return found.group(1), int(found.group(2))


def check_editor_walk(tools, address):
    """The editor by touch alone, upright: into edit mode, "Move the objects", an object made
    with Shift and a touch, retyped with F2, faster with F5, a number typed into "Design a
    track" with the phone's keyboard, the typing undone, a snapshot saved and loaded from the
    picker."""
    open_phone(tools, address, UPRIGHT)
    key(tools, "F12")
    strip_says(tools, "editor: new objects", "F12")
    for name in ("Down", "Down", "Enter"):
        key(tools, name)
        time.sleep(0.2)
    strip_says(tools, "(F1/F2)", "\"Move the objects\"")

    # Shift held by one thumb, the game screen touched by the other and lifted first; then a
    # touch on the new object selects it.
    shift = centre(tools, "#touch-keys [data-key=LShift]")
    game = centre(tools, "#game")
    touch(tools, "touchStart", [shift])
    time.sleep(PRESS)
    touch(tools, "touchStart", [shift, game])
    time.sleep(PRESS)
    tools.call("Input.dispatchTouchEvent",
               {"type": "touchEnd", "touchPoints": [{"x": game[0], "y": game[1], "id": 1}]})
    time.sleep(PRESS)
    touch(tools, "touchEnd", [])
    time.sleep(0.2)
    press(tools, "#game")
    made, speed = selected(tools)
    key(tools, "F2")
    retyped = poll(lambda: selected(tools)[0], lambda name: name != made)
    key(tools, "F5")
    faster = poll(lambda: selected(tools)[1], lambda value: value == speed + 1)

    # STOP, then "Design a track" (two up from "Move the objects"), its number field by Tab.
    key(tools, "Enter")
    time.sleep(0.3)
    for name in ("Up", "Up", "Enter"):
        key(tools, name)
        time.sleep(0.2)
    time.sleep(0.5)
    for _ in range(2):
        key(tools, "Tab")
        time.sleep(0.2)
    press(tools, "#touch-keys [data-page=type]")
    typing = poll(lambda: tools.evaluate("document.activeElement.id"), lambda id: id == "typing")
    tools.call("Input.insertText", {"text": "42"})
    actions = recorded_until(tools, lambda actions: "release 2" in actions)
    # The characters' presses in their order, each let go (a release may wait for the next
    # frame, after the next character's press).
    typed = [a for a in actions if a in ("press 4", "press 2")]
    released = {"release 4", "release 2"} <= set(actions)
    action(tools, "undo")
    undone = strip_says(tools, "undone: back to step", "Undo")

    action(tools, "saveSnapshot")
    saved = strip_says(tools, "snapshot saved: ", "Save")
    name = saved.split("snapshot saved: ", 1)[1].split()[0]
    action(tools, "loadSnapshot")
    tools.wait_for("document.querySelectorAll('#picker-list li').length > 0 && "
                   "!document.getElementById('picker').hidden", "showed the picker")
    press(tools, "#picker-list li:first-child")
    loaded = strip_says(tools, "snapshot loaded: ", "the picker's row")

    faults = []
    if retyped == made:
        faults.append("F2 left the object a %s" % made)
    if faster != speed + 1:
        faults.append("F5 made speed %d of %d" % (faster, speed))
    if typing != "typing":
        faults.append("the typing key gave the focus to '%s'" % typing)
    if typed != ["press 4", "press 2"] or not released:
        faults.append("'42' typed as %s" % [a for a in actions if a[-2:] in (" 4", " 2")])
    if name not in loaded:
        faults.append("saved %s, loaded %r" % (name, loaded))
    return ("the editor by touch", not faults, "; ".join(faults) or
            "made a %s, retyped %s, speed %d to %d, typed 4 2, %s, saved and loaded %s" % (
                made, retyped, speed, faster, undone.split("undone: ")[1].split(")")[0] + ")",
                name))


def check_first_visit(browser, address, server):
    """A first visit, in a profile of its own, until the offline worker has kept the site:
    each of the program's files sent whole once; and the program sent compressed."""
    tools = DevTools(browser)
    paths = ("/zorban.wasm", "/panel.pcx")
    try:
        before = {path: server.downloads(path) for path in paths}
        open_page(tools, address + "index.html", UPRIGHT, touch=True)
        tools.wait_for("navigator.serviceWorker.ready.then(() => caches.keys())"
                       ".then(names => names.length === 1 && caches.open(names[0]))"
                       ".then(cache => cache && cache.match('zorban.wasm')).then(r => !!r)",
                       "kept the program")
        sent = {path: server.downloads(path) - before[path] for path in paths}
    finally:
        tools.close()
    request = urllib.request.Request(address + "zorban.wasm", headers={"Accept-Encoding": "gzip"})
    with urllib.request.urlopen(request) as answer:
        encoding = answer.headers.get("Content-Encoding")
        packed = len(answer.read())
    return ("one download of each file", set(sent.values()) == {1} and encoding == "gzip",
            "a first visit sent %s; zorban.wasm as %s, %d bytes" % (
                ", ".join("%s %d times" % item for item in sorted(sent.items())), encoding,
                packed))


def check_screenshots(tools, address):
    """The screenshot button and Ctrl+F5: each the two screens as PNG files named as the
    window names them, the game screen at 320 x 200."""
    open_phone(tools, address, UPRIGHT)
    tools.evaluate("""window.offered = [];
      window.offerFile = (blob, name) => createImageBitmap(blob).then(picture =>
        offered.push([name, blob.type, picture.width, picture.height].join(' ')));
      true""")
    action(tools, "screenshot")
    tools.wait_for("offered.length === 2", "offered the button's screenshots", "offered")
    hold_key(tools, "F5", modifiers=CTRL)
    tools.wait_for("offered.length === 4", "offered Ctrl+F5's screenshots", "offered")
    offered = tools.evaluate("offered")
    name = r"zorban-\d{4}-\d\d-\d\d-\d{6}-(game|text)\.png image/png (\d+) (\d+)"
    found = [re.fullmatch(name, line) for line in offered]
    ok = all(found) and [f.group(1) for f in found] == ["game", "text"] * 2 and all(
        (f.group(2), f.group(3)) == ("320", "200") for f in found if f.group(1) == "game")
    return ("the page's screenshots", ok, "; ".join(offered))


def run(browser, address, fresh_browser, server):
    """Each check's result as it comes; the first visit in a browser of its own."""
    yield check_first_visit(fresh_browser, address, server)
    tools = DevTools(browser)
    try:
        for what, check in (("a phone's keys by mode", check_layout),
                            ("the page's screenshots", check_screenshots),
                            ("the editor by touch", check_editor_walk)):
            try:
                yield check(tools, address)
            except RuntimeError as error:
                yield (what, False, str(error))
    finally:
        tools.close()
