"""The page's input as a person gives it, through the browser's own key, mouse and touch
events held for real durations: a focus lost while a key is held, a held host key's repeats,
the Save snapshot button's download, the Arrows control."""

import os
import time

import device_checks
from chromium import DevTools, poll
from device_checks import CTRL, DESKTOP, hold_key, open_page, recorded, recorded_until
from session_checks import KEPT_COUNT, link_to

PICKER_OPEN = "!document.getElementById('picker').hidden"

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
    kept = tools.evaluate("keptSnapshots().then(kept => Array.from(kept[0].bytes))")
    downloaded = open(path, "rb").read() if os.path.exists(path) else b""
    ok = bool(downloaded) and downloaded == bytes(kept)
    return ("the Save snapshot button", ok, "%s: %d bytes, the kept one %d" % (
        name, len(downloaded), len(kept)))


def steps_of(tools, action):
    """The steps at which the recording holds the action."""
    return [int(line.split()[0]) for line in tools.evaluate(device_checks.RECORDING).splitlines()
            if line[:1].isdigit() and line.split(None, 1)[1] == action]


def check_touch_hold(tools, address):
    """A touch on the P key held 300 ms holds P for the steps of 300 ms (21 at 70 Hz), with no
    gap the browser's wait for a scroll would make."""
    device_checks.open_phone(tools, address, device_checks.PHONE)
    holds = []
    for _ in range(3):
        device_checks.touch(tools, "touchStart", [device_checks.centre(tools, "[data-key=P]")])
        time.sleep(0.3)
        device_checks.touch(tools, "touchEnd", [])
        recorded_until(tools, lambda actions: actions.count("release P") > len(holds))
        presses, releases = steps_of(tools, "press P"), steps_of(tools, "release P")
        holds.append(releases[-1] - presses[-1])
        time.sleep(0.2)
    return ("a touch hold of 300 ms", min(holds) >= 19, "steps held: %s" % holds)


def check_picker_release(tools, address):
    """P held while Ctrl+F3's picker opens and let go in it: the program gets the release."""
    open_page(tools, address + "index.html", DESKTOP)
    hold_key(tools, "F2", modifiers=CTRL)
    poll(lambda: tools.evaluate("document.title"), lambda title: "snapshot saved" in title)
    key_event(tools, "rawKeyDown", "KeyP")
    recorded_until(tools, lambda actions: "press P" in actions)
    hold_key(tools, "F3", modifiers=CTRL)
    tools.wait_for(PICKER_OPEN, "opened the picker", "document.title")
    time.sleep(0.1)
    key_event(tools, "keyUp", "KeyP")
    time.sleep(0.1)
    hold_key(tools, "Escape")
    actions = recorded_until(tools, lambda actions: "release P" in actions)
    return ("a key let go in the picker", "release P" in actions, " | ".join(actions))


def check_start_again(tools, address):
    """A page opened from a link, ended with Escape: Start again is a fresh session at step 0
    with no replay, and the page does not ask before it goes."""
    link = link_to("10 press P\n40 release P\n# end: step 60\n")
    open_page(tools, address + "index.html" + link, DESKTOP)
    recorded_until(tools, lambda actions: "release P" in actions)
    hold_key(tools, "Escape")
    tools.wait_for("!document.getElementById('ended').hidden", "ended", "document.title")
    dialogs = len(tools.dialogs)
    click(tools, "#restart")
    tools.wait_for("location.hash === '' && typeof pageScreens === 'object' && "
                   "pageScreens.picture(0) !== null && pageScreens.picture(0).width === 320",
                   "started again", "location.href")
    device_checks.count_frames(tools)
    device_checks.wait_frames(tools, 70, "after starting again")
    actions = recorded(tools)
    asked = len(tools.dialogs) - dialogs
    ok = not actions and not asked and "replay" not in tools.evaluate("document.title")
    return ("Start again after a link", ok, "address %s, recording %s, %d dialogs" % (
        tools.evaluate("location.href"), actions, asked))


def check_touch_unsaved(tools, address):
    """A session of touches alone asks before a reload."""
    open_page(tools, address + "index.html", device_checks.PHONE, touch=True)
    device_checks.touch(tools, "touchStart", [device_checks.centre(tools, "[data-key=P]")])
    time.sleep(0.1)
    device_checks.touch(tools, "touchEnd", [])
    recorded_until(tools, lambda actions: "release P" in actions)
    dialogs = len(tools.dialogs)
    # Leaving by the address, as a reload does (DevTools' own reload skips the page's asking).
    tools.call("Page.navigate", {"url": tools.evaluate("location.href")})
    asked = poll(lambda: tools.dialogs[dialogs:], lambda asked: "beforeunload" in asked,
                 seconds=10)
    return ("a touch-only session", "beforeunload" in asked, "dialogs on reload: %s" % asked)


# The browser's Keyboard Lock as the page finds it: (what, a stand-in for navigator.keyboard
# that records what the page locks; whether the lock is granted)
KEYBOARD_LOCKS = [("granted", "Promise.resolve()", True),
                  ("refused", "Promise.reject(new Error('no lock'))", False)]


def check_escape_in_fullscreen(tools, address):
    """In full screen the page locks Escape and Escape ends the program; where the browser
    refuses the lock, the strip says that Escape leaves full screen first. A headless browser
    leaves full screen on no key, so the lock asked for is looked at as well."""
    faults = []
    for what, answer, granted in KEYBOARD_LOCKS:
        open_page(tools, address + "index.html", DESKTOP)
        tools.evaluate("window.locked = []; Object.defineProperty(navigator, 'keyboard', {"
                       "configurable: true, value: {lock: keys => { locked.push(...keys); "
                       "return %s; }}}); true" % answer)
        click(tools, "#fullscreen")
        tools.wait_for("!!document.fullscreenElement", "went full screen", "document.title")
        if granted:
            hold_key(tools, "Escape")
            ended = poll(lambda: tools.evaluate("!document.getElementById('ended').hidden"),
                         bool, seconds=10)
            locked = tools.evaluate("locked")
            if not ended or locked != ["Escape"]:
                faults.append("lock %s: %s, locked %s" % (what, "ended" if ended else
                                                          "still running", locked))
        else:
            strip = poll(lambda: tools.evaluate("document.getElementById('strip').textContent"),
                         lambda strip: "Escape leaves full screen first" in strip, seconds=10)
            if "Escape leaves full screen first" not in strip:
                faults.append("lock %s: the strip says %s" % (what, strip))
        tools.evaluate("document.exitFullscreen().then(() => true)")
    return ("Escape in full screen", not faults, "; ".join(faults) or
            "Escape locked and ending the program; without the lock the strip tells")


# The page's arrows setting, and the steps an arrow held 150 ms in edit mode may be held for:
# held is as pressed (10 frames at 70 Hz), a tap is one frame's press. The browser remembers
# the last, the default, for the checks after.
ARROWS_SETTINGS = [("held", range(7, 15)), ("tapped", range(1, 3))]


def check_arrows_setting(tools, address):
    """Down held 150 ms in edit mode, under each choice of the page's Arrows control."""
    faults = []
    seen = []
    for setting, held_for in ARROWS_SETTINGS:
        open_page(tools, address + "index.html", DESKTOP)
        tools.evaluate("const arrows = document.getElementById('arrows'); arrows.value = '%s';"
                       " arrows.dispatchEvent(new Event('change', {bubbles: true})); true"
                       % setting)
        hold_key(tools, "F12")
        recorded_until(tools, lambda actions: "release F12" in actions)
        time.sleep(0.5)
        hold_key(tools, "ArrowDown", seconds=0.15)
        recorded_until(tools, lambda actions: "release GreyDown" in actions)
        presses, releases = steps_of(tools, "press GreyDown"), steps_of(tools, "release GreyDown")
        held = releases[-1] - presses[-1] if presses and releases else -1
        seen.append("%s %d" % (setting, held))
        if held not in held_for:
            faults.append("%s: Down held for %d steps" % (setting, held))
    return ("the Arrows control", not faults, "; ".join(faults) or ", ".join(seen))


def check_focus_after_control(tools, address):
    """After a click on Save recording, O reaches the game."""
    open_page(tools, address + "index.html", DESKTOP)
    click(tools, "#save-recording")
    hold_key(tools, "KeyO", key="o")
    actions = recorded_until(tools, lambda actions: "press O" in actions)
    return ("keys after a control's click", "press O" in actions, " | ".join(actions) or
            "nothing recorded")


def run(browser, address, work):
    """Every check's result as it comes."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        checks = [("a touch hold of 300 ms", check_touch_hold),
                  ("a focus lost with a key down", check_focus_losses),
                  ("a key let go in the picker", check_picker_release),
                  ("Start again after a link", check_start_again),
                  ("a touch-only session", check_touch_unsaved),
                  ("Escape in full screen", check_escape_in_fullscreen),
                  ("keys after a control's click", check_focus_after_control),
                  ("the Arrows control", check_arrows_setting),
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
