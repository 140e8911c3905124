#!/usr/bin/env bash
# Sets the machine up, builds the program and starts it under Wine with the simulated
# sound card. Uses $DISPLAY when one is given (KX_KEEP_DISPLAY=1), else a private Xvfb
# display; the Wine prefix stays in build/run-session so later runs start fast.
# Scenario of the simulated card: build/run-session/sim/scenario.txt (see tools/devcon-sim).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup-machine.sh"
bash "$root/tools/build.sh" x86_64 -DKX_BUILD_TESTS=OFF
source "$root/tests/harness/wine-session.sh"
session=$root/build/run-session
kx_session_start "$session"
trap 'kx_session_stop' EXIT
mkdir -p "$session/sim"
[ -f "$session/sim/scenario.txt" ] || printf 'devices=4\nupdate=success\ndrivers=10k2\n' > "$session/sim/scenario.txt"
export KXSIM_DIR
KXSIM_DIR=$(winepath_w "$session/sim")
echo "kX installer running on display $DISPLAY (Wine prefix $WINEPREFIX); close its window to end."
"$KX_WINE64" "$root/build/x86_64/app/kxinstaller.exe"
