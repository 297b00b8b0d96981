#!/bin/bash
# A window ended by SIGTERM (a desktop logging out), SIGINT (Ctrl-C in its terminal) or SIGHUP
# (its terminal closed), as soon as it is open and once its boot has saved: exit status 0, the
# records saved, no temporary left, the folder's lock free. Usage: stop-signals.sh DATA QUILLFEN
set -u
# Job control: a background job of a shell without it starts with SIGINT ignored, and a signal
# the parent ignores stays ignored in the game (as under nohup).
set -m
data=$1
game=$2

fail() {
    echo "stop-signals: $*"
    cat "$data.err"
    exit 1
}

# Waits (a bounded while) until the file exists and holds the text.
await() {
    n=0
    until [ -f "$1" ] && grep -q "$2" "$1"; do
        n=$((n + 1))
        [ $n -gt 1200 ] && return 1
        sleep 0.05
    done
}

for signal in TERM INT HUP; do
    for point in open saved; do
        # The last run's log goes first: read before the new run truncates it, its "window: "
        # would send the signal before the game has its handlers.
        rm -rf "$data" "$data.err"
        mkdir -p "$data"
        "$game" --data-dir "$data" 2>"$data.err" &
        pid=$!
        await "$data.err" "window: " || { kill -KILL $pid; fail "SIG$signal: no window"; }
        if [ $point = saved ]; then
            await "$data/Save/user1/Setting" IsMusicOn || { kill -KILL $pid; fail "SIG$signal: no save"; }
        fi
        kill -$signal $pid
        wait $pid
        status=$?
        [ $status -eq 0 ] || fail "SIG$signal when $point: exit status $status"
        grep -q "SIG$signal: the records are saved and the run ends" "$data.err" || fail "SIG$signal when $point: not seen"
        [ -z "$(find "$data" -name '*.tmp')" ] || fail "SIG$signal when $point: a temporary is left"
        # The exit saved the play time (the run's own first save of it comes seconds later).
        if [ $point = saved ]; then
            grep -q '"LoginCount":1' "$data/Save/user1/TimerStorageData" || fail "SIG$signal when $point: no play-time record"
        fi
        [ ! -s "$data/quillfen.lock" ] || fail "SIG$signal when $point: the lock file still names a holder"
        echo "SIG$signal when $point: exit 0, records saved"
    done
done
