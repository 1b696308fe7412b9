#!/usr/bin/python3
"""The page in a real browser: headless Chromium loads it from a server started here on
127.0.0.1, runs scripts through the page's ?script=URL&steps=N interface, and compares each
title with the native headless host's --crc32 line for the same script and steps. A bad
script must give the headless host's message. Then the game itself takes key events and real
pointer moves (sent through Chromium's DevTools protocol, at a device pixel ratio of 2): the
editor's cursor must move between the same pixels as the headless host's for the same
positions. Snapshots and links go between the page and the native build (session_checks.py);
the page on a phone, with a game pad, hidden, offline and at several sizes is
device_checks.py's; a person's keys, clicks and touches input_checks.py's; the time buttons
and the timeline by touch time_checks.py's; inputs past their limits limit_checks.py's; an
hour of session time soak_check.py's; the screens' pixels, drawn with WebGL 2 and without it,
picture_checks.py's; a session kept, killed and resumed,
journal_checks.py's; the clips, clip_checks.py's. One screenshot of the page in edit mode
is written for the README.

usage: browser_test.py SITE_DIR ZORBAN SCREENSHOT
"""

import json
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile
import clip_checks
import device_checks
import input_checks
import journal_checks
import limit_checks
import picture_checks
import phone_checks
import session_checks
import soak_check
import time_checks
from chromium import DevTools, Server, chromium_command

TESTS = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(os.path.dirname(TESTS), "e2e")

# (what it shows, script under tests/e2e, steps or None to run until the script's Escape)
RUNS = [
    ("walking right", "p_held.txt", 150),
    ("Escape ends the program", "escape_at_step_5.txt", None),
    ("the editor's menu", "editor_session.txt", 12),
    ("objects made and dragged", "editor_session.txt", 45),
    ("the whole editing session", "editor_session.txt", 110),
    ("undo and redo", "undo_redo.txt", 150),
]
SCREENSHOT_RUN = ("editor_session.txt", 45)
SCREENSHOT_SIZE = "1328,560"


def page_title(browser, url):
    result = subprocess.run(browser + ["--virtual-time-budget=120000", "--dump-dom", url],
                            capture_output=True, text=True, timeout=300)
    found = re.search(r"<title>(.*?)</title>", result.stdout, re.S)
    return found.group(1).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">") \
        if found else "(no title)"


def page_messages(browser, url):
    result = subprocess.run(browser + ["--virtual-time-budget=120000", "--dump-dom", url],
                            capture_output=True, text=True, timeout=300)
    found = re.search(r'<pre id="messages"[^>]*>(.*?)</pre>', result.stdout, re.S)
    return found.group(1).strip() if found else "(no messages)"


def headless(zorban, script, steps, *options):
    limit = ["--steps", str(steps)] if steps is not None else []
    result = subprocess.run([zorban, "--headless", "--script", script, *limit, "--crc32",
                             *options], capture_output=True, text=True, timeout=300)
    return result.returncode, result.stdout.strip(), result.stderr.strip()


# The back-buffer positions the pointer visits, as "mouse X Y none" would put the driver.
POINTER_STOPS = [(150, 80), (40, 120)]
# Into edit mode, then the third option, "Move the objects"; as a script, a few steps apart.
EDITOR_KEYS = ["F12", "ArrowDown", "ArrowDown", "Enter"]
EDITOR_SCRIPT = "1 press F12\n2 release F12\n5 press GreyDown\n6 release GreyDown\n" \
                "9 press GreyDown\n10 release GreyDown\n13 press Enter\n14 release Enter\n"


def changed_box(before, after, step):
    """The smallest box (left, top, right, bottom) of 320 x 200 pixels that differ."""
    box = None
    for i in range(0, 64000):
        if before[i * step:(i + 1) * step] != after[i * step:(i + 1) * step]:
            x, y = i % 320, i // 320
            box = (x, y, x, y) if box is None else \
                (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def headless_cursor_box(zorban, work):
    pictures = []
    for x, y in POINTER_STOPS:
        script = os.path.join(work, "pointer.txt")
        with open(script, "w") as f:
            f.write(EDITOR_SCRIPT + "20 mouse %d %d none\n" % (x, y))
        raw = os.path.join(work, "pointer.raw")
        subprocess.run([zorban, "--headless", "--script", script, "--steps", "30",
                        "--dump-raw", raw], check=True, timeout=300)
        with open(raw, "rb") as f:
            pictures.append(f.read())
    return changed_box(pictures[0], pictures[1], 1)


def page_cursor_box(browser, address):
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setDeviceMetricsOverride",
                   {"width": 1200, "height": 700, "deviceScaleFactor": 2, "mobile": False})
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.navigate", {"url": address + "index.html"})
        tools.wait_for("typeof pageScreens === 'object' && pageScreens.picture(0) !== null",
                       "showed its game screen", "document.title")
        device_checks.count_frames(tools)
        # Taps: down and up in one task, so both fall between the same two frames and the
        # page holds the key down for one frame, as the script's steps do (a longer hold moves
        # the option menu's list again). Each is taken, then a few frames pass, as the
        # script's steps apart.
        for taps, code in enumerate(EDITOR_KEYS, 1):
            tools.evaluate("for (const type of ['keydown', 'keyup']) "
                           "document.activeElement.dispatchEvent(new KeyboardEvent(type, "
                           "{code: '%s', bubbles: true, cancelable: true})); true" % code)
            device_checks.recorded_until(tools, lambda actions: sum(
                action.startswith("release ") for action in actions) >= taps)
            device_checks.wait_frames(tools, 3, "after the tap of " + code)
        box = tools.evaluate("JSON.stringify(CANVASES[0].getBoundingClientRect())")
        box = json.loads(box)
        pictures = []
        for x, y in POINTER_STOPS:
            # The middle of the screen pixel under back-buffer pixel (x, y).
            client_x = box["left"] + (x + 16 + 0.5) * box["width"] / 320
            client_y = box["top"] + (y + 7 + 0.5) * box["height"] / 200
            tools.call("Input.dispatchMouseEvent",
                       {"type": "mouseMoved", "x": client_x, "y": client_y})
            device_checks.recorded_until(tools, lambda actions: "mouse %d %d none" % (x, y)
                                         in actions)
            device_checks.wait_frames(tools, 3, "with the pointer at %d, %d" % (x, y))
            pictures.append(bytes(tools.evaluate(
                "Array.from(pageScreens.picture(0).data)")))
        return changed_box(pictures[0], pictures[1], 4)
    finally:
        tools.close()


STRIP_TEXT = device_checks.STRIP_TEXT
# The keys the strip lists after the start: snapshots, undo, screenshots and the last 30 s clip,
# not the window's clip of what comes.
START_KEYS = ["F12 editor", "Alt+Enter full screen", "Ctrl+F2 save snapshot", "Ctrl+Z undo",
              "Ctrl+F5 screenshots", "Ctrl+F10 last 30 s clip"]


def page_strips(browser, address):
    """The page's status strip after the start, and in edit mode after F12."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.navigate", {"url": address + "index.html"})
        # The keys are listed for the first seconds, a page of them at a time: every line
        # shown is kept until the strip has shown each of them.
        seen = "(window.stripSeen = (window.stripSeen || '') + '\\n' + (%s))" % STRIP_TEXT
        keys = ", ".join("'%s'" % key for key in START_KEYS)
        seen_all = tools.wait_for("(shown => [%s].every(key => shown.includes(key)) && shown)(%s)"
                                  % (keys, seen), "showed each of its strip's keys",
                                  "window.stripSeen")
        start = "\n".join(line for line in dict.fromkeys(seen_all.split("\n")) if line)
        tools.evaluate("for (const type of ['keydown', 'keyup']) "
                       "document.activeElement.dispatchEvent(new KeyboardEvent(type, "
                       "{code: 'F12', bubbles: true, cancelable: true})); true")
        editing = tools.wait_for("(%s).includes('editor: new objects') && %s" % (
                                     STRIP_TEXT, STRIP_TEXT),
                                 "showed the editor in its strip", STRIP_TEXT)
        return start, editing
    finally:
        tools.close()


def event_kinds_apart(site):
    """The event kinds the page's script gives that the program's table (host/web/page.h)
    does not name, and those it names that the script never gives."""
    with open(os.path.join(os.path.dirname(TESTS), "..", "host", "web", "page.h")) as f:
        table = set(re.findall(r'\{PageEvent::Kind::\w+, +"(\w+)"\}', f.read()))
    given = set()
    for name in os.listdir(site):
        if name.endswith(".js") and name != "zorban.js" and name != "sw.js":
            with open(os.path.join(site, name)) as f:
                text = f.read()
            given |= set(re.findall(r'kind: "(\w+)"', text))
            given |= set(re.findall(r'takeKey\(event, "(\w+)"\)', text))
    return sorted(given - table), sorted(table - given)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, zorban, screenshot = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory(prefix="zorban_browser_") as work:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        shutil.copytree(E2E, os.path.join(root, "scripts"),
                        ignore=shutil.ignore_patterns("*.cpp", "*.json"))
        browser = chromium_command(os.path.join(work, "profile"))
        server = Server(root)
        try:
            unknown, unused = event_kinds_apart(site)
            verdict = "ok" if not unknown and not unused else "FAILED"
            print("%-28s given, not named: %s | named, never given: %s  %s" % (
                "the page's event kinds", unknown or "none", unused or "none", verdict))
            if verdict != "ok":
                failures.append("the page's event kinds")

            for what, script, steps in RUNS:
                url = "%sindex.html?script=scripts/%s" % (server.address, script)
                if steps is not None:
                    url += "&steps=%d" % steps
                title = page_title(browser, url)
                status, line, errors = headless(zorban, os.path.join(E2E, script), steps)
                verdict = "ok" if status == 0 and title == line else "FAILED"
                print("%-28s page: %s | headless: %s  %s" % (what, title, line or errors, verdict))
                if verdict != "ok":
                    failures.append(what)

            # A bad line: the same message as the headless host, the file named as given.
            title = page_title(browser, server.address + "index.html?script=scripts/malformed.txt")
            _, _, errors = headless(zorban, os.path.join(E2E, "malformed.txt"), 10)
            expected = "zorban error: scripts/malformed.txt:" + errors.split("malformed.txt:", 1)[1]
            verdict = "ok" if title == expected else "FAILED"
            print("%-28s page: %s | expected: %s  %s" % ("a bad script", title, expected, verdict))
            if verdict != "ok":
                failures.append("a bad script")

            # No panel picture beside the page: the headless host's warning, on the page.
            os.remove(os.path.join(root, "panel.pcx"))
            shown = page_messages(browser, server.address + "index.html?script=scripts/" +
                                  "p_held.txt&steps=5")
            empty = os.path.join(work, "empty")
            os.makedirs(empty)
            _, _, errors = headless(zorban, os.path.join(E2E, "p_held.txt"), 5, "--dir", empty)
            expected = errors.replace(empty, "/data")
            verdict = "ok" if expected and shown == expected else "FAILED"
            print("%-28s page: %s | expected: %s  %s" % ("no panel picture", shown, expected,
                                                         verdict))
            if verdict != "ok":
                failures.append("no panel picture")
            shutil.copy(os.path.join(site, "panel.pcx"), root)

            # Real keys and pointer: the cursor moves between the same pixels as headless.
            expected = headless_cursor_box(zorban, work)
            try:
                shown = page_cursor_box(browser, server.address)
            except RuntimeError as error:
                shown = str(error)
            verdict = "ok" if expected and shown == expected else "FAILED"
            print("%-28s page: %s | headless: %s  %s" % ("keys and pointer", shown, expected,
                                                         verdict))
            if verdict != "ok":
                failures.append("keys and pointer")

            # The status strip: the keys that work in the page after the start (snapshots,
            # undo, screenshots and the last 30 s clip, not the window's clip of what comes),
            # then the editor's state.
            try:
                start, editing = page_strips(browser, server.address)
            except RuntimeError as error:
                start, editing = str(error), ""
            start_line = start.replace("\n", " | ")
            verdict = "ok" if (all(key in start for key in START_KEYS) and
                               "Ctrl+F9" not in start and
                               "editor: new objects LEAFPLAT" in editing) else "FAILED"
            print("%-28s page: %s | %s  %s" % ("the status strip", start_line,
                                              editing.replace("\n", " | "), verdict))
            if verdict != "ok":
                failures.append("the status strip")

            # The play page's recording: a headless script under a header that the native
            # build accepts as its own, holding the keys the page was given, and of Ctrl+O
            # only Ctrl, ending with its checkpoint, which the native replay passes.
            shutil.copy(os.path.join(TESTS, "recording_check.html"), root)
            title = page_title(browser, server.address + "recording_check.html")
            recording = os.path.join(work, "page.rec")
            with open(recording, "w") as out:
                out.write(title.replace(" | ", "\n") + "\n")
            status, _, errors = headless(zorban, recording, None)
            actions = [line.split(None, 1)[1] for line in title.split(" | ") if line[:1].isdigit()]
            end = re.search(r"# checkpoint: step (\d+) machine \w{8} \| # end: step (\d+)$", title)
            verdict = "ok" if (status == 0 and title.startswith("# zorban recording | ") and
                               end is not None and end.group(1) == end.group(2) and
                               "press P" in actions and "release P" in actions and
                               "press 0x1D" in actions and "press O" not in actions) else "FAILED"
            print("%-28s page: %s | headless: %s  %s" % ("the page's recording", title,
                                                         errors or "replayed", verdict))
            if verdict != "ok":
                failures.append("the page's recording")

            # The page on a phone, at every size, with its keys, hidden, offline
            # (device_checks.py); a script that never ends is refused as headless refuses it.
            _, _, refusal = headless(zorban, os.path.join(E2E, "p_held.txt"), None)
            for what, ok, seen in device_checks.run(browser, root, server.address, work,
                                                    refusal.split("zorban: ", 1)[-1]):
                print("%-28s %s  %s" % (what, seen, "ok" if ok else "FAILED"))
                if not ok:
                    failures.append(what)

            fresh = device_checks.with_profile(browser, os.path.join(work, "phone_profile"))
            for what, ok, seen in phone_checks.run(browser, server.address, fresh, server):
                print("%-28s %s  %s" % (what, seen, "ok" if ok else "FAILED"))
                if not ok:
                    failures.append(what)

            for what, ok, seen in itertools.chain(
                    input_checks.run(browser, server.address, work),
                    time_checks.run(browser, server.address, zorban, work),
                    picture_checks.run(browser, server.address, zorban, E2E, work),
                    journal_checks.run(browser, server.address, zorban, work),
                    clip_checks.run(browser, server.address, zorban, work)):
                print("%-28s %s  %s" % (what, seen, "ok" if ok else "FAILED"))
                if not ok:
                    failures.append(what)

            failures += session_checks.run(browser, server.address, root, zorban, work,
                                           page_title, headless)
            failures += limit_checks.run(browser, server.address, root, zorban, work)
            failures += soak_check.run(browser, server.address, root, zorban, work, headless)

            script, steps = SCREENSHOT_RUN
            url = "%sindex.html?script=scripts/%s&steps=%d" % (server.address, script, steps)
            os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
            subprocess.run(browser + ["--virtual-time-budget=120000", "--hide-scrollbars",
                                      "--window-size=" + SCREENSHOT_SIZE,
                                      "--screenshot=" + os.path.abspath(screenshot), url],
                           capture_output=True, timeout=300)
            if not os.path.exists(screenshot) or os.path.getsize(screenshot) < 10000:
                failures.append("the screenshot")
            else:
                print("screenshot: " + screenshot)
        finally:
            server.stop()
    if failures:
        sys.exit("browser test: failed: " + ", ".join(failures))


if __name__ == "__main__":
    main()
