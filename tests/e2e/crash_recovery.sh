#!/usr/bin/env bash
# A run killed with SIGKILL and restored at the next start, as an operator
# would: R starts a run, after 3 s the program is killed; the next start offers
# the journal, Return restores it, F3 saves it as "rescued". The data file then
# holds every sample the journal held at the kill (742 + 14 bytes per sample).
# With a second argument, screenshots are left in that directory.
set -euo pipefail
program=$(readlink -f "$1")
shots=${2:-}
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

wait_window() {
    local window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

shot() {
    [ -n "$shots" ] && import -window root "$shots/$1.png" || true
}

run_session() {
    cd "$workdir"
    "$program" &
    pid=$!
    window=$(wait_window '^Quorvane$')
    [ -n "$window" ] || { echo "no window captioned Quorvane appeared" >&2; kill "$pid"; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key --clearmodifiers r
    sleep 3
    # Held still first, so that the screen shows the count at the kill.
    kill -STOP "$pid"
    shot before-kill
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    journal="$workdir/quorvane-$pid.qrj"
    [ -f "$journal" ] || { echo "no journal $journal after the kill" >&2; ls -la "$workdir" >&2; exit 1; }
    # A start record of 27 bytes, a header record of 741, then 21 bytes a sample.
    size=$(stat -c %s "$journal")
    samples=$(( (size - 27 - 741) / 21 ))
    echo "journal at the kill: $samples samples"
    [ "$samples" -gt 0 ] || { echo "the journal holds no sample" >&2; exit 1; }

    "$program" &
    pid=$!
    window=$(wait_window '^Quorvane$')
    [ -n "$window" ] || { echo "no window after the restart" >&2; kill "$pid"; exit 1; }
    sleep 1
    shot offer
    xdotool key --clearmodifiers Return
    sleep 0.5
    window=$(xdotool search --onlyvisible --name '^Quorvane$' | head -n 1)
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
    shot restored
    xdotool key --clearmodifiers F3
    sleep 1
    xdotool type --delay 50 rescued
    xdotool key --clearmodifiers Return
    for _ in $(seq 1 50); do
        [ -f "$workdir/rescued.qrv" ] && break
        sleep 0.1
    done
    sleep 0.3
    shot saved
    [ -f "$workdir/rescued.qrv" ] || { echo "rescued.qrv was not written" >&2; kill "$pid"; exit 1; }
    saved=$(( ($(stat -c %s "$workdir/rescued.qrv") - 742) / 14 ))
    echo "rescued.qrv: $saved samples"
    left=$(ls "$workdir" | grep -c '\.qrj$' || true)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$saved" -eq "$samples" ] || { echo "saved $saved samples, the journal held $samples" >&2; exit 1; }
    [ "$left" -eq 0 ] || { echo "a journal is left after the save" >&2; exit 1; }
}

if [ "${QUORVANE_E2E_INNER:-}" = 1 ]; then
    run_session
    exit 0
fi
export QUORVANE_E2E_INNER=1
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$shots"
