"""The session's time by touch on a phone, driven through Chromium's DevTools protocol with a
person's presses: the timeline dragged by a finger shows the step under it and, let go, lands
where the native headless replay of the same input with `STEP back N` does; the fast-forward
button held runs the session faster than 1x, and let go by a lost touch runs it at 1x again;
the rewind button held goes back; a frame button pauses a running session, then steps exactly
one frame on, and one back. Each
check gives (what it shows, verdict, what was seen)."""

import json
import os
import re
import subprocess
import time

from chromium import DevTools, poll
from device_checks import centre, open_phone, touch
from phone_checks import UPRIGHT, action, press, strip, strip_says
from picture_checks import png_rgb

# The timeline's label, as the strip shows it while paused or dragging.
LABEL = re.compile(r"step (\d+), frame (\d+) ")
# How long a finger walks the hero before the session is paused, holds a fast forward, and
# holds a rewind.
WALK = 1.5
HOLD = 1.0
REWIND = 0.5


def label(tools):
    """The step and the frame count the strip's timeline shows; None while it shows none."""
    found = LABEL.search(strip(tools))
    return (int(found.group(1)), int(found.group(2))) if found else None


def label_once(tools, holds, what):
    """The label once holds(label) is true; a RuntimeError naming what was wanted otherwise."""
    seen = poll(lambda: label(tools), lambda seen: seen is not None and holds(seen))
    if seen is None or not holds(seen):
        raise RuntimeError("%s: the timeline showed %s (strip: %r)" % (what, seen, strip(tools)))
    return seen


def recording(tools):
    """The page's recording, as Save recording gives it, with its end."""
    return tools.evaluate("recordingText()")


def end_step(text):
    return int(re.search(r"^# end: step (\d+)$", text, re.M).group(1))


def backs(text):
    """The recording's steps back: (step, the step gone back to)."""
    return [(int(a), int(b)) for a, b in re.findall(r"^(\d+) back (\d+)$", text, re.M)]


def game_picture(tools):
    """The game screen the page shows, 320 x 200 bytes red, green, blue."""
    rgba = tools.evaluate("Array.from(pageScreens.picture(0).data)")
    return bytes(value for i, value in enumerate(rgba) if i % 4 != 3)


def headless_picture(zorban, script, work, *options):
    """The page on view where the headless run of the script ends: its exit status, its
    message and its picture (None where it wrote none)."""
    png = os.path.join(work, "time_check.png")
    if os.path.exists(png):
        os.remove(png)
    result = subprocess.run([zorban, "--headless", "--script", script, "--dump-png", png,
                             *options], capture_output=True, text=True, timeout=300)
    picture = png_rgb(png)[2] if os.path.exists(png) else None
    return result.returncode, result.stderr.strip(), picture


def cut_at(text, step):
    """The recording's header, checkpoints and input before the step, without its end."""
    def before(line):
        found = re.match(r"(?:# checkpoint: step )?(\d+) ", line)
        return line.startswith("#") and not found and not line.startswith("# end:") or \
            found is not None and int(found.group(1)) < step
    return "".join(line + "\n" for line in text.splitlines() if before(line))


def write(work, name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def bar_box(tools):
    return json.loads(tools.evaluate(
        "JSON.stringify(document.querySelector('#strip .timeline-bar').getBoundingClientRect())"))


def place_of(box, present, step):
    """A whole pixel of the bar whose step, by the bar's rule (its left end the history's first
    step, 0 for a fresh session; its right end the present; the nearest step between), is
    `step`, away from the halves between two steps; and that step."""
    for x in sorted(range(int(box["left"]), int(box["right"])),
                    key=lambda x: abs(x - box["left"] - step / present * box["width"])):
        under = (x - box["left"]) / box["width"] * present
        if abs(under - round(under)) < 0.3:
            return x, round(under)
    raise RuntimeError("no pixel of the bar for step %d" % step)


def check_timeline_drag(tools, address, zorban, work):
    """Walking, then paused: a finger down on the timeline at a third and slid to two thirds
    shows each step under it (in play every step is a frame), and the game screen of the
    headless run cut there; let go, the recording goes back there, and its replay with `STEP
    back N` to the step the bar's rule gives ends on the page's machine and picture."""
    open_phone(tools, address, UPRIGHT)
    press(tools, "#touch-keys [data-key=P]", WALK)
    action(tools, "pause")
    strip_says(tools, "paused:", "the pause button")
    present, _ = label_once(tools, lambda seen: True, "paused")
    box = bar_box(tools)
    y = box["top"] + box["height"] / 2
    first_x, first = place_of(box, present, present // 3)
    second_x, second = place_of(box, present, present * 2 // 3)
    touch(tools, "touchStart", [(first_x, y)])
    try:
        time.sleep(0.2)
        shown_first = label_once(tools, lambda seen: seen[0] == first,
                                 "a finger at step %d" % first)
        touch(tools, "touchMove", [(second_x, y)])
        time.sleep(0.2)
        shown_second = label_once(tools, lambda seen: seen[0] == second,
                                  "the finger slid to step %d" % second)
        time.sleep(0.3)
        dragged = game_picture(tools)
    finally:
        touch(tools, "touchEnd", [])
    strip_says(tools, "back to step %d" % second, "the finger let go")
    landed = game_picture(tools)
    text = recording(tools)

    faults = []
    went = backs(text)
    if [to for _, to in went] != [second]:
        faults.append("the recording went back %s, the bar's rule gives step %d" % (went,
                                                                                 second))
    # The input before the step under the finger, cut there, as the screen shows while dragging.
    status, message, picture = headless_picture(zorban, write(work, "time_cut.rec",
                                                              cut_at(text, second)),
                                                work, "--steps", str(second))
    if status != 0 or picture != dragged:
        faults.append("while dragging, the game screen is not the headless run's cut at step %d "
                      "(%s)" % (second, message or "its picture differs"))
    # The page's own recording with its step back to where the bar's rule puts it: replayed,
    # it ends on the page's last checkpoint, the machine of that step, and on its picture.
    step = went[-1][0] if len(went) == 1 else None
    if step is not None:
        replay = re.sub(r"^%d back \d+$" % step, "%d back %d" % (step, second), text,
                        flags=re.M)
        status, message, picture = headless_picture(
            zorban, write(work, "time_back.rec", replay), work)
        if status != 0:
            faults.append("`%d back %d` headless: %s" % (step, second, message))
        elif picture != landed:
            faults.append("let go, the game screen is not the headless one after `%d back %d`" %
                          (step, second))
    return ("the timeline by touch", not faults, "; ".join(faults) or
            "paused at step %d; the finger at step %d (%s), slid to %d (%s), let go: `%d back "
            "%d`, the headless replay's machine and picture" % (
                present, first, "step %d, frame %d" % shown_first, second,
                "step %d, frame %d" % shown_second, step, second))


def steps_in(tools, seconds):
    """The steps the session goes on by in a while of the wall clock's, per second."""
    before, at = end_step(recording(tools)), time.time()
    time.sleep(seconds)
    after, now = end_step(recording(tools)), time.time()
    return (after - before) / (now - at)


def check_held_buttons(tools, address):
    """Steps a second at 1x, then with the fast-forward button held for a second: at least
    twice as many; the touch then lost (the browser's cancel), the strip's speed goes. The
    rewind button held for a while: the session rewinds, and let go goes back to an earlier
    step."""
    open_phone(tools, address, UPRIGHT)
    normal = steps_in(tools, HOLD)
    touch(tools, "touchStart", [centre(tools, "#touch-keys [data-time=fastForward]")])
    strip_says(tools, "speed 4x", "the fast-forward button held")
    fast = steps_in(tools, HOLD)
    touch(tools, "touchCancel", [])
    speed_gone = poll(lambda: "speed" not in strip(tools), bool, seconds=10)
    held_at = end_step(recording(tools))
    touch(tools, "touchStart", [centre(tools, "#touch-keys [data-time=rewind]")])
    strip_says(tools, "rewinding:", "the rewind button held")
    time.sleep(REWIND)
    touch(tools, "touchEnd", [])
    strip_says(tools, "back to step", "the rewind button let go")
    went = backs(recording(tools))
    faults = []
    if fast < 2 * normal:
        faults.append("%.0f steps a second held, %.0f at 1x" % (fast, normal))
    if not speed_gone:
        faults.append("a lost touch left the strip at %r" % strip(tools))
    if len(went) != 1 or went[0][1] >= held_at:
        faults.append("a rewind held from step %d went %s" % (held_at, went))
    return ("held buttons by touch", not faults, "; ".join(faults) or
            "%.0f steps a second at 1x, %.0f with fast forward held (%.1fx), let go by a lost "
            "touch; a rewind held %.1f s from step %d went back to step %d" % (
                normal, fast, fast / normal, REWIND, held_at, went[0][1]))


def check_frame_steps(tools, address):
    """Running, the frame-on button pauses; pressed again, the timeline moves on one frame and
    stays; then the frame-back button goes back to the frame before it."""
    open_phone(tools, address, UPRIGHT)
    press(tools, "#touch-keys [data-time=frameOn]")
    strip_says(tools, "paused:", "the frame-on button while running")
    before = label_once(tools, lambda seen: True, "paused")
    press(tools, "#touch-keys [data-time=frameOn]")
    after = label_once(tools, lambda seen: seen != before, "a frame on")
    time.sleep(0.5)
    stayed = label(tools)
    press(tools, "#touch-keys [data-time=frameBack]")
    strip_says(tools, "back to step", "the frame-back button")
    went = backs(recording(tools))
    faults = []
    if after[1] != before[1] + 1 or stayed != after:
        faults.append("a frame on went from %s to %s, then %s" % (before, after, stayed))
    if [to for _, to in went] != [before[0]]:
        faults.append("a frame back from step %d went %s" % (after[0], went))
    return ("frame steps by touch", not faults, "; ".join(faults) or
            "paused at step %d, frame %d; a frame on: step %d, frame %d; a frame back: back to "
            "step %d" % (before + after + (before[0],)))


def run(browser, address, zorban, work):
    """Each check's result as it comes."""
    tools = DevTools(browser)
    try:
        for what, check in (
                ("the timeline by touch", lambda: check_timeline_drag(tools, address, zorban,
                                                                      work)),
                ("held buttons by touch", lambda: check_held_buttons(tools, address)),
                ("frame steps by touch", lambda: check_frame_steps(tools, address))):
            try:
                yield check()
            except RuntimeError as error:
                yield (what, False, str(error))
    finally:
        tools.close()
