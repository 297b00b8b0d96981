#!/usr/bin/env python3
"""Measures the headless game against a baseline in the same run and prints each figure as a ratio.

    python3 tools/measure.py tables   # CPU of a boot with 30,000 boards against one with the shipped 300
    python3 tools/measure.py start    # CPU of `quillfen --headless --frames 1` against a program that
                                      # only links the four SDL libraries (build/bench/frontend/sdl-start-baseline)
    python3 tools/measure.py soak     # memory (resident set) after 5,000 levels against after 100
    python3 tools/measure.py all

Options: --build DIR (default build/), --runs N (runs of each side, alternated; medians are
compared), --levels N and --host none|local (of the soak). CPU is user plus system time of the process, from wait4.
The game's boot reaches the home screen in 10 frames; that is the boot measured. The soak plays
level after level through a pipe (`--script -`), as a player would: right candidates only, every
screen that opens answered, the power screen with an hour of clock."""
import argparse
import os
import pathlib
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]


def cpu_seconds(argv, env=None):
    """CPU time (user + system) of one run of argv, which must exit 0."""
    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{' '.join(map(str, argv))} exited {proc.returncode}")
    return usage.ru_utime + usage.ru_stime


def compare(name, sides, runs):
    """Runs each side `runs` times, alternating, and prints the medians and their ratio."""
    times = {label: [] for label, _ in sides}
    for _ in range(runs):
        for label, make_argv in sides:
            times[label].append(cpu_seconds(make_argv()))
    (base_label, _), (label, _) = sides
    base, measured = statistics.median(times[base_label]), statistics.median(times[label])
    print(f"{name}: {label} {measured * 1000:.1f} ms CPU, {base_label} {base * 1000:.1f} ms CPU, "
          f"ratio {measured / base:.2f} (medians of {runs} runs each)")
    return measured / base


def fresh_folder(parent):
    return tempfile.mkdtemp(dir=parent)


def tables(build, runs):
    game = build / "src" / "quillfen"
    with tempfile.TemporaryDirectory(prefix="quillfen-measure-") as tmp:
        tmp = pathlib.Path(tmp)
        overlay = tmp / "overlay"
        (overlay / "TableDatas").mkdir(parents=True)
        subprocess.run([build / "tools" / "quillfen-levelgen", "--idioms", ROOT / "tools" / "idioms.txt",
                        "--out", overlay / "TableDatas", "--seed", "20240607", "--main", "30000", "--alt", "80"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        boot = [game, "--headless", "--frames", "10", "--data-dir"]
        return compare("boot to home", [
            ("300 boards", lambda: boot + [fresh_folder(tmp)]),
            ("30,000 boards", lambda: boot + [fresh_folder(tmp), "--resources", overlay]),
        ], runs)


def start(build, runs):
    game = build / "src" / "quillfen"
    baseline = build / "bench" / "frontend" / "sdl-start-baseline"
    if not baseline.exists():
        sys.exit(f"{baseline} is missing: build the benchmarks (QUILLFEN_BENCH=ON) with the SDL front-end")
    with tempfile.TemporaryDirectory(prefix="quillfen-measure-") as tmp:
        return compare("headless start", [
            ("a program linking the four SDL libraries", lambda: [baseline]),
            ("quillfen --headless --frames 1", lambda: [game, "--headless", "--frames", "1", "--data-dir",
                                                        fresh_folder(tmp)]),
        ], runs)


class Player:
    """The game behind a pipe: sends script lines, reads the answers of dumps."""

    BACKGROUND = {"GlobalClickEffectUI", "HomeUI", "GameUI", "ResultUI", "LoginUI", "LoadingMaskUI",
                  "LoadingPageUI", "SimpleTipsUI", "BezierRainUI"}

    def __init__(self, game, data, host):
        self.proc = subprocess.Popen([game, "--headless", "--data-dir", data, "--now", "2026-12-23T10:00:00",
                                      "--dt", "0.1", "--host", host, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, bufsize=1)

    def send(self, lines):
        self.proc.stdin.write(lines)
        self.proc.stdin.flush()

    def look(self):
        """The open screens and the board (cells, tray), up to the one-line `dump store` answer."""
        self.send("dump screens\ndump board\ndump store\n")
        screens, cells, tray, cursor = set(), {}, [], None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                sys.exit("the game stopped answering")
            if line.startswith("{"):
                return screens, cells, tray, cursor
            words = line.split()
            if words[0] == "screen" and words[3] == "open":
                screens.add(words[1])
            elif words[0] == "board" and words[1] != "none":
                cursor = dict(w.split("=", 1) for w in words[1:] if "=" in w).get("cursor")
            elif words[0] == "cell":
                cells[int(words[1])] = words[4]
            elif words[0] == "tray" and words[4] == "shown":
                tray.append((int(words[2]), words[3]))

    def move(self):
        """One move for what the game shows; True when it finished a level."""
        screens, cells, tray, cursor = self.look()
        if "GameHelpUI" in screens:
            self.send("press GameHelpUI 0\nframes 3\n")
            return False
        for screen in sorted(screens - self.BACKGROUND):   # power, upgrade and advert screens: button 0
            self.send(("clock +3600\n" if screen == "PowerGetUI" else "") + f"press {screen} 0\nframes 3\n")
            return False
        if "ResultUI" in screens:
            self.send("press ResultUI 0\nframes 3\n")
            return True
        if "GameUI" in screens and cursor not in (None, "none"):
            cell = int(cursor)
            home = next((h for h, ch in tray if h == cell), None) or \
                next((h for h, ch in tray if ch == cells.get(cell)), None)
            self.send(f"tap-candidate {home}\n" if home is not None else "frames 3\n")
            return False
        if "HomeUI" in screens and "GameUI" not in screens:
            self.send("press HomeUI 0\nframes 3\n")
            return False
        self.send("frames 3\n")
        return False

    def resident_kib(self):
        with open(f"/proc/{self.proc.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def finish(self):
        self.send("quit\n")
        self.proc.stdin.close()
        return self.proc.wait()


def soak(build, levels, host):
    game = build / "src" / "quillfen"
    with tempfile.TemporaryDirectory(prefix="quillfen-measure-") as tmp:
        player = Player(game, tmp, host)
        marks = sorted({100, levels // 2, levels})
        resident, level, moves = {}, 0, 0
        while level < levels:
            moves += 1
            if moves > levels * 200:
                sys.exit(f"stuck at level {level}")
            if player.move():
                level += 1
                if level in marks:
                    player.send("frames 30\n")
                    player.look()   # the frames above have run
                    resident[level] = player.resident_kib()
        if player.finish() != 0:
            sys.exit("the game did not end cleanly")
    for mark in marks:
        print(f"soak: resident after {mark} levels {resident[mark]} KiB")
    grown = resident[levels] - resident[100]
    print(f"soak (host {host}): memory after {levels} levels vs after 100: {grown:+d} KiB "
          f"({grown * 1024 / (levels - 100):+.0f} B a level)")
    return grown


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["tables", "start", "soak", "all"])
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--levels", type=int, default=5000)
    parser.add_argument("--host", choices=["none", "local"], default="none", help="the soak's host (default none)")
    args = parser.parse_args()
    build = args.build.resolve()
    if args.what in ("tables", "all"):
        tables(build, args.runs)
    if args.what in ("start", "all"):
        start(build, args.runs)
    if args.what in ("soak", "all"):
        soak(build, args.levels, args.host)


if __name__ == "__main__":
    main()
