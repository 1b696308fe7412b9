"""Kept sessions in the page: a session played with a person's presses, its browser killed with
no clean end, the page opened again in the same profile: the resume is offered; resumed, the
session stands where the native replay of its journal (read out of the browser's storage)
does, and Ctrl+Z goes back through the presses before the kill. The kept list resumes a past
session and deletes everything kept but the session of the moment. Each check gives (what it
shows, verdict, what was seen)."""

import os
import re
import subprocess
import time

import device_checks
from chromium import DevTools, poll
from device_checks import CTRL, DESKTOP, SHIFT, STRIP_TEXT, hold_key, open_page
from input_checks import click

# The newest session's journal as the browser keeps it.
NEWEST_JOURNAL = "readNewest().then(session => session ? session.text : '')"
# A person's presses in play: (key, held for, then let go for), in seconds.
PRESSES = [("KeyP", 0.3, 0.4), ("KeyO", 0.2, 0.3), ("KeyP", 0.15, 0.2)]
# How long the journal may take to reach the browser's storage after a release.
KEPT_WITHIN = 10


def actions(text):
    """A recording's input lines, step and action."""
    return [line for line in text.splitlines() if line[:1].isdigit()]


def presses(text):
    return [int(line.split()[0]) for line in actions(text) if line.split()[1] == "press"]


def kill(tools):
    """The browser killed as a crash or a power cut would, without a clean end."""
    tools.process.kill()
    tools.process.wait(timeout=30)
    os.close(tools.commands)
    os.close(tools.answers)


def played_and_killed(browser, address):
    """The journal of a session of PRESSES, as the browser kept it when it was killed."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, address + "index.html", DESKTOP)
        for code, held, apart in PRESSES:
            hold_key(tools, code, seconds=held, key=code[-1].lower())
            time.sleep(apart)
        journal = poll(lambda: tools.evaluate(NEWEST_JOURNAL),
                       lambda text: len(actions(text)) >= 2 * len(PRESSES), KEPT_WITHIN)
        # A checkpoint or two after the last release.
        time.sleep(1.5)
        journal = tools.evaluate(NEWEST_JOURNAL)
    except BaseException:
        tools.close()
        raise
    kill(tools)
    return journal


def check_resumed(browser, address, zorban, work):
    journal = played_and_killed(browser, address)
    kept = actions(journal)
    if len(kept) != 2 * len(PRESSES) or "# ended:" in journal:
        return ("a killed page's journal", False, "the browser kept: " + " | ".join(kept))
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, address + "index.html", DESKTOP)
        offer = tools.wait_for("(%s).includes('resume the session of') && %s" % (
            STRIP_TEXT, STRIP_TEXT), "offered the session kept", STRIP_TEXT)
        if tools.evaluate("document.getElementById('resume').hidden"):
            return ("a resumed page session", False, "no Resume button beside: " + offer)
        # Resumed with the page's key, which gives the program nothing; paused at once.
        hold_key(tools, "F4", modifiers=CTRL | SHIFT)
        tools.wait_for("document.title.includes('the session is resumed')", "resumed the session",
                       "document.title + ' | ' + document.getElementById('messages').textContent")
        hold_key(tools, "Pause")
        tools.wait_for("document.title.includes('paused')", "paused", "document.title")
        page = tools.evaluate("recordingText()")
        end = re.search(r"# checkpoint: step \d+ machine \w{8}\n# end: step \d+\n$", page)
        if end is None or actions(page) != kept:
            return ("a resumed page session", False, "the resumed session's recording: " +
                    " | ".join(actions(page)) + " | the journal's: " + " | ".join(kept))
        # The journal's replay, checked against where the page stands.
        script = os.path.join(work, "page_journal.rec")
        with open(script, "w") as out:
            out.write(journal + end.group(0))
        result = subprocess.run([zorban, "--headless", "--script", script, "--crc32"],
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            return ("a resumed page session", False, "native replay of the journal: " +
                    result.stderr.strip())
        # Ctrl+Z, held as a person holds it, goes back through the presses, the last first.
        undone = []
        for more, step in enumerate(reversed(presses(journal))):
            hold_key(tools, "KeyZ", modifiers=CTRL, key="z")
            wanted = "undone: back to step %d (%d more to undo)" % (step, len(kept) // 2 - 1 - more)
            undone.append(poll(lambda: tools.evaluate("document.title"),
                               lambda title: wanted in title, 10))
            if wanted not in undone[-1]:
                return ("a resumed page session", False, "after Ctrl+Z: " + undone[-1] +
                        ", not " + wanted)
        return ("a resumed page session", True, offer.split("\n")[0] + " | " +
                result.stdout.strip() + " | " + " | ".join(undone))
    finally:
        tools.close()


KEPT_ROWS = "[...document.querySelectorAll('#kept-list li')].map(li => li.textContent)"
# What the browser keeps for the page: sessions, snapshots.
KEPT_COUNTS = """(async () => { const db = await openJournal();
  const sessions = (await keptSessions(db)).length; db.close();
  return [sessions, (await keptSnapshots()).length]; })()"""


def check_kept_list(browser, address):
    """After the sessions above and a snapshot: the kept list's Resume on a past session loads
    the page again and resumes it; Delete all leaves only the session of the moment."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, address + "index.html", DESKTOP)
        hold_key(tools, "F2", modifiers=CTRL)
        tools.wait_for("document.title.includes('snapshot saved')", "saved a snapshot",
                       "document.title")
        click(tools, "#kept-open")
        rows = poll(lambda: tools.evaluate(KEPT_ROWS), lambda rows: len(rows) >= 4, 10)
        sessions = [row for row in rows if row.startswith("Session of ")]
        if len(sessions) < 2 or not any(row.startswith("snapshot-") for row in rows):
            return ("the kept list", False, "rows: " + " | ".join(rows))
        click(tools, "#kept-list li:nth-child(2) button")
        tools.wait_for("document.title.includes('the session is resumed')",
                       "resumed the session chosen", "document.title")
        click(tools, "#kept-open")
        poll(lambda: tools.evaluate(KEPT_ROWS), lambda rows: len(rows) >= 3, 10)
        click(tools, "#kept-delete-all")
        left = poll(lambda: tools.evaluate(KEPT_ROWS), lambda rows: len(rows) == 1, 10)
        counts = poll(lambda: tools.evaluate(KEPT_COUNTS), lambda counts: counts == [1, 0], 10)
        return ("the kept list", left == ["This session: kept as it goes"] and counts == [1, 0],
                "%s; resumed from the list; after Delete all: %s, %d sessions and %d snapshots"
                " kept" % (" | ".join(rows), " | ".join(left), counts[0], counts[1]))
    finally:
        tools.close()


def run(browser, address, zorban, work):
    """Every check's result as it comes, in a profile of their own."""
    profile = device_checks.with_profile(browser, os.path.join(work, "journal_profile"))
    for what, check in (("a resumed page session",
                         lambda: check_resumed(profile, address, zorban, work)),
                        ("the kept list", lambda: check_kept_list(profile, address))):
        try:
            yield check()
        except RuntimeError as error:
            yield (what, False, str(error))
