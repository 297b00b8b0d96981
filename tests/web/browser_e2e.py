#!/usr/bin/python3
"""The browser build in Debian's headless Chromium, end to end: the page served from build-web/ on
127.0.0.1, played through the automation commands of the headless driver (quillfen.command on a
page opened with ?automation), level 1 won, the page reloaded and level 2 found kept in IndexedDB,
the board's picture compared with the desktop renderer's of the same frame; a second tab refused,
the page host of example-host.html answering the bridge, a page host answering twice and with
garbage, the sound waiting for the first click and running after it, and a browser without
IndexedDB played from memory with the player told.

    /usr/bin/python3 tests/web/browser_e2e.py --build build-web --native build/src/quillfen
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "web"))
import cdp  # noqa: E402

# The options of the e2e fixtures' scripted runs (tests/support/PlayerFolder.cpp), for both sides.
RUN_ARGS = ["--seed", "7", "--now", "2026-12-24T10:00:00"]
TO_BOARD = ["frames 60", "press HomeUI 0", "frames 10"]
failures, passes = [], []


def check(condition, what, detail=""):
    print(("ok   " if condition else "FAIL ") + what + ("" if condition else "\n     " + str(detail)[:3000]), flush=True)
    (passes if condition else failures).append(what)
    return condition


class Page:
    """A tab on an automation page, with every command line it ran kept for the desktop's replay."""

    def __init__(self, tab, url):
        self.tab, self.url, self.lines = tab, url, []
        self.open()

    def open(self):
        self.tab.navigate(self.url)
        self.tab.wait_for("window.quillfen && window.quillfen.command && window.Module && Module.calledRun === true",
                          90, "the game's start on " + self.url)

    def run(self, line):
        self.lines.append(line)
        answer = self.tab.evaluate("quillfen.command(%s)" % json.dumps(line))
        if answer.startswith("error: "):
            raise RuntimeError("%s: %s\nconsole:\n%s" % (line, answer, "\n".join(self.tab.console[-30:])))
        return answer

    def player_folders(self):
        """The folders of the players the records are filed under."""
        return self.tab.evaluate("FS.analyzePath('/quillfen-data/Save').exists ? FS.readdir('/quillfen-data/Save') : "
                                 "FS.readdir('/quillfen-data')")

    def board(self):
        """`dump board` read back: head fields, cells (word, state) and tray slots (home, word, state)."""
        head, cells, tray = {}, {}, []
        for line in self.run("dump board").splitlines():
            words = line.split()
            if words[:1] == ["board"]:
                head = dict(w.split("=", 1) for w in words[1:] if "=" in w)
            elif words[:1] == ["cell"]:
                cells[int(words[1])] = (words[4], words[5])
            elif words[:1] == ["tray"]:
                tray.append((words[2], words[3], words[4]))
        return head, cells, tray

    def play_to_the_end(self):
        """Taps the right candidate for the cursor's cell until no cursor is left; the taps made."""
        taps = 0
        while True:
            head, cells, tray = self.board()
            if not head or head.get("cursor", "none") == "none":
                return taps
            word = cells[int(head["cursor"])][0]
            home = next((h for h, w, state in tray if state == "shown" and w == word and h != "-"), None)
            if home is None or taps > 40:
                raise RuntimeError("no right candidate for cell %s: %s" % (head["cursor"], tray))
            self.run("tap-candidate " + home)
            taps += 1

    def drawn(self):
        # The page draws on the display's next refreshes, after the command stepped the game (a
        # tab in the background gets none).
        self.tab.call("Page.bringToFront")
        self.tab.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 50))))")


def native_screenshot(native, lines_before, lines_after, out):
    """The desktop renderer's picture of the same frame: the first page's lines in one run, the
    reloaded page's in a second run on the same data folder, then its screenshot."""
    with tempfile.TemporaryDirectory(prefix="quillfen-native-") as data:
        for lines in (lines_before + ["quit"], lines_after + ["screenshot " + str(out), "quit"]):
            run = subprocess.run([native, "--headless", "--data-dir", data, *RUN_ARGS, "--script", "-"],
                                 input="\n".join(lines) + "\n", text=True, capture_output=True, timeout=120,
                                 env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
            if run.returncode != 0:
                raise RuntimeError("the desktop run failed (%d): %s" % (run.returncode, run.stderr[-2000:]))


def differing_pixels(a, b):
    """Pixels of two pictures apart by more than a font's anti-aliasing moves one, and the total."""
    compare = subprocess.run(["compare", "-metric", "AE", "-fuzz", "12%", str(a), str(b), "null:"],
                             capture_output=True, text=True)
    if compare.returncode > 1:
        raise RuntimeError("compare failed: " + compare.stderr)
    size = subprocess.run(["identify", "-format", "%w %h", str(a)], capture_output=True, text=True).stdout.split()
    return float(compare.stderr.split()[0]), int(size[0]) * int(size[1]), "x".join(size)


def play_keep_and_compare(base, native, work):
    browser = cdp.Browser()
    try:
        args = "&".join("args=" + a for a in RUN_ARGS)
        page = Page(browser.tab(), base + "index.html?automation&" + args)
        page.run("frames 60")
        check("HomeUI" in page.run("dump screens"), "the page boots to the home screen")

        for line in TO_BOARD + ["press GameHelpUI 0", "frames 5"]:
            page.run(line)
        head, cells, tray = page.board()
        check(head.get("level") == "1" and tray, "the start button opens level 1's board", head)
        taps = page.play_to_the_end()
        page.run("frames 10")
        screens = page.run("dump screens")
        check("screen ResultUI 16 open" in screens, "level 1 is won in %d taps and the result shows" % taps, screens)
        store = json.loads(page.run("dump store").strip().splitlines()[-1])
        check(json.loads(store.get("Question", "{}")).get("CurrentLevel") == 2, "the records say level 2", store)
        page.tab.evaluate("quillfen.persisted()")
        first_lines = list(page.lines)

        # A second tab on the same profile must not play on the same records.
        second = browser.tab()
        second.navigate(base + "index.html")
        second.wait_for("document.getElementById('notice') && !document.getElementById('notice').hidden", 60,
                        "the second tab's notice")
        notice = second.evaluate("document.getElementById('notice').textContent")
        check("成语填字已经打开了" in notice, "a second tab is refused with the desktop's message", notice)
        check(not second.evaluate("Module.calledRun && !!window.quillfen.command"), "the second tab runs no game")
        second.close()
        browser.tabs.remove(second)

        # A reload keeps what was saved: level 2 opens straight onto its board.
        page.lines = []
        page.open()
        for line in TO_BOARD:
            page.run(line)
        head, cells, tray = page.board()
        screens = page.run("dump screens")
        check(head.get("level") == "2" and "GameHelpUI" not in screens, "after a reload level 2 is kept", head)

        page.drawn()
        web_png, desk_png = work / "board-web.png", work / "board-desktop.png"
        page.tab.screenshot(str(web_png), clip={"x": 0, "y": 0, "width": 750, "height": 1334})
        native_screenshot(native, first_lines, page.lines, desk_png)
        differ, total, size = differing_pixels(web_png, desk_png)
        check(size == "750x1334", "the page shows the canvas at the design size", size)
        check(differ / total < 0.01, "the page's board matches the desktop renderer's (%.3f %% of %s pixels differ)"
              % (100 * differ / total, size), "%s vs %s" % (web_png, desk_png))
        errors = [line for line in page.tab.console if line.startswith(("E ", "exception"))]
        check(not errors, "the page logged no error", "\n".join(errors))
    finally:
        browser.close()


def page_host(base):
    browser = cdp.Browser()
    try:
        page = Page(browser.tab(), base + "example-host.html?automation&args=--seed&args=7")
        for line in ["frames 120"] + TO_BOARD:
            page.run(line)
        page.run("dump store")   # once the saves before it are written
        seen = page.tab.evaluate("window.quillfenHost.seen")
        check(20002 in seen, "the page host receives the bridge's requests", seen)
        folders = page.player_folders()
        check("page-player" in folders, "the game files the records under the page host's player", folders)
        check(not page.tab.evaluate("quillfen.reply('KoSdkMgr.NoSuchHandler', '{}')"),
              "a reply to a handler that does not exist is dropped")
    finally:
        browser.close()


# A page host that answers its player twice (a second player in the second answer) and every other
# request with text that is no JSON, twice: the game keeps the first player, drops what follows and
# plays on, as it does with such a host on the desktop.
HOSTILE_HOST = """
window.quillfenHost = {
  request(type, evalText) {
    const req = evalText ? JSON.parse(evalText) : {};
    if (!req.eval) return;
    const twice = (a, b) => setTimeout(() => { quillfen.reply(req.eval, a); quillfen.reply(req.eval, b); }, 0);
    if (type === 20002)
      twice(JSON.stringify({ type, msg: { user_id: 'first-player', coin: 0 } }),
            JSON.stringify({ type, msg: { user_id: 'second-player', coin: 0 } }));
    else twice('}{ no json', '{"type":');
  },
};
"""


def hostile_host(base):
    browser = cdp.Browser()
    try:
        tab = browser.tab()
        tab.call("Page.addScriptToEvaluateOnNewDocument", source=HOSTILE_HOST)
        page = Page(tab, base + "index.html?automation&args=--seed&args=7")
        for line in ["frames 120"] + TO_BOARD + ["press GameHelpUI 0", "frames 5"]:
            page.run(line)
        head, cells, tray = page.board()
        page.run("tap-candidate " + next(h for h, w, s in tray if w == cells[int(head["cursor"])][0]))
        page.run("dump store")   # once the saves before it are written
        folders = page.player_folders()
        check("first-player" in folders and "second-player" not in folders,
              "a page host's second answer to one request is dropped: the first player keeps the records", folders)
        check(any("no request waits for this answer, ignored" in line for line in tab.console),
              "the second answer is logged as one nobody waits for", "\n".join(tab.console[-20:]))
        check(page.board()[0].get("level") == "1" and "wrong=0" in page.run("dump board"),
              "with a page host answering garbage the board plays on", page.run("dump board"))
    finally:
        browser.close()


def sound_after_gesture(base):
    """The page's audio waits, as browsers require, for the player's first gesture, and runs after it."""
    browser = cdp.Browser()
    try:
        tab = browser.tab()
        tab.navigate(base + "index.html")
        tab.wait_for("window.Module && Module.calledRun === true", 90, "the game's start")
        state = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'"
        # The game opens its sound a few frames into the boot; the browser's resume waits for a
        # gesture after that.
        try:
            tab.wait_for(state + " !== 'none'", 30, "the sound's opening")
        except TimeoutError:
            pass   # the check below says so
        before = tab.evaluate(state)
        check(before == "suspended", "the sound waits for the first gesture", before)
        after = before
        for _ in range(20):
            for kind in ("mousePressed", "mouseReleased"):
                tab.call("Input.dispatchMouseEvent", type=kind, x=200, y=200, button="left", clickCount=1)
            time.sleep(0.5)
            after = tab.evaluate(state)
            if after == "running":
                break
        check(after == "running", "the sound runs after a click", after + "\n" + "\n".join(tab.console[-20:]))
    finally:
        browser.close()


def no_indexeddb(base, shots=None):
    browser = cdp.Browser()
    try:
        tab = browser.tab()
        tab.call("Page.addScriptToEvaluateOnNewDocument",
                 source="Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});")
        page = Page(tab, base + "index.html?automation&args=--seed&args=7")
        for line in TO_BOARD + ["press GameHelpUI 0", "frames 5"]:
            page.run(line)
        head, cells, tray = page.board()
        page.run("tap-candidate " + next(h for h, w, s in tray if w == cells[int(head["cursor"])][0]))
        page.tab.evaluate("quillfen.persisted()")
        page.run("frames 2")
        check(page.tab.evaluate("quillfen.storageError()") is not None, "a browser without IndexedDB is noticed")
        screens = page.run("dump screens")
        told = [line for line in tab.console if "NotKept" in line or "浏览器不存档" in line]
        check("screen SimpleTipsUI" in screens and " open" in screens.split("SimpleTipsUI")[1].split("\n")[0] and told,
              "without IndexedDB the player is told that progress cannot be kept", screens + "\n".join(tab.console[-20:]))
        check(page.board()[0].get("level") == "1", "without IndexedDB the board plays on from memory")
        if shots:
            page.drawn()
            page.tab.screenshot(str(shots / "no-indexeddb.png"))
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build-web")
    parser.add_argument("--native", default="build/src/quillfen")
    args = parser.parse_args()
    root = pathlib.Path(__file__).resolve().parents[2]
    server = subprocess.Popen(["/usr/bin/python3", str(root / "tools/web/serve.py"), "--port", "0",
                               "--root", str(pathlib.Path(args.build).resolve())], stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().split(" at ")[-1].strip()
        if not base.startswith("http://127.0.0.1:"):
            sys.exit("the server did not start: " + base)
        with tempfile.TemporaryDirectory(prefix="quillfen-web-e2e-") as work:
            play_keep_and_compare(base, args.native, pathlib.Path(work))
            page_host(base)
            hostile_host(base)
            sound_after_gesture(base)
            no_indexeddb(base)
    finally:
        server.terminate()
        server.wait()
    print("%d passed, %d failed" % (len(passes), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
