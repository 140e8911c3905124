#!/usr/bin/env bash
# Fails unless the exe is PE32 and every DLL it imports is a system DLL.
set -euo pipefail
exe=$1
system_dlls='^(kernel32|user32|gdi32|msimg32|ole32|oleaut32|shell32|advapi32|comctl32|msvcrt|shlwapi|version|uxtheme)\.dll$'
objdump -f "$exe" | grep -q 'file format pei-i386' || { echo "$exe: not a 32-bit PE"; exit 1; }
bad=0
while read -r dll; do
    if ! printf '%s\n' "$dll" | tr 'A-Z' 'a-z' | grep -q -E "$system_dlls"; then
        echo "$exe imports non-system DLL: $dll"; bad=1
    fi
done < <(objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ $bad -eq 0 ] && echo "$(basename "$exe"): PE32, imports only system DLLs ($(stat -c %s "$exe") bytes)"
exit $bad
