#!/usr/bin/env bash
# Builds and runs every benchmark under Wine; each prints "name value unit" lines.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup-machine.sh"
bash "$root/tools/build.sh" i686  # the shipped exe, measured by exe_size_bench
bash "$root/tools/build.sh" x86_64 -DKX_BUILD_TESTS=ON
source "$root/tests/harness/wine-session.sh"
session=$(mktemp -d /tmp/kxbench.XXXXXX)
trap 'kx_session_stop; rm -rf "$session"' EXIT
kx_session_start "$session"
for b in "$root"/build/x86_64/bench/*.exe; do
    [ -e "$b" ] || continue
    echo "# $(basename "$b")"
    timeout 300 "$KX_WINE64" "$b" </dev/null
done
# Where the shipped exe's bytes come from (its goal is on the size without resources).
echo "# shipped exe by part (from build/i686/app/kxinstaller.map)"
python3 "$root/tools/exe_size_parts.py" "$root/build/i686/app/kxinstaller.map"
