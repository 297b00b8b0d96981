#!/usr/bin/env bash
# Counts how often the game opens a font file from its start to a board drawn in a window (under
# Xvfb, traced with strace), and how many bytes it reads from them.
#   bash tools/measure-font-opens.sh [BUILD_DIR]     (default build/; needs xvfb-run and strace)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/src/quillfen"
[ -x "$game" ] || { echo "measure-font-opens: no game at $game; build it first" >&2; exit 1; }
for tool in xvfb-run strace; do
    command -v "$tool" >/dev/null || { echo "measure-font-opens: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/Save/user1"
# Past the first level, so that the start button leads straight to the board.
printf '{"CurrentLevel":50,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}}' > "$work/data/Save/user1/Question"
printf 'frames 120\npress HomeUI 0\nframes 30\ndump screens\nquit\n' > "$work/board.script"

SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: xvfb-run -a -s "-screen 0 800x1400x24" \
    strace -f -qq -e trace=openat,read,pread64,close -o "$work/trace" \
    "$game" --data-dir "$work/data" --script "$work/board.script" > "$work/out" 2> "$work/err" || true
grep -q '^screen GameUI 11 open' "$work/out" || { echo "measure-font-opens: the board did not open" >&2; tail -5 "$work/err" >&2; exit 1; }

# The descriptors each font open returned, then the reads on them until they close again.
awk '
    /openat\(.*\.(ttc|ttf|otf)", / && / = [0-9]+$/ { opens++; fd[$1 " " $NF] = 1; next }
    /^[0-9]+ +(read|pread64)\(/ {
        split($2, call, "("); split(call[2], arg, ",");
        if (fd[$1 " " arg[1]] && $NF ~ /^[0-9]+$/) bytes += $NF
    }
    /^[0-9]+ +close\(/ { split($2, call, "("); split(call[2], arg, ")"); delete fd[$1 " " arg[1]] }
    END { printf "font file opens from start to a board: %d (%.1f MB read from them)\n", opens, bytes / 1e6 }
' "$work/trace"
