#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window,
# ends it through the menu (Alt+F, then X for "E&xit") and expects exit code 0.
set -euo pipefail
. "$(dirname "$(readlink -f "$0")")/x_session.sh"
program=$(readlink -f "$1")

run_session() {
    workdir=$(mktemp -d)
    trap 'rm -rf "$workdir"' EXIT
    cd "$workdir"
    "$program" &
    pid=$!
    window=$(wait_window '^Quorvane$')
    [ -n "$window" ] || { echo "no window captioned Quorvane appeared" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
    exit_through_menu "$window"
}

in_x_session "$program"
