"""The page's input as a person gives it, through the browser's own key, mouse and touch
events held for real durations: a focus lost while a key is held, a held host key's repeats,
the Save snapshot button's download."""

import os
import time

import device_checks
from chromium import DevTools, poll
from device_checks import CTRL, DESKTOP, hold_key, open_page, recorded, recorded_until
from session_checks import KEPT_COUNT

# Ways the game screen loses the focus while a key is down: (what, how)
FOCUS_LOSSES = [
    ("to a control", None),
    ("the window's", "window.dispatchEvent(new FocusEvent('blur'))"),
    ("a hidden tab", "Object.defineProperty(document, 'hidden', {configurable: true, "
     "get: () => true}); document.dispatchEvent(new Event('visibilitychange')); "
     "setTimeout(() => { delete document.hidden; "
     "document.dispatchEvent(new Event('visibilitychange')); }, 300)"),
]


def click(tools, selector, seconds=0.1):
    """A mouse press on the element's centre, held, then let go."""
    x, y = device_checks.centre(tools, selector)
    event = {"x": x, "y": y, "button": "left", "clickCount": 1}
    tools.call("Input.dispatchMouseEvent", dict(event, type="mouseMoved"))
    tools.call("Input.dispatchMouseEvent", dict(event, type="mousePressed"))
    time.sleep(seconds)
    tools.call("Input.dispatchMouseEvent", dict(event, type="mouseReleased"))


def key_event(tools, kind, code, modifiers=0, repeat=False):
    tools.call("Input.dispatchKeyEvent", {"type": kind, "code": code, "key": code,
                                          "modifiers": modifiers, "autoRepeat": repeat})


def check_focus_losses(tools, address):
    """P held while the game screen loses the focus: the program gets P's release."""
    faults = []
    for what, lose in FOCUS_LOSSES:
        open_page(tools, address + "index.html", DESKTOP)
        key_event(tools, "rawKeyDown", "KeyP")
        recorded_until(tools, lambda actions: "press P" in actions)
        if lose:
            tools.evaluate(lose + "; true")
        else:
            click(tools, "#phosphor")
        actions = recorded_until(tools, lambda actions: "release P" in actions)
        key_event(tools, "keyUp", "KeyP")
        if "release P" not in actions:
            faults.append("P still held after a focus loss " + what)
    return ("a focus lost with a key down", not faults,
            "; ".join(faults) or "P let go: " + ", ".join(what for what, _ in FOCUS_LOSSES))


def check_held_host_key(tools, address):
    """Ctrl+F2 held with the browser's repeats a few frames apart saves one snapshot."""
    open_page(tools, address + "index.html", DESKTOP)
    before = tools.evaluate(KEPT_COUNT)
    key_event(tools, "rawKeyDown", "F2", CTRL)
    for _ in range(3):
        time.sleep(0.1)
        key_event(tools, "rawKeyDown", "F2", CTRL, repeat=True)
    key_event(tools, "keyUp", "F2", CTRL)
    poll(lambda: tools.evaluate("document.title"), lambda title: "snapshot saved" in title)
    # A repeat taken as a press would save again by the next frames.
    device_checks.count_frames(tools)
    device_checks.wait_frames(tools, 10, "after Ctrl+F2")
    saved = tools.evaluate(KEPT_COUNT) - before
    return ("a held Ctrl+F2", saved == 1, "%d snapshots saved" % saved)


def check_save_button(tools, address, work):
    """A click on Save snapshot keeps a snapshot and downloads the same file."""
    folder = os.path.join(work, "downloads")
    os.makedirs(folder, exist_ok=True)
    open_page(tools, address + "index.html", DESKTOP)
    tools.call_browser("Browser.setDownloadBehavior", {"behavior": "allow",
                                                       "downloadPath": folder})
    click(tools, "#save-snapshot")
    title = poll(lambda: tools.evaluate("document.title"), lambda title: "snapshot saved" in title)
    name = "zorban-" + title.split("snapshot saved: ", 1)[-1].strip()
    path = os.path.join(folder, name)
    poll(lambda: os.path.exists(path), bool, seconds=30)
    kept = tools.evaluate("zorbanPage.newestSnapshot().then(kept => Array.from(kept.bytes))")
    downloaded = open(path, "rb").read() if os.path.exists(path) else b""
    ok = bool(downloaded) and downloaded == bytes(kept)
    return ("the Save snapshot button", ok, "%s: %d bytes, the kept one %d" % (
        name, len(downloaded), len(kept)))


def run(browser, address, work):
    """Every check's result as it comes."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        checks = [("a focus lost with a key down", check_focus_losses),
                  ("a held Ctrl+F2", check_held_host_key),
                  ("the Save snapshot button",
                   lambda tools, address: check_save_button(tools, address, work))]
        for what, check in checks:
            try:
                yield check(tools, address)
            except RuntimeError as error:
                yield (what, False, str(error))
    finally:
        tools.close()
