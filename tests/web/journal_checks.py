"""Kept sessions in the page: a session played with a person's presses, its browser killed with
no clean end or its tab closed, the page opened again in the same profile: the resume is
offered, naming how it ended (killed, closed); resumed, the session stands where the native
replay of its journal (read out of the browser's storage) does, and Ctrl+Z goes back through
the presses before the end. The kept list resumes a past
session and deletes everything kept but the session of the moment; the picker lists the past
sessions, refuses another build's and resumes the one chosen. Journals planted in the
browser's storage are read as untrusted input, and storage that cannot be written is said once.
Each check gives (what it shows, verdict, what was seen)."""

import json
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


def close_tab(tools):
    """The tab closed as a person closes it; the browser ended once it is gone."""
    def tabs():
        return [target["targetId"] for target in
                tools.call_browser("Target.getTargets")["targetInfos"] if target["type"] == "page"]
    tools.call_browser("Target.closeTarget", {"targetId": tabs()[0]})
    poll(tabs, lambda left: not left, 30)
    tools.close()


# How a session's page goes, as the offer names it, and what does it.
ENDS = [("killed", kill), ("closed", close_tab)]


def played_and_ended(browser, address, end):
    """The journal of a session of PRESSES, as the browser kept it before `end`."""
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
    end(tools)
    return journal


def check_resumed(browser, address, zorban, work, ending, end):
    what = "a resumed page session (%s)" % ending
    journal = played_and_ended(browser, address, end)
    kept = actions(journal)
    if len(kept) != 2 * len(PRESSES) or "# ended:" in journal:
        return (what, False, "the browser kept: " + " | ".join(kept))
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, address + "index.html", DESKTOP)
        offer = tools.wait_for("(%s).includes('resume the session of') && %s" % (
            STRIP_TEXT, STRIP_TEXT), "offered the session kept", STRIP_TEXT)
        if "(%s)" % ending not in offer.split("\n")[0]:
            return (what, False, "the offer: " + offer.split("\n")[0])
        if tools.evaluate("document.getElementById('resume').hidden"):
            return (what, False, "no Resume button beside: " + offer)
        # Resumed with the page's key, which gives the program nothing; paused at once.
        hold_key(tools, "F4", modifiers=CTRL | SHIFT)
        tools.wait_for("document.title.includes('the session is resumed')", "resumed the session",
                       "document.title + ' | ' + document.getElementById('messages').textContent")
        hold_key(tools, "Pause")
        tools.wait_for("document.title.includes('paused')", "paused", "document.title")
        page = tools.evaluate("recordingText()")
        end = re.search(r"# checkpoint: step \d+ machine \w{8}\n# end: step \d+\n$", page)
        if end is None or actions(page) != kept:
            return (what, False, "the resumed session's recording: " +
                    " | ".join(actions(page)) + " | the journal's: " + " | ".join(kept))
        # The journal's replay, checked against where the page stands.
        script = os.path.join(work, "page_journal.rec")
        with open(script, "w") as out:
            out.write(journal + end.group(0))
        result = subprocess.run([zorban, "--headless", "--script", script, "--crc32"],
                                capture_output=True, text=True, timeout=300)
        if result.returncode != 0:
            return (what, False, "native replay of the journal: " +
                    result.stderr.strip())
        # Ctrl+Z, held as a person holds it, goes back through the presses, the last first.
        undone = []
        for more, step in enumerate(reversed(presses(journal))):
            hold_key(tools, "KeyZ", modifiers=CTRL, key="z")
            wanted = "undone: back to step %d (%d more to undo)" % (step, len(kept) // 2 - 1 - more)
            undone.append(poll(lambda: tools.evaluate("document.title"),
                               lambda title: wanted in title, 10))
            if wanted not in undone[-1]:
                return (what, False, "after Ctrl+Z: " + undone[-1] +
                        ", not " + wanted)
        return (what, True, offer.split("\n")[0] + " | " +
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


# Kept sessions planted as the newest: each journal's text made from the header of the page's
# own recording (HEADER), whether it is offered (and then resumed), and what the page says.
PLANT = """(async () => {
  const db = await openJournal();
  const transaction = db.transaction([SESSIONS, PIECES], "readwrite");
  const now = Date.now();
  const id = await requested(transaction.objectStore(SESSIONS).add({
    started: now - 5000, lastWrite: now, bytes: 0, snapshot: null, tail: "", thumbnail: null}));
  transaction.objectStore(PIECES).add({session: id, text: %s});
  await finished(transaction);
  db.close();
  return true; })()"""
HEADER = device_checks.RECORDING + ".split('\\n').slice(0, 4).join('\\n') + '\\n'"
UNTRUSTED = [("another version's journal", lambda header: re.sub(r"# code: \w+", "# code: "
                                                                  "0000000000000000", header) +
              "5 press P\n", False, "made by another version of the program (code "
              "'0000000000000000'"),
             ("a journal cut short", lambda header: header + "5 press P\n9 rele", True,
              "its last line was cut short and is left out")]
# Every write of the browser's storage fails from the page's start on.
NO_ROOM = """IDBDatabase.prototype.transaction = function () {
  throw new DOMException("no room", "QuotaExceededError"); };"""
MESSAGES = "document.getElementById('messages').textContent"
SAID = "[document.title, %s, %s].join('\\n')" % (STRIP_TEXT, MESSAGES)


def check_untrusted(browser, address):
    """Journals planted as the newest: another version's refused at the start with the reason,
    one cut short resumed with a note; and a page whose storage writes fail says so once and
    plays on."""
    tools = DevTools(browser)
    faults, seen = [], []
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        for what, text, offered, said in UNTRUSTED:
            open_page(tools, address + "index.html", DESKTOP)
            header = tools.evaluate(HEADER)
            tools.evaluate(PLANT % json.dumps(text(header)))
            open_page(tools, address + "index.html", DESKTOP)
            if offered:
                tools.wait_for("!document.getElementById('resume').hidden", "offered " + what,
                               STRIP_TEXT)
                hold_key(tools, "F4", modifiers=CTRL | SHIFT)
            shown = poll(lambda: tools.evaluate(SAID), lambda shown: said in shown, 20)
            line = next((line for line in shown.splitlines() if said in line), shown)
            seen.append(what + ": " + line)
            if said not in shown:
                faults.append(what + ": " + shown.replace("\n", " | "))
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": NO_ROOM})
        open_page(tools, address + "index.html", DESKTOP)
        for code, held, apart in PRESSES:
            hold_key(tools, code, seconds=held, key=code[-1].lower())
            time.sleep(apart)
        time.sleep(1.5)
        shown = tools.evaluate(MESSAGES)
        said = shown.count("the session's journal cannot be written (the session goes on)")
        kept_on = len(device_checks.recorded(tools)) == 2 * len(PRESSES)
        seen.append("storage that fails: said %d times, %s" % (
            said, "played on" if kept_on else "stopped"))
        if said != 1 or not kept_on:
            faults.append(seen[-1])
    finally:
        tools.close()
    return ("untrusted or unwritten journals", not faults, " | ".join(faults or seen))


PICKER_ROWS = """[...document.querySelectorAll('#picker-list li')].map(li =>
  [li.textContent, li.classList.contains('damaged'), li.classList.contains('chosen')])"""


def check_picker_rows(browser, address):
    """With no snapshot kept and two journals planted as the newest, one of another build: the
    picker (Ctrl+F3) lists the past sessions, the other build's refused with the reason; the
    older one is chosen and Enter resumes it, its input the planted journal's."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, address + "index.html", DESKTOP)
        header = tools.evaluate(HEADER)
        planted = header + "5 press P\n9 release P\n"
        tools.evaluate(PLANT % json.dumps(planted))
        tools.evaluate(PLANT % json.dumps(UNTRUSTED[0][1](header)))
        open_page(tools, address + "index.html", DESKTOP)
        hold_key(tools, "F3", modifiers=CTRL)
        rows = poll(lambda: tools.evaluate(PICKER_ROWS), lambda rows: len(rows) >= 3 and not any(
            "being checked" in text for text, _, _ in rows), 20)
        seen = " | ".join(("%s%s%s" % ("(refused) " if damaged else "", "(chosen) " if chosen else
                                       "", text)) for text, damaged, chosen in rows)
        refused, chosen = rows[0], rows[1]
        if not (refused[1] and "refused, cannot be resumed: " + UNTRUSTED[0][3] in refused[0] and
                chosen[2] and "ended: killed, resumes to step 10" in chosen[0]):
            return ("the picker's past sessions", False, "rows: " + seen)
        hold_key(tools, "Enter")
        tools.wait_for("document.title.includes('the session is resumed')",
                       "resumed the session chosen", "document.title")
        resumed = actions(tools.evaluate("recordingText()"))
        return ("the picker's past sessions", resumed == actions(planted),
                "rows: %s; resumed: %s" % (seen, " | ".join(resumed)))
    finally:
        tools.close()


def run(browser, address, zorban, work):
    """Every check's result as it comes, in a profile of their own."""
    profile = device_checks.with_profile(browser, os.path.join(work, "journal_profile"))
    checks = [("a resumed page session (%s)" % ending,
               lambda ending=ending, end=end: check_resumed(profile, address, zorban, work,
                                                            ending, end))
              for ending, end in ENDS]
    checks += [("the kept list", lambda: check_kept_list(profile, address)),
               ("the picker's past sessions", lambda: check_picker_rows(profile, address)),
               ("untrusted or unwritten journals", lambda: check_untrusted(profile, address))]
    for what, check in checks:
        try:
            yield check()
        except RuntimeError as error:
            yield (what, False, str(error))
