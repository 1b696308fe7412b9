"""Headless Chromium for the page's test and benchmark: its command line, a DevTools session
over a pipe, and a static file server on a free port of 127.0.0.1."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# How long a check waits for what it looks for: long enough for a loaded machine of two cores.
PATIENCE = 120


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


def poll(read, holds, seconds=PATIENCE, every=0.1):
    """read()'s first value for which holds(value) is true, or its last one after seconds."""
    deadline = time.time() + seconds
    while True:
        value = read()
        if holds(value) or time.time() > deadline:
            return value
        time.sleep(every)


class DevTools:
    """Chromium driven over --remote-debugging-pipe: commands on fd 3, answers on fd 4."""

    def __init__(self, browser):
        to_chromium, self.commands = os.pipe()
        self.answers, from_chromium = os.pipe()

        def give_pipes():
            os.dup2(os.dup(to_chromium), 3)
            os.dup2(os.dup(from_chromium), 4)

        self.process = subprocess.Popen(browser + ["--remote-debugging-pipe", "about:blank"],
                                        preexec_fn=give_pipes, close_fds=False,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chromium)
        os.close(from_chromium)
        self.unread = b""
        self.last_id = 0
        # The kinds of the page's dialogs so far ("beforeunload": it asked before it was left).
        self.dialogs = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True})["sessionId"]
        # For its dialogs: the page asks before it is left with input not saved.
        self.call("Page.enable")

    def call(self, method, params=None):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params or {}}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.unread:
                chunk = os.read(self.answers, 1 << 16)
                if not chunk:
                    raise RuntimeError("chromium closed the DevTools pipe")
                self.unread += chunk
            text, self.unread = self.unread.split(b"\0", 1)
            answer = json.loads(text)
            if answer.get("method") == "Page.javascriptDialogOpening":
                self.dialogs.append(answer["params"]["type"])
                # Leaving is what the test means; the answer to this (id 0) is not waited for.
                os.write(self.commands, json.dumps(
                    {"id": 0, "sessionId": answer.get("sessionId"),
                     "method": "Page.handleJavaScriptDialog",
                     "params": {"accept": True}}).encode() + b"\0")
                continue
            if answer.get("id") == self.last_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]

    def call_browser(self, method, params=None):
        """A command for the browser itself rather than the page."""
        session, self.session = self.session, None
        try:
            return self.call(method, params)
        finally:
            self.session = session

    def evaluate(self, expression):
        """The expression's value; a promise is waited for."""
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in answer:
            raise RuntimeError("the page threw: %s" % answer["exceptionDetails"].get("exception", {})
                               .get("description", answer["exceptionDetails"].get("text")))
        return answer["result"].get("value")

    def wait_for(self, expression, what, seen="undefined", seconds=PATIENCE):
        """The expression's first true value, looked at every 0.1 s; a promise that never
        settles counts as false after a second. Past the deadline, an error naming what was
        awaited and the value of seen."""
        value = poll(lambda: self.evaluate(
            "Promise.race([Promise.resolve(%s), new Promise(resume => "
            "setTimeout(() => resume(false), 1000))])" % expression), bool, seconds)
        if not value:
            raise RuntimeError("the page never %s (after %d s: %s)" % (
                what, seconds, self.evaluate(seen)))
        return value

    def close(self):
        os.kill(self.process.pid, 15)
        self.process.wait(timeout=30)
        os.close(self.commands)
        os.close(self.answers)


SERVE_SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                          "lib", "serve_site.py")


def name_the_gpu(tools, name):
    """From the next page on, the browser's WebGL 2 names its GPU `name`, so a page that keeps
    WebGL from a software rasteriser takes it anyway, or leaves a GPU by that name."""
    tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": """
      const getParameter = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (name) {
        // UNMASKED_RENDERER_WEBGL, as WEBGL_debug_renderer_info names it.
        return name === 0x9246 || name === this.RENDERER ? %s : getParameter.call(this, name);
      };""" % json.dumps(name)})


class Server:
    """The site's server (scripts/lib/serve_site.py, as scripts/web serves) on 127.0.0.1, on a
    free port unless given one (a server started again where another stood), stopped by its
    process id; its log of requests is read back."""

    def __init__(self, root, port=0):
        self.log = tempfile.NamedTemporaryFile(mode="w+", prefix="zorban_server_", suffix=".log")
        self.process = subprocess.Popen(
            [sys.executable, "-u", SERVE_SITE, root, str(port), "127.0.0.1"],
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"port (\d+)", line)
        if not found:
            self.stop()
            sys.exit("browser test: the server did not start: " + line)
        self.port = int(found.group(1))
        self.address = "http://127.0.0.1:%d/" % self.port

    def downloads(self, path):
        """How many times the file at path ("/zorban.wasm") was sent whole."""
        with open(self.log.name) as f:
            return sum(line.split() == ["GET", path, "200"] for line in f)

    def stop(self):
        os.kill(self.process.pid, 15)
        self.process.wait(timeout=30)
