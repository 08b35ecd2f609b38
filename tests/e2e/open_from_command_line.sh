#!/usr/bin/env bash
# Starts the real program on a virtual X display with a data file named on its
# command line after one of Qt's own options, waits for the window captioned
# with the file's name, and ends the program through the menu.
set -euo pipefail
program=$(readlink -f "$1")

run_session() {
    workdir=$(mktemp -d)
    trap 'rm -rf "$workdir"' EXIT
    cd "$workdir"
    # An empty measurement: the series prefix, then the header entry with the
    # default axes, damping 50 and period 0.01.
    python3 - <<'PY'
import struct
header = bytearray(732)
for offset, text in ((640, b"0"), (661, b"100 s"), (682, b"-1"), (703, b"1 V")):
    header[offset:offset + len(text)] = text
header[724:726] = struct.pack("<h", 50)
header[726:732] = bytes.fromhex("7A713D0AD723")
with open("run1.qrv", "wb") as out:
    out.write(struct.pack("<4H", 50, 1, 16100, 0) + struct.pack("<H", 631) + header)
PY
    "$program" -style fusion run1.qrv &
    pid=$!
    window=""
    # A loaded machine may take a while to show the window.
    for _ in $(seq 1 300); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Quorvane - \[run1\.qrv\]$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "no window captioned 'Quorvane - [run1.qrv]' appeared" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    echo "window captioned 'Quorvane - [run1.qrv]'"
    for _ in $(seq 1 20); do
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key --clearmodifiers alt+f
        sleep 0.3
        xdotool key --clearmodifiers x
        for _ in $(seq 1 10); do
            if ! kill -0 "$pid" 2>/dev/null; then
                rc=0
                wait "$pid" || rc=$?
                echo "program ended with code $rc"
                exit "$rc"
            fi
            sleep 0.1
        done
    done
    echo "program still running after E&xit" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

if [ "${QUORVANE_E2E_INNER:-}" = 1 ]; then
    run_session
fi
export QUORVANE_E2E_INNER=1
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program"
