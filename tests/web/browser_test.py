#!/usr/bin/python3
"""The page in a real browser: headless Chromium loads it from a server started here on
127.0.0.1, runs scripts through the page's ?script=URL&steps=N interface, and compares each
title with the native headless host's --crc32 line for the same script and steps. A bad
script must give the headless host's message. One screenshot of the page in edit mode is
written for the README.

usage: browser_test.py SITE_DIR ZORBAN SCREENSHOT
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

TESTS = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(os.path.dirname(TESTS), "e2e")

# (what it shows, script under tests/e2e, steps or None to run until the script's Escape)
RUNS = [
    ("walking right", "p_held.txt", 150),
    ("Escape ends the program", "escape_at_step_5.txt", None),
    ("the editor's menu", "editor_session.txt", 12),
    ("objects made and dragged", "editor_session.txt", 45),
    ("the whole editing session", "editor_session.txt", 110),
]
SCREENSHOT_RUN = ("editor_session.txt", 45)
SCREENSHOT_SIZE = "1328,560"


def chromium_command(profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        sys.exit("browser test: chromium is not on PATH")
    command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--user-data-dir=" + profile]
    # Chromium refuses to start as root with its sandbox; users are not root.
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def page_title(browser, url):
    result = subprocess.run(browser + ["--virtual-time-budget=120000", "--dump-dom", url],
                            capture_output=True, text=True, timeout=300)
    found = re.search(r"<title>(.*?)</title>", result.stdout, re.S)
    return found.group(1).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">") \
        if found else "(no title)"


def page_messages(browser, url):
    result = subprocess.run(browser + ["--virtual-time-budget=120000", "--dump-dom", url],
                            capture_output=True, text=True, timeout=300)
    found = re.search(r'<pre id="messages"[^>]*>(.*?)</pre>', result.stdout, re.S)
    return found.group(1).strip() if found else "(no messages)"


def headless(zorban, script, steps, *options):
    limit = ["--steps", str(steps)] if steps is not None else []
    result = subprocess.run([zorban, "--headless", "--script", script, *limit, "--crc32",
                             *options], capture_output=True, text=True, timeout=300)
    return result.returncode, result.stdout.strip(), result.stderr.strip()


class Server:
    """python3's static file server on a free port of 127.0.0.1, stopped by its process id."""

    def __init__(self, root):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
             "--directory", root], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"port (\d+)", line)
        if not found:
            self.stop()
            sys.exit("browser test: the server did not start: " + line)
        self.address = "http://127.0.0.1:%s/" % found.group(1)

    def stop(self):
        os.kill(self.process.pid, 15)
        self.process.wait(timeout=30)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, zorban, screenshot = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory(prefix="zorban_browser_") as work:
        root = os.path.join(work, "site")
        shutil.copytree(site, root)
        shutil.copytree(E2E, os.path.join(root, "scripts"),
                        ignore=shutil.ignore_patterns("*.cpp", "*.json"))
        browser = chromium_command(os.path.join(work, "profile"))
        server = Server(root)
        try:
            for what, script, steps in RUNS:
                url = "%sindex.html?script=scripts/%s" % (server.address, script)
                if steps is not None:
                    url += "&steps=%d" % steps
                title = page_title(browser, url)
                status, line, errors = headless(zorban, os.path.join(E2E, script), steps)
                verdict = "ok" if status == 0 and title == line else "FAILED"
                print("%-28s page: %s | headless: %s  %s" % (what, title, line or errors, verdict))
                if verdict != "ok":
                    failures.append(what)

            # A bad line: the same message as the headless host, the file named as given.
            title = page_title(browser, server.address + "index.html?script=scripts/malformed.txt")
            _, _, errors = headless(zorban, os.path.join(E2E, "malformed.txt"), 10)
            expected = "zorban error: scripts/malformed.txt:" + errors.split("malformed.txt:", 1)[1]
            verdict = "ok" if title == expected else "FAILED"
            print("%-28s page: %s | expected: %s  %s" % ("a bad script", title, expected, verdict))
            if verdict != "ok":
                failures.append("a bad script")

            # No panel picture beside the page: the headless host's warning, on the page.
            os.remove(os.path.join(root, "panel.pcx"))
            shown = page_messages(browser, server.address + "index.html?script=scripts/" +
                                  "p_held.txt&steps=5")
            empty = os.path.join(work, "empty")
            os.makedirs(empty)
            _, _, errors = headless(zorban, os.path.join(E2E, "p_held.txt"), 5, "--dir", empty)
            expected = errors.replace(empty, "/data")
            verdict = "ok" if expected and shown == expected else "FAILED"
            print("%-28s page: %s | expected: %s  %s" % ("no panel picture", shown, expected,
                                                         verdict))
            if verdict != "ok":
                failures.append("no panel picture")
            shutil.copy(os.path.join(site, "panel.pcx"), root)

            script, steps = SCREENSHOT_RUN
            url = "%sindex.html?script=scripts/%s&steps=%d" % (server.address, script, steps)
            os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
            subprocess.run(browser + ["--virtual-time-budget=120000", "--hide-scrollbars",
                                      "--window-size=" + SCREENSHOT_SIZE,
                                      "--screenshot=" + os.path.abspath(screenshot), url],
                           capture_output=True, timeout=300)
            if not os.path.exists(screenshot) or os.path.getsize(screenshot) < 10000:
                failures.append("the screenshot")
            else:
                print("screenshot: " + screenshot)
        finally:
            server.stop()
    if failures:
        sys.exit("browser test: failed: " + ", ".join(failures))


if __name__ == "__main__":
    main()
