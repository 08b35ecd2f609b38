#!/usr/bin/env bash
# A run killed with SIGKILL and restored at the next start, as an operator
# would: R starts a run, after 3 s the program is killed; the next start offers
# the journal, Return restores it, F3 saves it as "rescued". The data file then
# holds every sample the journal held at the kill (742 + 14 bytes per sample).
# With a second argument, screenshots are left in that directory.
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/x_session.sh"
program=$(readlink -f "$1")
shots=${2:-}
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

shot() {
    [ -n "$shots" ] && import -window root "$shots/$1.png" || true
}

run_session() {
    cd "$workdir"
    "$program" &
    pid=$!
    window=$(wait_window '^Quorvane$')
    [ -n "$window" ] || { echo "no window captioned Quorvane appeared" >&2; kill "$pid"; exit 1; }
    journal="$workdir/quorvane-$pid.qrj"
    # The run's journal appears when the run starts.
    until_holds '[ -f "$journal" ]' press_on "$window" r ||
        { echo "R started no run: no journal $journal" >&2; ls -la "$workdir" >&2; kill "$pid"; exit 1; }
    sleep 3
    # Held still first, so that the screen shows the count at the kill.
    kill -STOP "$pid"
    shot before-kill
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    [ -f "$journal" ] || { echo "no journal $journal after the kill" >&2; ls -la "$workdir" >&2; exit 1; }
    # A start record of 27 bytes, a header record of 741, then 21 bytes a sample.
    size=$(stat -c %s "$journal")
    samples=$(( (size - 27 - 741) / 21 ))
    echo "journal at the kill: $samples samples"
    [ "$samples" -gt 0 ] || { echo "the journal holds no sample" >&2; exit 1; }

    "$program" &
    pid=$!
    # The offer comes before the main window is shown: the first window
    # captioned Quorvane is the question, the main window appears after it.
    offer=$(wait_window '^Quorvane$')
    [ -n "$offer" ] || { echo "no offer after the restart" >&2; kill "$pid"; exit 1; }
    sleep 0.5
    shot offer
    # The restored measurement is not saved: the caption carries Qt's mark.
    main_shown() {
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvane\*$' 2>/dev/null | grep -vx "$offer" | head -n 1 || true)
        [ -n "$window" ] && ! xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvane$' 2>/dev/null | grep -qx "$offer"
    }
    until_holds main_shown press_on "$offer" Return ||
        { echo "Return at the offer did not restore" >&2; kill "$pid"; exit 1; }
    shot restored
    save_untitled_as "$window" rescued || { kill "$pid"; exit 1; }
    sleep 0.3
    shot saved
    # Saved, the caption names the file and the mark is gone.
    saved_caption() {
        xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvane - \[rescued\.qrv\]$' 2>/dev/null | grep -qx "$window"
    }
    for _ in $(seq 1 50); do
        saved_caption && break
        sleep 0.1
    done
    saved_caption || { echo "the caption after the save is not Quorvane - [rescued.qrv]" >&2; kill "$pid"; exit 1; }
    saved=$(( ($(stat -c %s "$workdir/rescued.qrv") - 742) / 14 ))
    echo "rescued.qrv: $saved samples"
    left=$(ls "$workdir" | grep -c '\.qrj$' || true)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$saved" -eq "$samples" ] || { echo "saved $saved samples, the journal held $samples" >&2; exit 1; }
    [ "$left" -eq 0 ] || { echo "a journal is left after the save" >&2; exit 1; }
}

in_x_session "$program" "$shots"
