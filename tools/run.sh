#!/usr/bin/env bash
# Sets the machine up, builds the program and starts it under Wine with the simulated
# sound card: on $DISPLAY when that display answers, else on a private Xvfb display.
# Once the show animation is over it saves a screenshot of the first page into
# build/run-session/screens/ and prints its path. On the private display, where nobody
# can click, the installer ends after its screenshot; on yours it runs until you close it.
# The Wine prefix stays in build/run-session so later runs start fast.
# Scenario of the simulated card: build/run-session/sim/scenario.txt (see tools/devcon-sim).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup-machine.sh"
bash "$root/tools/build.sh" x86_64 -DKX_BUILD_TESTS=OFF
source "$root/tests/harness/wine-session.sh"

own_display=
if [ -n "${DISPLAY:-}" ]; then
    if timeout 10 xdpyinfo >/dev/null 2>&1; then
        own_display=1
    else
        echo "Display $DISPLAY does not answer: using a private Xvfb display."
    fi
fi
if [ -n "$own_display" ]; then export KX_KEEP_DISPLAY=1; else unset KX_KEEP_DISPLAY; fi

session=$root/build/run-session
kx_session_start "$session"
trap 'kx_session_stop' EXIT
mkdir -p "$session/sim"
[ -f "$session/sim/scenario.txt" ] || printf 'devices=4\nupdate=success\ndrivers=10k2\n' > "$session/sim/scenario.txt"
export KXSIM_DIR
KXSIM_DIR=$(winepath_w "$session/sim")

# The main window is 588 x 438; xwininfo's last column is its place on the screen.
size=588x438
shots=$session/screens
shot=$shots/first-page.png
mkdir -p "$shots"
rm -f "$shot"

echo "kX installer starting on display $DISPLAY (Wine prefix $WINEPREFIX)."
"$KX_WINE64" "$root/build/x86_64/app/kxinstaller.exe" &
installer=$!

place=
for _ in $(seq 1 300); do
    place=$(xwininfo -root -tree 2>/dev/null | awk -v s=" $size+" 'index($0, s) { print $NF; exit }')
    [ -n "$place" ] && break
    kill -0 "$installer" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$place" ]; then
    echo "The installer's window did not appear." >&2
    exit 1
fi
sleep 2.5  # the show animation, then the first page as it stays
import -window root -crop "$size$place" +repage "$shot"
echo "First page: $shot"

if [ -z "$own_display" ]; then
    echo "No display of yours to show it on: the installer ends here."
    exit 0
fi
echo "Close the installer's window to end."
status=0
wait "$installer" || status=$?
exit "$status"
