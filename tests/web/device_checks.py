"""The page on any device, driven through Chromium's DevTools protocol: the on-screen keys and
touches of a phone, a game pad, canvases sharp at every size and pixel ratio, the keys kept
from the browser, a hidden tab holding the PC, a script that can never end refused, the loading
indicator, the favicon and the manifest, offline play with its updates, and a browser that
cannot compile the program. Each check gives
(what it shows, verdict, what was seen)."""

import json
import os
import shutil
import time

from chromium import DevTools, Server, poll

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
DESKTOP = {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False}
# The recording so far; empty before the program has made it.
RECORDING = "(() => { try { return Module.FS.readFile('/zorban-recording.txt', " \
    "{encoding: 'utf8'}); } catch (error) { return ''; } })()"
# The status strip's lines; empty while the page is still loading.
STRIP_TEXT = ("Array.from(document.getElementById('strip')?.children ?? [])"
              ".map(line => line.textContent).join('\\n')")


def open_page(tools, url, metrics, touch=False):
    tools.call("Emulation.setDeviceMetricsOverride", metrics)
    tools.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
    tools.call("Page.navigate", {"url": url})
    tools.wait_for("typeof pageScreens === 'object' && pageScreens.picture(0) !== null && "
                   "document.getElementById('loading').hidden", "showed its first frame",
                   "document.title")


def open_phone(tools, address, metrics):
    """The page as a phone, once its strip has taken its place (the keys move up then)."""
    open_page(tools, address + "index.html", metrics, touch=True)
    tools.wait_for("!document.getElementById('strip').classList.contains('unused')",
                   "showed its strip")


# Input.dispatchKeyEvent's modifier bits.
CTRL = 2
SHIFT = 8


def hold_key(tools, code, seconds=0.1, modifiers=0, key=""):
    """The key held down for a person's press, then let go: the browser's own key events."""
    event = {"code": code, "key": key or code, "modifiers": modifiers}
    tools.call("Input.dispatchKeyEvent", dict(event, type="rawKeyDown"))
    time.sleep(seconds)
    tools.call("Input.dispatchKeyEvent", dict(event, type="keyUp"))


def recorded(tools):
    """The recording's actions so far, without their steps."""
    text = tools.evaluate(RECORDING)
    return [line.split(None, 1)[1] for line in text.splitlines() if line[:1].isdigit()]


def recorded_until(tools, holds):
    """The recording's actions once holds(actions) is true, or as they are at the deadline."""
    return poll(lambda: recorded(tools), holds)


def count_frames(tools):
    """From now on, window.presents counts the game screen's frames."""
    tools.evaluate("""window.presents = 0;
      const present = zorbanPage.present;
      zorbanPage.present = (screen, ...rest) => {
        if (screen === 0) ++presents;
        present.call(zorbanPage, screen, ...rest);
      };
      true""")


def wait_frames(tools, count, what):
    """Until the page has shown count more frames of the game screen (count_frames first)."""
    tools.wait_for("presents >= %d" % (tools.evaluate("presents") + count),
                   "showed %d frames %s" % (count, what), "presents + ' frames'")


def centre(tools, selector):
    box = json.loads(tools.evaluate(
        "JSON.stringify(document.querySelector(%s).getBoundingClientRect())" % json.dumps(selector)))
    return box["left"] + box["width"] / 2, box["top"] + box["height"] / 2


def touch(tools, kind, points):
    tools.call("Input.dispatchTouchEvent",
               {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in
                                              enumerate(points)]})


def last_buttons(tools, wanted):
    """The buttons of the recording's last mouse action, once they are wanted or at the
    deadline."""
    def buttons(actions):
        mice = [action for action in actions if action.startswith("mouse ")]
        return mice[-1].split()[-1] if mice else "(no mouse)"
    return buttons(recorded_until(tools, lambda actions: buttons(actions) == wanted))


def check_touch(tools, address):
    """A phone: several keys held at once, touches as the mouse (phone_checks.py lays the keys
    out)."""
    open_phone(tools, address, PHONE)
    faults = []
    touch(tools, "touchStart", [centre(tools, "[data-key=P]"), centre(tools, "[data-key=O]")])
    held = poll(lambda: tools.evaluate("[...document.querySelectorAll('#touch-keys .held')]"
                                       ".map(key => key.dataset.key).sort().join(' ')"),
                lambda held: held == "O P")
    recorded_until(tools, lambda actions: "press P" in actions and "press O" in actions)
    time.sleep(0.1)
    touch(tools, "touchEnd", [])
    actions = recorded_until(tools, lambda actions: "release P" in actions and
                             "release O" in actions)
    for wanted in ("press P", "press O", "release P", "release O"):
        if wanted not in actions:
            faults.append("no '%s' from the keys" % wanted)
    if held != "O P":
        faults.append("held keys shown: '%s'" % held)

    # Each touch's press is seen before its end, so that the end's release is its own.
    game = centre(tools, "#game")
    touch(tools, "touchStart", [game])
    pressed = last_buttons(tools, "left")
    touch(tools, "touchEnd", [])
    released = last_buttons(tools, "none")
    if (pressed, released) != ("left", "none"):
        faults.append("a tap gave %s then %s" % (pressed, released))
    # The browser takes a touch for a pan (pointercancel), or the capture goes.
    touch(tools, "touchStart", [game])
    if last_buttons(tools, "left") != "left":
        faults.append("a touch before its cancel gave no press")
    touch(tools, "touchCancel", [])
    buttons = last_buttons(tools, "none")
    if buttons != "none":
        faults.append("a cancelled touch left the button %s" % buttons)
    touch(tools, "touchStart", [game])
    if last_buttons(tools, "left") != "left":
        faults.append("a touch before its capture went gave no press")
    tools.evaluate("CANVASES[0].dispatchEvent(new PointerEvent('lostpointercapture', "
                   "{pointerId: 1})); true")
    buttons = last_buttons(tools, "none")
    if buttons != "none":
        faults.append("a lost capture left the button %s" % buttons)
    touch(tools, "touchEnd", [])
    return ("a phone's keys and touches", not faults, "; ".join(faults) or
            "O and P held together, touches as the mouse")


def check_gamepad(tools, address):
    """A pad of the standard mapping (navigator.getGamepads stubbed) holds the mode's keys."""
    open_page(tools, address + "index.html", DESKTOP)
    tools.evaluate("""window.pad = {id: 'Test Pad (STANDARD GAMEPAD)', connected: true,
      mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
      navigator.getGamepads = () => [pad, null];
      window.hold = (button, pressed) => { pad.buttons[button].pressed = pressed; };
      true""")
    # (what, the stub's change, the change back)
    steps = [("stick left", "pad.axes[0] = -0.9", "pad.axes[0] = 0"),
             ("d-pad right", "hold(15, true)", "hold(15, false)"),
             ("Start", "hold(9, true)", "hold(9, false)"),
             ("d-pad up in the editor", "hold(12, true)", "hold(12, false)"),
             ("A", "hold(0, true)", "hold(0, false)"),
             ("B", "hold(1, true)", "hold(1, false)"),
             ("every button", "pad.buttons.forEach(b => b.pressed = true)",
              "pad.buttons.forEach(b => b.pressed = false)")]
    # Each change is held until the program has taken it: a new press, then a new release.
    def taken(change, kind):
        before = sum(action.startswith(kind) for action in recorded(tools))
        tools.evaluate(change + "; true")
        recorded_until(tools, lambda actions: sum(a.startswith(kind) for a in actions) > before)

    faults = []
    for what, press, release in steps:
        if what == "d-pad up in the editor":
            tools.wait_for("document.title.startsWith('zorban: edit')", "went to the editor",
                           "document.title")
        taken(press, "press ")
        taken(release, "release ")
    actions = recorded(tools)
    presses = [action.split()[1] for action in actions if action.startswith("press ")]
    expected = ["O", "P", "F12", "GreyUp", "Enter", "Tab"]
    strip = poll(lambda: tools.evaluate("document.getElementById('strip').textContent"),
                 lambda strip: "pad: Test Pad (STANDARD GAMEPAD)" in strip)
    if presses[:len(expected)] != expected:
        faults.append("presses %s" % " ".join(presses))
    if "Esc" in presses:
        faults.append("a pad pressed Esc")
    if "pad: Test Pad (STANDARD GAMEPAD)" not in strip:
        faults.append("strip: %s" % strip)
    if any("release " + key not in actions for key in expected):
        faults.append("a key left held: %s" % " | ".join(actions))
    return ("a game pad in the page", not faults, "; ".join(faults) or
            "stick O, d-pad P, Start F12, then d-pad Up, A Enter, B Tab; named in the strip")


def blurred(w, h, shown_w, shown_h, source_w, source_h):
    """A backing smaller than its shown size, or not a whole multiple of its source."""
    return w < shown_w or h < shown_h or w % source_w or h % source_h


def check_sharp(tools, address):
    """Each canvas's backing at least its shown size in device pixels, in whole multiples."""
    faults = []
    for metrics in (DESKTOP, dict(DESKTOP, deviceScaleFactor=2), dict(DESKTOP, width=1920,
                    height=1080), PHONE):
        open_page(tools, address + "index.html", metrics)
        # The next frame after a change of layout sizes the backing: looked at until it holds.
        sizes = poll(lambda: json.loads(tools.evaluate("""JSON.stringify(CANVASES.map(
          (canvas, i) => {
          const box = canvas.getBoundingClientRect();
          const { width, height } = pageScreens.picture(i) ?? { width: 1, height: 1 };
          return [canvas.width, canvas.height, Math.round(box.width * devicePixelRatio),
                  Math.round(box.height * devicePixelRatio), width, height];
        }))""")), lambda sizes: not any(blurred(*size) for size in sizes))
        for name, size in zip(("game", "text"), sizes):
            if blurred(*size):
                w, h, shown_w, shown_h = size[:4]
                faults.append("%dx%d at %s: %s canvas %dx%d shown at %dx%d" % (
                    metrics["width"], metrics["height"], metrics["deviceScaleFactor"], name, w,
                    h, shown_w, shown_h))
    return ("sharp canvases", not faults, "; ".join(faults) or "backing covers the pane")


def check_kept_keys(tools, address):
    """Only the keys the program reads are kept from the browser, only while the game has
    focus."""
    open_page(tools, address + "index.html", DESKTOP)
    press = """JSON.stringify(%s.map(code => {
      const down = new KeyboardEvent('keydown', {code, bubbles: true, cancelable: true});
      %s.dispatchEvent(down);
      %s.dispatchEvent(new KeyboardEvent('keyup', {code, bubbles: true, cancelable: true}));
      return [code, down.defaultPrevented];
    }))"""
    codes = ["F11", "F3", "PageDown", "ControlLeft", "F5", "KeyP", "ArrowUp", "Space", "Tab"]
    kept = dict(json.loads(tools.evaluate(press % (json.dumps(codes), "CANVASES[0]",
                                                   "CANVASES[0]"))))
    expected = {"F11": False, "F3": False, "PageDown": False, "ControlLeft": False, "F5": True,
                "KeyP": True, "ArrowUp": True, "Space": True, "Tab": True}
    tools.evaluate("document.getElementById('phosphor').focus(); true")
    in_control = dict(json.loads(tools.evaluate(press % ('["F5", "Tab"]', "document.activeElement",
                                                         "document.activeElement"))))
    faults = ["%s %s" % (code, "kept" if kept[code] else "not kept")
              for code in codes if kept[code] != expected[code]]
    faults += ["%s kept from a control" % code for code, prevented in in_control.items()
               if prevented]
    return ("the keys kept from the browser", not faults, "; ".join(faults) or
            "F11, F3, PageDown, Ctrl the browser's; F5, P, Up, Space, Tab the game's")


def check_hidden_tab(tools, address):
    """A hidden tab shows no frames until it is shown again."""
    open_page(tools, address + "index.html", DESKTOP)
    count_frames(tools)
    tools.evaluate("""window.showTab = hidden => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        document.dispatchEvent(new Event('visibilitychange'));
      };
      showTab(true); true""")

    # A frame under way when the tab went may still end: a whole second with none is awaited.
    def frames_in_a_second():
        tools.evaluate("presents = 0")
        time.sleep(1)
        return tools.evaluate("presents")
    hidden = poll(frames_in_a_second, lambda frames: frames == 0, seconds=30)
    tools.evaluate("showTab(false); presents = 0")
    shown = poll(lambda: tools.evaluate("presents"), lambda frames: frames >= 20)
    ok = hidden == 0 and shown >= 20
    return ("a hidden tab holds the PC", ok,
            "%d frames in a second hidden, %d shown again" % (hidden, shown))


def check_never_ending(tools, address, zorban_message):
    """A script with no Escape and no steps is refused with the headless host's message."""
    tools.call("Page.navigate", {"url": address + "index.html?script=scripts/p_held.txt"})
    title = tools.wait_for("document.title.startsWith('zorban error') && "
                           "document.getElementById('loading').hidden && document.title",
                           "refused the script", "document.title")
    expected = "zorban error: " + zorban_message
    return ("a script that never ends", title == expected, "title: " + title)


def check_loading_and_install(tools, address):
    """The loading indicator until the first frame; the favicon; an installable manifest."""
    script = tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
      document.addEventListener('DOMContentLoaded', () => {
        window.loadingAtStart = !document.getElementById('loading').hidden;
      });"""})["identifier"]
    open_page(tools, address + "index.html", DESKTOP)
    tools.call("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})
    faults = []
    if not tools.evaluate("loadingAtStart"):
        faults.append("no loading indicator before the first frame")
    icon = tools.evaluate("fetch(document.querySelector('link[rel=icon]').href)"
                          ".then(r => r.ok && r.headers.get('content-type'))")
    if icon != "image/png":
        faults.append("favicon: %s" % icon)
    # The manifest is read after the page: looked at until it is installable.
    errors = poll(lambda: tools.call("Page.getInstallabilityErrors")["installabilityErrors"],
                  lambda errors: not errors)
    faults += ["not installable: %s" % error["errorId"] for error in errors]
    return ("loading, favicon, manifest", not faults, "; ".join(faults) or
            "indicator until the first frame, icon, installable")


def check_offline(browser_command, site, work):
    """Once opened, the page reloads and plays with no server; a new worker replaces the
    cache."""
    root = os.path.join(work, "offline_site")
    shutil.copytree(site, root)
    server = Server(root)
    tools = DevTools(browser_command)
    try:
        open_page(tools, server.address + "index.html", DESKTOP)
        files = tools.evaluate("fetch('sw.js').then(r => r.text()).then(t => "
                               "t.match(/const FILES = (\\[.*\\]);/)[1])")
        count = len(json.loads(files))
        tools.wait_for("navigator.serviceWorker.ready.then(() => caches.keys())"
                       ".then(names => names.length === 1 && caches.open(names[0]))"
                       ".then(cache => cache && cache.keys())"
                       ".then(kept => kept && kept.length === %d)" % count,
                       "kept its %d files" % count, "caches.keys().then(names => names.join(' '))")
        old_cache = tools.evaluate("caches.keys().then(names => names[0])")
        server.stop()
        open_page(tools, server.address + "index.html", DESKTOP)
        tools.evaluate("for (const type of ['keydown', 'keyup']) CANVASES[0].dispatchEvent("
                       "new KeyboardEvent(type, {code: 'KeyP', bubbles: true})); true")
        played = "press P" in recorded_until(tools, lambda actions: "press P" in actions)

        # A new site: another version in the worker and a changed file.
        with open(os.path.join(root, "sw.js")) as f:
            worker = f.read()
        with open(os.path.join(root, "sw.js"), "w") as f:
            f.write(worker.replace(old_cache, "zorban-updated"))
        with open(os.path.join(root, "page.css"), "a") as f:
            f.write("/* updated */\n")
        server = Server(root, server.port)
        open_page(tools, server.address + "index.html", DESKTOP)
        tools.wait_for("caches.keys().then(names => names.join(' ') === 'zorban-updated')",
                       "replaced its cache", "caches.keys().then(names => names.join(' '))")
        updated = poll(lambda: tools.evaluate(
            "caches.open('zorban-updated').then(c => c.match('page.css'))"
            ".then(r => r && r.text()).then(t => !!t && t.includes('/* updated */'))"), bool)
    except RuntimeError as error:
        return ("offline play", False, str(error))
    finally:
        tools.close()
        server.stop()
    ok = played and updated
    return ("offline play", ok, "reloaded with no server and played: %s; update replaced the "
            "cache: %s" % (played, updated))


def check_cannot_compile(browser, address):
    """A browser that cannot compile the program: the title says so and loading ends."""
    tools = DevTools(browser)
    try:
        tools.call("Page.navigate", {"url": address + "index.html"})
        title = tools.wait_for("document.title.startsWith('zorban error: ') && "
                               "document.getElementById('loading').hidden && document.title",
                               "said it cannot run", "document.title")
    except RuntimeError as error:
        return ("a browser that cannot compile it", False, str(error))
    finally:
        tools.close()
    ok = "CompileError" in title
    return ("a browser that cannot compile it", ok, title)


def with_profile(browser, profile):
    """The browser's command with a profile folder of its own."""
    return [part for part in browser if not part.startswith("--user-data-dir=")] + \
        ["--user-data-dir=" + profile]


def run(browser, site, address, work, never_ends_message):
    """Every check's result as it comes; the offline check runs in a browser with a profile of
    its own."""
    tools = DevTools(browser)
    try:
        tools.call("Page.enable")
        checks = [("a phone's keys and touches", check_touch), ("sharp canvases", check_sharp),
                  ("the keys kept from the browser", check_kept_keys),
                  ("a game pad in the page", check_gamepad),
                  ("a hidden tab holds the PC", check_hidden_tab),
                  ("loading, favicon, manifest", check_loading_and_install),
                  ("a script that never ends",
                   lambda tools, address: check_never_ending(tools, address, never_ends_message))]
        for what, check in checks:
            try:
                result = check(tools, address)
            except RuntimeError as error:
                result = (what, False, str(error))
            yield result
    finally:
        tools.close()
    yield check_offline(with_profile(browser, os.path.join(work, "offline_profile")), site, work)
    # V8 runs WebAssembly's 128-bit operations only with SSE4.1: without it, a browser that
    # cannot compile the program.
    old_browser = with_profile(browser, os.path.join(work, "old_profile"))
    yield check_cannot_compile(old_browser + ["--js-flags=--no-enable-sse4-1"], address)
