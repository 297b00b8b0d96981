#!/usr/bin/python3
"""The browser build's figures: the size of each file a player downloads, raw and as the server
sends it (gzip, brotli), and the time from the page's start to the game's first frame on loopback
in Debian's headless Chromium, on a fresh profile and after a reload. Run after tools/web/build.sh:

    /usr/bin/python3 tools/web/measure.py [--runs N]
"""
import argparse
import pathlib
import statistics
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cdp  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
FILES = ["index.html", "quillfen.js", "quillfen.wasm", "quillfen.data"]
FIRST_FRAME = ("new Promise(r => { const f = () => { const m = performance.getEntriesByName('quillfen-first-frame');"
               " m.length ? r(m[0].startTime) : setTimeout(f, 10); }; f(); })")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build", default=str(ROOT / "build-web"))
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    totals = [0, 0, 0]
    print("%-16s %12s %12s %12s" % ("file", "raw", "gzip", "brotli"))
    for name in FILES:
        sizes = [(build / (name + ext)).stat().st_size for ext in ("", ".gz", ".br")]
        totals = [t + s for t, s in zip(totals, sizes)]
        print("%-16s %12d %12d %12d" % (name, *sizes))
    print("%-16s %12d %12d %12d" % ("all", *totals))

    server = subprocess.Popen(["/usr/bin/python3", str(ROOT / "tools/web/serve.py"), "--port", "0", "--root", str(build)],
                              stdout=subprocess.PIPE, text=True)
    try:
        base = server.stdout.readline().split(" at ")[-1].strip()
        fresh, reload = [], []
        for _ in range(args.runs):
            browser = cdp.Browser()   # a fresh profile: nothing cached, no records
            try:
                tab = browser.tab()
                tab.navigate(base + "index.html")
                fresh.append(tab.evaluate(FIRST_FRAME))
                tab.reload()
                tab.wait_for("document.readyState === 'complete'", 30)
                reload.append(tab.evaluate(FIRST_FRAME))
            finally:
                browser.close()
        for what, times in (("fresh profile", fresh), ("reload", reload)):
            print("first frame, %s: median %.0f ms (%s)" % (what, statistics.median(times),
                                                            ", ".join("%.0f" % t for t in times)))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
