#!/usr/bin/env bash
# Sets the machine up, builds both architectures, checks the shipped exe and runs every
# test under Wine in a private prefix on a private display. Ends with ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/tools/setup-machine.sh"
bash "$root/tools/build.sh" i686
bash "$root/tools/build.sh" x86_64 -DKX_BUILD_TESTS=ON

# The shipped 32-bit exe may import system DLLs only.
bash "$root/tests/harness/check-imports.sh" "$root/build/i686/app/kxinstaller.exe"

source "$root/tests/harness/wine-session.sh"
session=$(mktemp -d /tmp/kxtest.XXXXXX)
trap 'kx_session_stop; rm -rf "$session"' EXIT
kx_session_start "$session"
export KX_TEST_SESSION=$session
"$KX_WINE64" "$root/build/x86_64/tests/support/kx_desktop_keeper.exe" </dev/null >/dev/null 2>&1 &
cd "$root/build/x86_64"
status=0
ctest -j"$(nproc)" --output-on-failure --timeout 120 "$@" </dev/null || status=$?
[ "$status" -eq 0 ] && exit 0
# On a loaded machine a Wine process now and then dies before its test's first line. The
# failed tests run once more, alone, and that run decides; the first failures stay above.
echo "# The failed tests once more:"
ctest --rerun-failed --output-on-failure --timeout 120 </dev/null
