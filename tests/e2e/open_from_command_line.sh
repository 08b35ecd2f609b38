#!/usr/bin/env bash
# Starts the real program on a virtual X display with a data file named on its
# command line after one of Qt's own options, waits for the window captioned
# with the file's name, and ends the program through the menu.
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/x_session.sh"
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
    # A loaded machine may take a while to show the window.
    window=$(wait_window '^Quorvane - \[run1\.qrv\]$' 300)
    [ -n "$window" ] || { echo "no window captioned 'Quorvane - [run1.qrv]' appeared" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
    echo "window captioned 'Quorvane - [run1.qrv]'"
    exit_through_menu "$window"
}

in_x_session "$program"
