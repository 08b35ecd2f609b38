#!/usr/bin/env bash
# A new user's first run on an instrument: the SCPI simulator serves a meter
# on 127.0.0.1, the real program is started with --instrument and its URL on
# a virtual X display, R starts a run, after 3 s S stops it, F3 saves it as
# "meter". The data file must hold exactly the readings the meter served
# (each reply takes 3 ms, longer than the default 2 ms averaging window, so
# each sample is one reading).
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/x_session.sh"
program=$(readlink -f "$1")
simulator=$(readlink -f "$2")
qrvtool=$(readlink -f "$3")
workdir=$(mktemp -d)
simulator_pid=""
cleanup() {
    [ -n "$simulator_pid" ] && kill "$simulator_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

run_session() {
    cd "$workdir"
    "$simulator" --port-file url.txt --log served.txt --delay-ms 3 >/dev/null &
    simulator_pid=$!
    for _ in $(seq 1 50); do
        [ -s url.txt ] && break
        sleep 0.1
    done
    url=$(cat url.txt)
    echo "simulator at $url"

    "$program" --instrument "$url" &
    pid=$!
    window=$(wait_window '^Quorvane$')
    [ -n "$window" ] || { echo "no window captioned Quorvane appeared" >&2; kill "$pid"; exit 1; }
    # The run journal appears with the run.
    journal="$workdir/quorvane-$pid.qrj"
    until_holds '[ -f "$journal" ]' press_on "$window" r ||
        { echo "R started no run" >&2; kill "$pid"; exit 1; }
    sleep 3
    # Stop gives the meter's claim up: its claim file goes.
    claim="${TMPDIR:-/tmp}/quorvane-modules/viro-$(echo "$url" | sed 's/[^A-Za-z0-9]/_/g').claim"
    [ -f "$claim" ] || { echo "no claim file $claim during the run" >&2; kill "$pid"; exit 1; }
    until_holds '[ ! -f "$claim" ]' press_on "$window" s ||
        { echo "S did not stop the run" >&2; kill "$pid"; exit 1; }
    save_untitled_as "$window" meter || { kill "$pid"; exit 1; }
    sleep 0.3
    # Exit through the menu; the instrument's link must not hold the end.
    until_holds '! kill -0 "$pid" 2>/dev/null' press_on "$window" alt+f x ||
        { echo "the program did not end through File, Exit" >&2; kill "$pid"; exit 1; }
    wait "$pid" || true
    kill "$simulator_pid"
    wait "$simulator_pid" || true
    simulator_pid=""

    "$qrvtool" csv meter.qrv >/dev/null
    python3 - meter.csv served.txt <<'PY'
import csv, sys
rows = [line for line in open(sys.argv[1]) if not line.startswith("#")]
table = list(csv.DictReader(rows))
stored = [float(row["potential_V"]) for row in table]
served = [float(line) for line in open(sys.argv[2]) if line.strip()]
print(f"meter.qrv: {len(stored)} samples; the simulator served {len(served)} readings")
if not stored:
    sys.exit("no samples stored")
if len(stored) != len(served):
    sys.exit("the samples are not one per served reading")
for i, (a, b) in enumerate(zip(stored, served)):
    if abs(a - b) > 1e-9 * max(1.0, abs(b)):
        sys.exit(f"sample {i}: stored {a}, served {b}")
print("every sample is the reading the meter served")
PY
}

in_x_session "$program" "$simulator" "$qrvtool"
