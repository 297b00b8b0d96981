"""Debian's headless Chromium driven through the DevTools protocol (Debian's python3-websocket):
start it on a fresh profile, open a page, evaluate JavaScript, take screenshots, stop it.
Used by the browser's end-to-end test and by tools/web/measure.py."""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    def __init__(self, width=750, height=1334, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="quillfen-chromium-")
        self.own_profile = profile is None
        exe = shutil.which("chromium") or "/usr/bin/chromium"
        self.process = subprocess.Popen(
            [exe, "--headless=new", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
             "--disable-dev-shm-usage",
             "--remote-debugging-port=0", "--remote-debugging-address=127.0.0.1",
             "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while time.time() < deadline and port is None:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                raise RuntimeError("chromium ended at its start (status %s)" % self.process.returncode)
            match = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if match:
                port = int(match.group(1))
        if port is None:
            self.close()
            raise RuntimeError("chromium gave no DevTools address within 30 s")
        self.port = port
        self.width, self.height = width, height
        self.tabs = []

    def tab(self):
        """A new tab, its view the canvas size at one device pixel a CSS pixel."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        info = json.loads(urllib.request.urlopen(request, timeout=10).read())
        tab = Tab(info["webSocketDebuggerUrl"], info["id"])
        tab.call("Emulation.setDeviceMetricsOverride",
                 width=self.width, height=self.height, deviceScaleFactor=1, mobile=False)
        self.tabs.append(tab)
        return tab

    def close(self):
        for tab in self.tabs:
            tab.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Tab:
    def __init__(self, url, target_id):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.target_id = target_id
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif message.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:2000])
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression (a promise is awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True,
                           timeout=timeout * 1000)
        if "exceptionDetails" in result:
            raise RuntimeError("JavaScript failed: %s" % json.dumps(result["exceptionDetails"])[:2000])
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(expression, timeout=10):
                    return
            except RuntimeError:
                pass   # the page is between two documents
            time.sleep(0.05)
        raise TimeoutError("%s did not hold within %d s; console:\n%s"
                           % (what or expression, timeout, "\n".join(self.console[-40:])))

    def screenshot(self, path, clip=None):
        params = {"format": "png", "captureBeyondViewport": False}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
