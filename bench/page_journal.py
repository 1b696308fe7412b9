#!/usr/bin/python3
"""The page's journal cost a frame: the game played in headless Chromium for SECONDS after a
second's start, a key pressed and let go every second, with the journal kept (site/journal.js)
and with its writes left out (the page's journal functions made to do nothing: what is left is
the C++ side's, the pieces made and the picture of the last frame taken), in ROUNDS
rounds taken in turn. For each: the page's renderer processor time a presented frame (from the
browser's own process times); with the journal, the time the hand-over of a piece takes inside
the frame, the pieces a second, and how long a piece waits until its transaction is done.
Prints each round and the medians.

usage: page_journal.py SITE_DIR [SECONDS [ROUNDS]]
"""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import DevTools, Server, chromium_command  # noqa: E402
from device_checks import DESKTOP, count_frames, hold_key, open_page  # noqa: E402

# The hand-over timed in the frame, and each queued write from its hand-over to its end.
MEASURED = """
  window.journalCost = { handOver: 0, pieces: 0, waited: [] };
  const write = zorbanPage.journalWrite;
  zorbanPage.journalWrite = text => {
    const start = performance.now();
    write(text);
    journalCost.handOver += performance.now() - start;
    ++journalCost.pieces;
    const queued = journal.queue.at(-1);
    if (queued && !queued.timed) {
      const timed = async db => {
        await queued(db);
        journalCost.waited.push(performance.now() - start);
      };
      timed.timed = true;
      journal.queue[journal.queue.length - 1] = timed;
    }
  };
  true"""
LEFT_OUT = """
  zorbanPage.journalBegin = () => {};
  zorbanPage.journalWrite = () => {};
  zorbanPage.journalTail = () => {};
  zorbanPage.journalThumbnail = () => {};
  true"""


def renderer_cpu_s(tools):
    processes = tools.call_browser("SystemInfo.getProcessInfo")["processInfo"]
    return sum(p["cpuTime"] for p in processes if p["type"] == "renderer")


def page_run(site, work, kept, seconds):
    """Renderer ms a presented frame; with the journal, the hand-over's us a frame, pieces a
    second and the median wait of a piece in ms."""
    server = Server(site)
    tools = DevTools(chromium_command(os.path.join(work, "profile-%d" % kept)))
    try:
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
          addEventListener("DOMContentLoaded", () => { %s });""" % (MEASURED if kept else LEFT_OUT)})
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        open_page(tools, server.address + "index.html", DESKTOP)
        time.sleep(1)
        count_frames(tools)
        if kept:
            tools.evaluate("journalCost.handOver = 0; journalCost.pieces = 0; "
                           "journalCost.waited = []; true")
        before = renderer_cpu_s(tools)
        for _ in range(int(seconds)):
            hold_key(tools, "KeyP", seconds=0.3, key="p")
            time.sleep(0.7)
        after = renderer_cpu_s(tools)
        frames = tools.evaluate("presents")
        cost = tools.evaluate("journalCost") if kept else None
    finally:
        tools.close()
        server.stop()
    if not frames:
        sys.exit("page_journal: the page presented no frame")
    renderer_ms = (after - before) * 1000 / frames
    if not cost:
        return renderer_ms, None
    return renderer_ms, (cost["handOver"] * 1000 / frames, cost["pieces"] / int(seconds),
                         statistics.median(cost["waited"]) if cost["waited"] else float("nan"))


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__)
    site = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    kept, left_out = [], []
    with tempfile.TemporaryDirectory(prefix="zorban_page_journal_") as work:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        for number in range(1, rounds + 1):
            kept.append(page_run(root, work, True, seconds))
            left_out.append(page_run(root, work, False, seconds))
            renderer, (hand_over, pieces, waited) = kept[-1]
            print("round %d: journal kept %.3f ms a frame (hand-over %.2f us a frame, %.1f pieces"
                  " a second, each written within %.1f ms); left out %.3f ms" % (
                      number, renderer, hand_over, pieces, waited, left_out[-1][0]), flush=True)
    print("medians of %d rounds of %g s, the renderer's processor time a frame:" % (rounds, seconds))
    print("  journal kept   %.3f ms (its hand-over %.2f us, a piece written within %.1f ms)" % (
        statistics.median(run[0] for run in kept), statistics.median(run[1][0] for run in kept),
        statistics.median(run[1][2] for run in kept)))
    print("  left out       %.3f ms" % statistics.median(run[0] for run in left_out))


if __name__ == "__main__":
    main()
