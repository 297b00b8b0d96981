#!/bin/bash
# The real game in a window on an X display: the X server knows the window by the game's name, F11
# asks for the full screen and keeps that in the settings, the next start asks for it again, and
# Alt+Return gives the window back and keeps that. (Xvfb has no window manager, which is what
# gives a window the whole screen, so the window's own size is checked by the window tests.)
# Usage: title-and-full-screen.sh DATA QUILLFEN
set -u
data=$1
game=$2
rm -rf "$data"
mkdir -p "$data"

fail() {
    echo "title-and-full-screen: $*"
    [ -f "$data.err" ] && tail -20 "$data.err"
    exit 1
}

# Waits (a bounded while) until the file holds the text so many times.
await() {
    n=0
    until [ -f "$1" ] && [ "$(grep -c -- "$2" "$1")" -ge "$3" ]; do
        n=$((n + 1))
        [ $n -gt 1200 ] && return 1
        sleep 0.05
    done
}

titled() { xwininfo -root -tree | grep -q '"成语填字 · Quillfen"'; }

# One run, fed through a pipe so that the window can be looked at between its lines.
start() {
    rm -f "$data.in" "$data.out" "$data.err"
    mkfifo "$data.in"
    "$game" --data-dir "$data" --script - <"$data.in" >"$data.out" 2>"$data.err" &
    pid=$!
    exec 3>"$data.in"
}
send() { printf '%s\n' "$@" >&3; }
dumps=0
checkpoint() {
    dumps=$((dumps + 1))
    send "dump screens"
    await "$data.out" "screen HomeUI 10 open" $dumps || { kill -KILL $pid; fail "$1: no answer"; }
}
finish() {
    send quit
    exec 3>&-
    wait $pid || fail "exit status $?"
}

start
send "frames 120"
checkpoint "the boot"
titled || { kill -KILL $pid; fail "no window titled 成语填字 · Quillfen: $(xwininfo -root -tree | grep -i quill)"; }
send "key F11" "frames 10"
checkpoint "F11"
finish
grep -q '"Fullscreen":true' "$data/Save/user1/Setting" || fail "the full screen is not kept: $(cat "$data/Save/user1/Setting")"

dumps=0
start
send "frames 120"
checkpoint "the second start"
grep -q 'LoadData = .*"Fullscreen":true' "$data.err" || { kill -KILL $pid; fail "the second start does not read the full screen"; }
send "key Alt+Return" "frames 10"
checkpoint "Alt+Return"
finish
grep -q '"Fullscreen":false' "$data/Save/user1/Setting" || fail "the window is not kept"
grep -q 'cannot be shown' "$data.err" && fail "the window refused a mode"
echo "title-and-full-screen: titled, the full screen kept and given back"
