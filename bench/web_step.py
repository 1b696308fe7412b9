#!/usr/bin/python3
"""The page's step against the native one, side by side on the same script: headless Chromium
runs the page's ?script=URL&steps=N interface and the native zorban-headless runs the same
script for the same steps, in turn, REPETITIONS times. A run's time is taken from its start
(the page's navigation, the process's spawn) to its end (the page's title line, the process's
exit), on the clock and as the processor time it took (the page's renderer processes, the
native process), which a busy machine moves far less; the same run stopped at step 0 is taken
off, so start-up and the fetch of the program fall out and what is left is the steps. One
round first is not counted: the browser compiles the program's hot code fully on its first
run and keeps it. Prints each side's median times a step and the ratios.

usage: web_step.py SITE_DIR ZORBAN_HEADLESS SCRIPT [STEPS [REPETITIONS]]
"""

import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import DevTools, Server, chromium_command  # noqa: E402

def renderer_cpu_ms(tools):
    """The processor time of the browser's page processes so far."""
    processes = tools.call_browser("SystemInfo.getProcessInfo")["processInfo"]
    return 1000 * sum(p["cpuTime"] for p in processes if p["type"] == "renderer")


def page_ms(tools, address, steps):
    """The run's time on the clock and its processor time, in milliseconds."""
    before = renderer_cpu_ms(tools)
    start = time.perf_counter()
    tools.call("Page.navigate", {"url": "%sindex.html?script=bench.txt&steps=%d" % (address, steps)})
    deadline = time.time() + 600
    while True:
        title = tools.evaluate("document.title")
        if title.startswith("zorban "):
            if not title.startswith("zorban step"):
                sys.exit("web_step: the page said: " + title)
            return (time.perf_counter() - start) * 1000, renderer_cpu_ms(tools) - before
        if time.time() > deadline:
            sys.exit("web_step: the page never finished its run")
        time.sleep(0.01)


def native_ms(zorban, script, steps):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([zorban, "--script", script, "--steps", str(steps)], check=True,
                   stdout=subprocess.DEVNULL, timeout=600)
    wall = (time.perf_counter() - start) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, 1000 * (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)


def difference(long_run, short_run):
    return [a - b for a, b in zip(long_run, short_run)]


def main():
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__)
    site, zorban, script = sys.argv[1:4]
    steps = int(sys.argv[4]) if len(sys.argv) > 4 else 50000
    repetitions = int(sys.argv[5]) if len(sys.argv) > 5 else 7
    page, native = [], []
    with tempfile.TemporaryDirectory(prefix="zorban_web_step_") as work:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        shutil.copy(script, os.path.join(root, "bench.txt"))
        server = Server(root)
        tools = DevTools(chromium_command(os.path.join(work, "profile")))
        try:
            for _ in range(repetitions + 1):
                page.append(difference(page_ms(tools, server.address, steps),
                                       page_ms(tools, server.address, 0)))
                native.append(difference(native_ms(zorban, script, steps),
                                         native_ms(zorban, script, 0)))
        finally:
            tools.close()
            server.stop()
    print("%d steps of %s, median of %d, start-up taken off, microseconds a step:" %
          (steps, os.path.basename(script), repetitions))
    print("          %8s %8s" % ("clock", "processor"))
    medians = {}
    for name, runs in (("page", page[1:]), ("native", native[1:])):
        medians[name] = [statistics.median(run[k] for run in runs) * 1000 / steps for k in (0, 1)]
        print("  %-7s %8.2f %8.2f" % (name, *medians[name]))
    print("  %-7s %8.2f %8.2f" % ("ratio", *(p / n for p, n in zip(medians["page"],
                                                                 medians["native"]))))


if __name__ == "__main__":
    main()
