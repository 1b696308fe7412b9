#!/usr/bin/python3
"""The page's processor time a frame against the window's, side by side: the game playing at
its own rate with the text screen beside it, in headless Chromium (the page's renderer and GPU
processes, from the browser's own process times) drawing as it chooses, and with WebGL 2 taken
even where it is a software rasteriser (its GPU named as a GPU), and in the window on a virtual
X display (the process's user and system time). Each run is measured over SECONDS after a
second's start, in ROUNDS rounds taken in turn; the page's figure is a frame it presented, the
window's a frame due at 70.086 Hz. Prints the processor, each round and the medians.

usage: page_cpu.py SITE_DIR ZORBAN [SECONDS [ROUNDS]]
"""

import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from chromium import DevTools, Server, chromium_command, name_the_gpu  # noqa: E402
from device_checks import count_frames  # noqa: E402

FRAME_RATE = 70.086
# Two panes of 640 x 480 beside each other, as the window's default group on a 1728 x 1080
# display has them.
VIEWPORT = {"width": 1296, "height": 640, "deviceScaleFactor": 1, "mobile": False}


def processor():
    fields = {}
    with open("/proc/cpuinfo") as info:
        for line in info:
            name, _, value = line.partition(":")
            fields.setdefault(name.strip(), value.strip())
    return "%s (family %s, model %s), %d cores" % (fields.get("model name"),
                                                  fields.get("cpu family"), fields.get("model"),
                                                  os.cpu_count())


def browser_cpu_s(tools):
    """Processor seconds so far of the page's renderer and of the GPU process."""
    processes = tools.call_browser("SystemInfo.getProcessInfo")["processInfo"]
    return {kind: sum(p["cpuTime"] for p in processes if p["type"] == kind)
            for kind in ("renderer", "GPU")}


def page_run(site, work, forced_webgl, seconds):
    """Milliseconds a presented frame (renderer, GPU process), frames a second, how the screens
    were drawn, the game canvas's size."""
    server = Server(site)
    tools = DevTools(chromium_command(os.path.join(work, "profile-%d" % forced_webgl)))
    try:
        if forced_webgl:
            name_the_gpu(tools, "a GPU")
        tools.call("Emulation.setDeviceMetricsOverride", VIEWPORT)
        tools.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        tools.call("Page.navigate", {"url": server.address + "index.html"})
        tools.wait_for("document.title.startsWith('zorban: play') && "
                       "document.getElementById('loading').hidden", "showed the game",
                       "document.title")
        kinds = tools.evaluate("pageScreens.kinds.join(', ')")
        if forced_webgl and kinds != "webgl2, webgl2":
            sys.exit("page_cpu: the page drew with %s" % kinds)
        time.sleep(1)
        count_frames(tools)
        before = browser_cpu_s(tools)
        time.sleep(seconds)
        after = browser_cpu_s(tools)
        frames = tools.evaluate("presents")
        canvas = tools.evaluate("(({width, height}) => width + 'x' + height)(CANVASES[0])")
    finally:
        tools.close()
        server.stop()
    if not frames:
        sys.exit("page_cpu: the page presented no frame")
    return ([(after[k] - before[k]) * 1000 / frames for k in ("renderer", "GPU")],
            frames / seconds, kinds, canvas)


def window_run(zorban, display, work, seconds):
    """Milliseconds of processor time a frame due."""
    env = dict(os.environ, DISPLAY=display, HOME=work)
    for name in ("XDG_CONFIG_HOME", "XDG_STATE_HOME"):
        env.pop(name, None)
    game = subprocess.Popen([zorban, "--text-screen", "beside"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        subprocess.run(["xdotool", "search", "--sync", "--name", "^zorban: play"], env=env,
                       stdout=subprocess.DEVNULL, timeout=30, check=True)
        time.sleep(1)
        before = process_cpu_s(game.pid)
        time.sleep(seconds)
        after = process_cpu_s(game.pid)
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=30)
    return (after - before) * 1000 / (seconds * FRAME_RATE)


def process_cpu_s(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    site, zorban = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit("page_cpu: %s is not installed" % tool)
    print("processor: " + processor())
    chosen, webgl, window = [], [], []
    with tempfile.TemporaryDirectory(prefix="zorban_page_cpu_") as work:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1728x1080x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = ":" + os.read(read_end, 64).decode().strip()
        os.close(read_end)
        try:
            for number in range(1, rounds + 1):
                chosen.append(page_run(root, work, False, seconds))
                webgl.append(page_run(root, work, True, seconds))
                window.append(window_run(zorban, display, work, seconds))
                print("round %d: page %s; page, WebGL 2 taken %s; window %.2f ms" % (
                    number, described(chosen[-1]), described(webgl[-1]), window[-1]),
                    flush=True)
        finally:
            xvfb.terminate()
            xvfb.wait(timeout=30)
    print("medians of %d rounds of %g s, processor time a frame:" % (rounds, seconds))
    window_ms = statistics.median(window)
    for name, runs in (("page", chosen), ("page, WebGL 2", webgl)):
        renderer = statistics.median(run[0][0] for run in runs)
        gpu = statistics.median(run[0][1] for run in runs)
        total = statistics.median(sum(run[0]) for run in runs)
        print("  %-14s %5.2f ms (renderer %.2f, GPU process %.2f), %.2fx the window's" % (
            name, total, renderer, gpu, total / window_ms))
    print("  %-14s %5.2f ms" % ("window", window_ms))


def described(run):
    (renderer, gpu), rate, kinds, canvas = run
    return "%.2f ms (renderer %.2f, GPU %.2f; %.1f frames/s, %s, game canvas %s)" % (
        renderer + gpu, renderer, gpu, rate, kinds, canvas)


if __name__ == "__main__":
    main()
