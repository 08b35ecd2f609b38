#!/usr/bin/env bash
# Builds Quorvane (installing what is missing) and starts it on the simulated
# measurement modules, in the current directory.
set -euo pipefail
here=$(pwd)
"$(dirname "$0")/setup.sh"
cd "$here"
exec "$(dirname "$(readlink -f "$0")")/../build/app/quorvane"
