# The steps the programs under Xvfb share; sourced by each test script, which
# sets $pid to the program it started.

# The first visible window of $pid captioned to match "$1", waiting up to
# "$2" tenths of a second (10 s when not given); empty when none appeared.
wait_window() {
    local window="" tries=${2:-100}
    for _ in $(seq 1 "$tries"); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

# Runs the command "$2..." until the check "$1" holds, up to five times,
# giving each try 2 s: without a window manager a key can reach the window
# before it takes the keyboard focus, and a loaded machine makes that likely.
until_holds() {
    local check=$1
    shift
    for _ in 1 2 3 4 5; do
        "$@"
        for _ in $(seq 1 20); do
            eval "$check" && return 0
            sleep 0.1
        done
    done
    return 1
}

focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.2
}

press_on() {
    focus "$1"
    shift
    xdotool key --clearmodifiers "$@"
}

# Saves the untitled measurement of window "$1" with F3 as "$2" (.qrv) in
# the current directory. The name is typed only once the chooser, a second
# window of the program, is up, so that no letter reaches the main window as
# a command key.
save_untitled_as() {
    local main=$1 name=$2 dialog
    other_window() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main" | head -n 1 || true; }
    until_holds '[ -n "$(other_window)" ]' press_on "$main" F3 ||
        { echo "F3 opened no save chooser" >&2; return 1; }
    dialog=$(other_window)
    focus "$dialog"
    xdotool type --delay 50 "$name"
    xdotool key --clearmodifiers Return
    for _ in $(seq 1 50); do
        [ -f "$name.qrv" ] && return 0
        sleep 0.1
    done
    echo "$name.qrv was not written" >&2
    return 1
}

# Ends the program through File, Exit on window "$1" and exits this script
# with the program's exit code.
exit_through_menu() {
    if until_holds '! kill -0 "$pid" 2>/dev/null' press_on "$1" alt+f x; then
        rc=0
        wait "$pid" || rc=$?
        echo "program ended with code $rc"
        exit "$rc"
    fi
    echo "program still running after E&xit" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

# Runs the calling script's run_session on a display of its own: the script
# calls this with its own arguments, and its second pass runs inside xvfb-run.
in_x_session() {
    if [ "${QUORVANE_E2E_INNER:-}" = 1 ]; then
        run_session
        exit 0
    fi
    export QUORVANE_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
}
