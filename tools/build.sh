#!/usr/bin/env bash
# Configures and builds one architecture: tools/build.sh x86_64|i686 [extra cmake args]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-x86_64}; shift || true
build=$root/build/$arch
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
      -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
log=$build/build.log
if ! cmake --build "$build" -j"$(nproc)" >"$log" 2>&1; then
    grep -v -E '^\[ *[0-9]+%\]' "$log" | tail -n 60
    echo "build failed ($arch): full log in $log"
    exit 1
fi
grep -i -E 'warning' "$log" | head -n 20 || true
