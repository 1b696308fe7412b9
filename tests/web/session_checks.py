"""The session between the page and the native build: a native snapshot resumed in the page
with a script (?state=URL), a link's recording played unpaced (#r=, ?steps=N), a link made
from a snapshot refused, a link whose checkpoint was changed stopped where headless stops, and
a snapshot the page kept (Ctrl+F2) resumed headless."""

import base64
import os
import re
import struct
import subprocess
import time
import zlib

import device_checks
from chromium import DevTools, poll

TESTS = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(os.path.dirname(TESTS), "e2e")


def link_to(recording):
    """The page's #r= for a recording: raw DEFLATE in base64url without padding."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(recording.encode()) + packer.flush()
    return "#r=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


def wait_for_title(tools, part, what):
    title = poll(lambda: tools.evaluate("document.title"), lambda title: part in title)
    if part not in title:
        raise RuntimeError(what + ": " + title)


# Records kept beside the page's own, newest first as the picker shows them: one past a
# snapshot's size, another build's snapshot (its CRC made right), records of other shapes,
# bytes that are no snapshot; and how the picker must mark each.
PLANTED = [("{number: 1004, bytes: new Uint8Array(17 * 2 ** 20), saved: 0}", "snapshot-1004.snap",
            "damaged, cannot be loaded: larger than 16 MB"),
           ("{number: 1003, bytes: bytesOf('%s'), saved: 0}", "snapshot-1003.snap",
            "damaged, cannot be loaded: made by another build of the program"),
           ("{number: 1002}", "snapshot-1002.snap",
            "damaged, cannot be loaded: not a record of a snapshot"),
           ("{number: 1001, bytes: 'ZORBSNAP', saved: 0}", "snapshot-1001.snap",
            "damaged, cannot be loaded: not a record of a snapshot"),
           ("{number: 1000, bytes: new Uint8Array(30), saved: 0}", "snapshot-1000.snap",
            "damaged, cannot be loaded: not a zorban snapshot")]
NEWEST = "keptSnapshots().then(kept => kept[0])"
CLEAR_STORE = "requested(indexedDB.deleteDatabase(SNAPSHOT_DB)).then(() => true)"


def another_build(snapshot):
    """The snapshot as another build's: its program's version changed, its CRC made right."""
    body = snapshot[:-4].replace(b"zorban 0.", b"zorban 9.", 1)
    return body + struct.pack("<I", zlib.crc32(body))


def put_record(tools, record):
    tools.evaluate("(async () => { const bytesOf = text => Uint8Array.from(atob(text),"
                   " c => c.charCodeAt(0)); const record = %s;"
                   " const store = await snapshotStore('readwrite');"
                   " store.put(record);"
                   " return await new Promise((done, fail) => {"
                   " store.transaction.oncomplete = () => done(true);"
                   " store.transaction.onerror = () => fail(store.transaction.error); }); })()"
                   % record)


KEPT_COUNT = "snapshotStore('readonly').then(store => new Promise(done => {" \
    " store.count().onsuccess = event => done(event.target.result); }))"


# The step the page's recording so far ends at, as Save recording gives it.
END_STEP = "recordingText().then(text => Number(text.match(/# end: step (\\d+)/)[1]))"


def snapshot_rows(lines):
    """The picker's rows of snapshots, without the past sessions listed after them."""
    return [line for line in lines if "past session - " not in line]


def page_snapshots(browser, address, work):
    """Ctrl+F2 in the play page after a few steps of P held: the snapshot the page kept. Then,
    with damaged records and records of other shapes kept beside it, Ctrl+F3: the picker's
    lines, and the title after Enter loaded the one that can be chosen. Last, with a record
    numbered 2^53 kept, whether a save that says it is saved is kept beside it. Keys are held
    as a person holds them; the recording's end step while the picker is open says whether the
    PC is held."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.navigate", {"url": address + "index.html"})
        tools.wait_for("typeof pageScreens === 'object' && pageScreens.picture(0) !== null",
                       "showed its game screen", "document.title")
        # No snapshot kept by the checks before.
        tools.evaluate(CLEAR_STORE)
        tools.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", "code": "KeyP", "key": "p"})
        device_checks.recorded_until(tools, lambda actions: "press P" in actions)
        device_checks.hold_key(tools, "F2", modifiers=device_checks.CTRL)
        wait_for_title(tools, "snapshot saved", "the page kept no snapshot")
        data = tools.call("Runtime.evaluate", {
            "expression": NEWEST + ".then(kept => { let s = '';"
                          " for (let i = 0; i < kept.bytes.length; i += 8192) s +="
                          " String.fromCharCode.apply(null, kept.bytes.subarray(i, i + 8192));"
                          " return btoa(s); })",
            "awaitPromise": True, "returnByValue": True})["result"]["value"]
        path = os.path.join(work, "page.snap")
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        with open(path, "rb") as f:
            other = base64.b64encode(another_build(f.read())).decode()
        for record, _, _ in PLANTED:
            put_record(tools, record.replace("%s", other))
        device_checks.hold_key(tools, "F3", modifiers=device_checks.CTRL)
        tools.wait_for("!document.getElementById('picker').hidden", "opened the picker",
                       "document.title")
        lines = poll(lambda: tools.evaluate("[...document.querySelectorAll('#picker li')].map("
                                            "li => li.className + ': ' + li.textContent)"),
                     lambda lines: len(lines) >= 1 + len(PLANTED))
        held_at = tools.evaluate(END_STEP)
        time.sleep(0.5)
        held = tools.evaluate(END_STEP) - held_at
        device_checks.hold_key(tools, "Enter")
        wait_for_title(tools, "snapshot loaded", "the picker loaded nothing")
        loaded = tools.evaluate("document.title")
        tools.call("Input.dispatchKeyEvent", {"type": "keyUp", "code": "KeyP", "key": "p"})

        put_record(tools, "{...(await %s), number: 2 ** 53}" % NEWEST)
        before = tools.evaluate(KEPT_COUNT)
        device_checks.hold_key(tools, "F2", modifiers=device_checks.CTRL)
        wait_for_title(tools, "snapshot saved", "the page said nothing of the save")
        said = tools.evaluate("document.title")
        kept = tools.evaluate(KEPT_COUNT) - before
        # The store numbers from 1 again for the checks after these.
        tools.evaluate(CLEAR_STORE)
        return path, lines, held, loaded, (said, kept)
    finally:
        tools.close()


# The page's first store: the page numbered its records itself.
FIRST_STORE = """new Promise((done, fail) => {
  const open = indexedDB.open(SNAPSHOT_DB, 1);
  open.onupgradeneeded = () => open.result.createObjectStore('snapshots', {keyPath: 'number'});
  open.onsuccess = () => {
    const db = open.result;
    const store = db.transaction('snapshots', 'readwrite').objectStore('snapshots');
    store.put({number: 7, name: 'snapshot-0007.snap', bytes: bytesOf('%s'), saved: 0,
               thumbnail: '', mode: 'play'});
    store.transaction.oncomplete = () => { db.close(); done(true); };
    store.transaction.onerror = () => fail(store.transaction.error);
  };
  open.onerror = () => fail(open.error);
})"""


def first_store_kept(browser, address, snapshot):
    """A snapshot in the page's first store: what Ctrl+F3's picker shows of it."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        device_checks.open_page(tools, address + "index.html", device_checks.DESKTOP)
        tools.evaluate(CLEAR_STORE)
        with open(snapshot, "rb") as f:
            kept = base64.b64encode(f.read()).decode()
        tools.evaluate("(() => { const bytesOf = text => Uint8Array.from(atob(text), c => "
                       "c.charCodeAt(0)); return %s; })()" % (FIRST_STORE % kept))
        device_checks.hold_key(tools, "F3", modifiers=device_checks.CTRL)
        tools.wait_for("!document.getElementById('picker').hidden", "opened the picker",
                       "document.title")
        lines = tools.evaluate("[...document.querySelectorAll('#picker li')].map("
                               "li => li.className + ': ' + li.textContent)")
        device_checks.hold_key(tools, "Escape")
        tools.evaluate(CLEAR_STORE)
        return lines
    finally:
        tools.close()


def run(browser, address, root, zorban, work, page_title, headless):
    """Snapshots and links between the page and the native build, through the browser test's
    page_title and headless; the failures' names."""
    failures = []

    def verdict(what, shown, expected, ok):
        print("%-28s page: %s | headless: %s  %s" % (what, shown, expected,
                                                     "ok" if ok else "FAILED"))
        if not ok:
            failures.append(what)

    # A native snapshot, resumed in the page with a script, as --load-state does.
    walk = os.path.join(E2E, "undo_redo.txt")
    subprocess.run([zorban, "--headless", "--script", walk, "--steps", "70", "--save-state",
                    os.path.join(root, "at70.snap")], check=True, timeout=300)
    title = page_title(browser, address + "index.html?state=at70.snap&script=scripts/"
                       "undo_redo.txt&steps=150")
    _, line, errors = headless(zorban, walk, 150, "--load-state", os.path.join(root, "at70.snap"))
    verdict("a native snapshot", title, line or errors, title == line)

    # A link's recording, played unpaced to its steps; one made from a snapshot refused.
    recording = "10 press P\n40 release P\n60 undo\n# end: step 90\n"
    title = page_title(browser, address + "index.html?steps=80" + link_to(recording))
    script = os.path.join(work, "link.rec")
    with open(script, "w") as out:
        out.write(recording)
    _, line, errors = headless(zorban, script, 80)
    verdict("a link's recording", title, line or errors, title == line)
    title = page_title(browser, address + "index.html?steps=80" + link_to(
        "# zorban recording\n# program: x\n# start: snapshot a.snap step 5 machine 0\n"))
    verdict("a snapshot's link", title, "refused",
            "cannot be played without it" in title or "another build" in title)

    # A checked recording with one checkpoint changed: the page stops where headless stops.
    checked = os.path.join(work, "checked.rec")
    subprocess.run([zorban, "--headless", "--script", walk, "--steps", "300", "--record",
                    checked], check=True, timeout=300)
    with open(checked) as f:
        text = f.read()
    at = text.index("# checkpoint: step 256 machine ") + len("# checkpoint: step 256 machine ")
    forged = "00000001" if text[at:at + 8] == "00000000" else "00000000"
    changed = os.path.join(work, "changed.rec")
    with open(changed, "w") as out:
        out.write(text[:at] + forged + text[at + 8:])
    status, _, errors = headless(zorban, changed, 300)
    title = page_title(browser, address + "index.html?steps=300" + link_to(
        text[:at] + forged + text[at + 8:]))
    verdict("a changed checkpoint", title, errors,
            status == 4 and title == errors and "went another way at step 256" in title)

    # A snapshot the page kept, resumed by the native build.
    try:
        saved, lines, held, loaded, (said, kept) = page_snapshots(browser, address, work)
        lines = snapshot_rows(lines)
        status, line, errors = headless(zorban, walk, 400, "--load-state", saved)
        verdict("a page's snapshot", saved, line or errors, status == 0)
        step = re.search(r" step (\d+), play", lines[-1]) if lines else None
        verdict("the snapshot picker", " | ".join(lines) + " | " + loaded, "",
                len(lines) == 1 + len(PLANTED) and
                all(line.startswith("damaged: " + name) and damage in line
                    for line, (_, name, damage) in zip(lines, PLANTED)) and
                lines[-1].startswith("chosen: snapshot-0001.snap") and
                lines[-1].endswith(", play mode") and
                step is not None and 0 < int(step.group(1)) < 100000 and
                "snapshot loaded: snapshot-0001.snap" in loaded)
        verdict("the picker holds the PC", "%d steps in 0.5 s" % held, "", held == 0)
        verdict("a save past 2^53", "%s, %d kept" % (said, kept), "",
                kept == (0 if "no snapshot saved" in said else 1))
    except RuntimeError as error:
        verdict("a page's snapshot", str(error), "", False)

    # A snapshot kept by the page's first store is kept on, loadable, numbered anew.
    try:
        lines = snapshot_rows(first_store_kept(browser, address, os.path.join(work, "page.snap")))
    except RuntimeError as error:
        lines = [str(error)]
    verdict("the first store's snapshots", " | ".join(lines), "", len(lines) == 1 and
            lines[0].startswith("chosen: snapshot-0001.snap") and "play mode" in lines[0])
    return failures
