"""An hour of the page's session time, unpaced through ?script=: walking both ways, presses
and undos all along, so the history keeps and lets go of keyframes for the whole hour. The
page must end at the hour's last step with the native build's frame CRC; its memory is read at
the end."""

import os

from chromium import DevTools

# An hour at the VGA's 70.086 frames a second.
HOUR_STEPS = 252_310
# A cycle of six seconds: walk right, walk left, undo the walk left, walk right again.
CYCLE = [(0, "press P"), (60, "release P"), (100, "press O"), (130, "release O"),
         (200, "undo"), (300, "press P"), (350, "release P")]
CYCLE_STEPS = 420


def hour_script():
    lines = ["# An hour of walking with undos.\n"]
    for start in range(10, HOUR_STEPS - CYCLE_STEPS, CYCLE_STEPS):
        lines += ["%d %s\n" % (start + at, action) for at, action in CYCLE]
    return "".join(lines)


def page_run(browser, url):
    """The page's title at the end of the run, and its memory then in bytes."""
    tools = DevTools(browser)
    try:
        tools.call("Page.navigate", {"url": url})
        title = tools.wait_for("document.title.startsWith('zorban ') && document.title",
                               "ended the hour's run", "document.title", seconds=600)
        memory = tools.evaluate("typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0")
        return title, memory
    finally:
        tools.close()


def run(browser, address, root, zorban, work, headless):
    """The failures' names."""
    script = os.path.join(root, "scripts", "hour.txt")
    with open(script, "w") as out:
        out.write(hour_script())
    title, memory = page_run(browser, "%sindex.html?script=scripts/hour.txt&steps=%d" % (
        address, HOUR_STEPS))
    _, line, errors = headless(zorban, script, HOUR_STEPS)
    ok = title == line and title.startswith("zorban step %d " % HOUR_STEPS)
    print("%-28s page: %s, %.1f MB | headless: %s  %s" % (
        "an hour of session time", title, memory / 2**20, line or errors, "ok" if ok else "FAILED"))
    return [] if ok else ["an hour of session time"]
