"""Inputs with a size, each refused past its limit with a message naming it, and a running
session never lost to a refused file: a snapshot or a script by URL, a link that inflates
past what a link carries, a link that is no DEFLATE or is another build's, and files chosen
with Load snapshot (one past the limit, one whole and CRC-valid but no snapshot of this
build)."""

import os
import struct
import subprocess
import zlib

import device_checks
from chromium import DevTools, poll
from session_checks import link_to

OVER_SNAPSHOT = 17 * 2**20
MESSAGES = "document.getElementById('messages')?.textContent ?? ''"


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def padded_snapshot(snapshot, size):
    """The snapshot grown to size bytes before its CRC, its length and CRC made right."""
    body = bytearray(snapshot[:-4]) + bytes(size - len(snapshot))
    body[10:14] = struct.pack("<I", size)
    return bytes(body) + struct.pack("<I", zlib.crc32(body))


def page_outcome(browser, url, seen, what):
    """The expression seen once it holds what, in a page at url."""
    tools = DevTools(browser)
    try:
        tools.call("Page.navigate", {"url": url})
        return poll(lambda: tools.evaluate(seen), lambda text: what in text)
    finally:
        tools.close()


def chosen_file_refused(browser, address, path, expected):
    """Load snapshot given the file while P is held: the refusal shown, and the session goes
    on (the hero keeps walking, the recording keeps what is given)."""
    tools = DevTools(browser)
    try:
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        device_checks.open_page(tools, address + "index.html", device_checks.DESKTOP)
        tools.call("Input.dispatchKeyEvent", {"type": "keyDown", "code": "KeyP", "key": "p"})
        device_checks.recorded_until(tools, lambda actions: "press P" in actions)
        document = tools.call("DOM.getDocument")["root"]["nodeId"]
        node = tools.call("DOM.querySelector", {"nodeId": document,
                                                "selector": "#load-snapshot"})["nodeId"]
        tools.call("DOM.setFileInputFiles", {"files": [path], "nodeId": node})
        shown = poll(lambda: tools.evaluate("document.title + ' | ' + " + MESSAGES),
                     lambda text: expected in text)
        tools.call("Input.dispatchKeyEvent", {"type": "keyUp", "code": "KeyP", "key": "p"})
        actions = device_checks.recorded_until(tools, lambda actions: "release P" in actions)
        going_on = "release P" in actions and not tools.evaluate(
            "document.title.startsWith('zorban error')")
        return shown, going_on
    finally:
        tools.close()


def run(browser, address, root, zorban, work):
    failures = []

    def verdict(what, ok, seen):
        print("%-28s %s  %s" % (what, seen.replace("\n", " | "), "ok" if ok else "FAILED"))
        if not ok:
            failures.append(what)

    write(os.path.join(root, "big.snap"), b"ZORBSNAP" + bytes(OVER_SNAPSHOT))
    write(os.path.join(root, "big.txt"), b"# nothing but comments\n" * (OVER_SNAPSHOT // 23 + 1))
    other_build = ("# zorban recording\n# program: zorban 0.0.0 layout 00000000\n"
                   "# start: fresh\n10 press P\n20 release P\n# end: step 30\n")
    title = "document.title"
    # (what, address, what is looked at, what it must say)
    cases = [
        ("a snapshot URL too large", "index.html?state=big.snap&script=scripts/p_held.txt&steps=5",
         title, "zorban error: big.snap: larger than 16 MB"),
        ("a script URL too large", "index.html?script=big.txt&steps=5", title,
         "zorban error: big.txt: larger than 16 MB"),
        ("a link too large", "index.html?steps=80" + link_to("\n" * (2 * 2**20)), MESSAGES,
         "zorban: the link cannot be read: its recording is larger than 1 MB"),
        ("a link of no DEFLATE", "index.html?steps=80#r=AAAA", MESSAGES,
         "zorban: the link cannot be read: its recording is not whole DEFLATE data"),
        ("another build's link", "index.html?steps=30" + link_to(other_build), title,
         "zorban error: the link: recorded by another build of the program"),
    ]
    for what, url, seen, expected in cases:
        try:
            shown = page_outcome(browser, address + url, seen, expected)
        except RuntimeError as error:
            shown = str(error)
        verdict(what, expected in shown, shown)

    snapshot = os.path.join(work, "limits.snap")
    subprocess.run([zorban, "--headless", "--steps", "40", "--save-state", snapshot], check=True,
                   timeout=300)
    with open(snapshot, "rb") as f:
        whole = f.read()
    chosen = [("a chosen file too large", "big.snap", b"ZORBSNAP" + bytes(OVER_SNAPSHOT),
               "snapshot refused, the session goes on: big.snap: larger than 16 MB"),
              ("a chosen 3 MB snapshot", "three megabytes.snap", padded_snapshot(whole, 3 * 2**20),
               "snapshot refused, the session goes on: three megabytes.snap: ")]
    for what, name, data, expected in chosen:
        path = os.path.join(work, name)
        write(path, data)
        try:
            shown, going_on = chosen_file_refused(browser, address, path, expected)
        except RuntimeError as error:
            shown, going_on = str(error), False
        verdict(what, expected in shown and going_on, shown.split(" | ")[0] if
                expected in shown.split(" | ")[0] else shown)
    return failures
