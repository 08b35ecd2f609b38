#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window,
# ends it through the menu (Alt+F, then X for "E&xit") and expects exit code 0.
set -euo pipefail
program=$(readlink -f "$1")
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

run_session() {
    cd "$workdir"
    "$program" &
    pid=$!
    window=""
    for _ in $(seq 1 100); do
        window=$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "no window captioned Quorvane appeared" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key --clearmodifiers x
    for _ in $(seq 1 50); do
        if ! kill -0 "$pid" 2>/dev/null; then
            rc=0
            wait "$pid" || rc=$?
            echo "program ended with code $rc"
            exit "$rc"
        fi
        sleep 0.1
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
