"""The session between the page and the native build: a native snapshot resumed in the page
with a script (?state=URL), a link's recording played unpaced (#r=, ?steps=N), a link made
from a snapshot refused, and a snapshot the page kept (Ctrl+F2) resumed headless."""

import base64
import os
import subprocess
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


def key(tools, code, ctrl=False):
    tools.evaluate("document.activeElement.dispatchEvent(new KeyboardEvent('keydown', "
                   "{code: '%s', ctrlKey: %s, bubbles: true})); true" % (code, "true" if ctrl else "false"))


def wait_for_title(tools, part, what):
    title = poll(lambda: tools.evaluate("document.title"), lambda title: part in title)
    if part not in title:
        raise RuntimeError(what + ": " + title)


def page_snapshots(browser, address, work):
    """Ctrl+F2 in the play page after a few steps of P held: the snapshot the page kept. Then,
    with a damaged record kept beside it, Ctrl+F3: the picker's lines, and the title after
    Enter loaded the one that can be chosen."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.navigate", {"url": address + "index.html"})
        tools.wait_for("typeof pageScreens === 'object' && pageScreens.picture(0) !== null",
                       "showed its game screen", "document.title")
        key(tools, "KeyP")
        device_checks.recorded_until(tools, lambda actions: "press P" in actions)
        key(tools, "F2", ctrl=True)
        wait_for_title(tools, "snapshot saved", "the page kept no snapshot")
        data = tools.call("Runtime.evaluate", {
            "expression": "zorbanPage.newestSnapshot().then(kept => { let s = '';"
                          " for (let i = 0; i < kept.bytes.length; i += 8192) s +="
                          " String.fromCharCode.apply(null, kept.bytes.subarray(i, i + 8192));"
                          " return btoa(s); })",
            "awaitPromise": True, "returnByValue": True})["result"]["value"]
        path = os.path.join(work, "page.snap")
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        # Kept once its transaction is done.
        tools.evaluate("snapshotStore('readwrite').then(store => new Promise((done, fail) => {"
                       " store.put({number: 0, name: 'damaged.snap', bytes: new Uint8Array(30),"
                       " saved: 0, thumbnail: '', mode: 'play'});"
                       " store.transaction.oncomplete = () => done(true);"
                       " store.transaction.onerror = () => fail(store.transaction.error); }))")
        key(tools, "F3", ctrl=True)
        tools.wait_for("!document.getElementById('picker').hidden", "opened the picker",
                       "document.title")
        lines = poll(lambda: tools.evaluate("[...document.querySelectorAll('#picker li')].map("
                                            "li => li.className + ': ' + li.textContent)"),
                     lambda lines: len(lines) >= 2)
        key(tools, "Enter")
        wait_for_title(tools, "snapshot loaded", "the picker loaded nothing")
        return path, lines, tools.evaluate("document.title")
    finally:
        tools.close()


def run(browser, address, root, zorban, work, page_title, headless):
    """Snapshots and links between the page and the native build, through the browser test's
    page_title and headless; the failures' names."""
    failures = []

    def verdict(what, shown, expected, ok):
        print("%-28s page: %s | headless: %s  %s" % (what, shown, expected, "ok" if ok else "FAILED"))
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

    # A snapshot the page kept, resumed by the native build.
    try:
        saved, lines, loaded = page_snapshots(browser, address, work)
        status, line, errors = headless(zorban, walk, 400, "--load-state", saved)
        verdict("a page's snapshot", saved, line or errors, status == 0)
        verdict("the snapshot picker", " | ".join(lines) + " | " + loaded, "",
                len(lines) == 2 and lines[0].startswith("chosen: snapshot-0001.snap") and
                ", play" in lines[0] and lines[1].startswith("damaged: damaged.snap") and
                "snapshot loaded: snapshot-0001.snap" in loaded)
    except RuntimeError as error:
        verdict("a page's snapshot", str(error), "", False)
    return failures
