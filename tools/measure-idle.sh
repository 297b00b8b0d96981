#!/usr/bin/env bash
# Measures what an idle window costs: starts the game in a window under Xvfb, opens a screen and
# leaves it alone, then prints the CPU the process used over 15 s as a share of one core, for the
# home screen, a board and the beauty grid.
#   bash tools/measure-idle.sh [BUILD_DIR]     (default build/; needs xvfb-run)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/src/quillfen"
seconds=${QUILLFEN_IDLE_SECONDS:-15}
[ -x "$game" ] || { echo "measure-idle: no game at $game; build it first" >&2; exit 1; }

if [ -z "${QUILLFEN_IDLE_INNER:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "measure-idle: xvfb-run is missing (apt install xvfb)" >&2; exit 1; }
    exec env QUILLFEN_IDLE_INNER=1 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: \
        xvfb-run -a -s "-screen 0 800x1400x24" bash "$0" "$build"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# The CPU time of a process and all its threads so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A player some fifty levels in: six ranks, six houses and five beauty steps taken, four beauties
# met and one of them keeping company on the home screen.
player() {
    mkdir -p "$1/Save/user1"
    printf '{"CurrentLevel":50,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}}' > "$1/Save/user1/Question"
    printf '%s' '{"UnlockDict":{"1":1,"2":1,"3":1,"4":1,"5":1,"6":1,"18":1,"19":1,"20":1,"21":1,"22":1,"23":1,' \
        '"32":1,"33":1,"34":1,"35":1,"36":1},"SpeicalUnlockDict":{},' \
        '"BeautyUnlockDict":{"2":2,"5":1,"9":1,"11":2},"CurrentBeautyId":5}' > "$1/Save/user1/Upgrade"
}

# measure NAME SCRIPT: SCRIPT opens the screen; the game is then left alone for the measure.
measure() {
    local name=$1 open=$2
    local data="$work/$name" out="$work/$name.out"
    player "$data"
    # The screen opens, settles for two seconds, says so, and then stays as it is.
    printf 'frames 120\n%s\nwait 2\ndump screens\nwait %s\nquit\n' "$open" $((seconds + 10)) > "$work/$name.script"
    "$game" --data-dir "$data" --script "$work/$name.script" > "$out" 2> "$work/$name.err" &
    local pid=$!
    for _ in $(seq 1 600); do
        grep -q '^screen ' "$out" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "measure-idle: $name: the game ended early" >&2
        tail -5 "$work/$name.err" >&2
        return 1
    fi
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local top
    top=$(awk '$1 == "screen" && $4 == "open" { top = $2 } END { print top }' "$out")
    awk -v n="$name" -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v top="$top" \
        'BEGIN { printf "%-12s %5.1f %% of a core over %d s (%s on top)\n", n, 100 * t / hz / s, s, top }'
}

measure home ''
measure board $'press HomeUI 0\nframes 60'
measure beauty-grid $'press HomeUI 103\nframes 60'
