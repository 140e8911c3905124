# Sourced by the run and test scripts: a private Wine prefix on a private X display.
#   kx_session_start DIR   -> exports WINEPREFIX, DISPLAY, WINEARCH, WINEDEBUG, LANG
#   kx_session_stop
# Never a fixed display number: the machine is shared, so Xvfb picks a free one.
KX_WINE64=/usr/lib/wine/wine64

kx_session_start() {
    local dir=$1
    mkdir -p "$dir"
    export WINEPREFIX=$dir/prefix WINEARCH=win64 WINEDEBUG=-all
    export LANG=zh_CN.UTF-8 LC_MESSAGES=C; unset LC_ALL
    if [ -z "${KX_KEEP_DISPLAY:-}" ] || [ -z "${DISPLAY:-}" ]; then
        local fdfile=$dir/display
        rm -f "$fdfile"
        Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fdfile" 2>"$dir/xvfb.log" &
        KX_XVFB_PID=$!
        local i
        for i in $(seq 1 100); do
            [ -s "$fdfile" ] && break
            sleep 0.1
        done
        export DISPLAY=:$(head -n1 "$fdfile")
    fi
    local fresh=
    [ -f "$WINEPREFIX/system.reg" ] || fresh=1
    # A persistent server keeps each test process start cheap; its service processes
    # must not inherit a pipe from ctest, so they are started with plain streams.
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -p
    if [ -n "$fresh" ]; then
        timeout 120 "$KX_WINE64" wineboot -i </dev/null >/dev/null 2>&1
        kx_configure_prefix
    fi
    kx_window_management "${KX_XVFB_PID:-}"
    timeout 60 "$KX_WINE64" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
}

# A private Xvfb has no window manager: windows Wine hands to one would wait for its answer
# (two seconds at every hide), so there Wine places them itself. A user's display keeps
# its manager.
kx_window_management() {
    local own_display=$1 key='HKCU\Software\Wine\X11 Driver'
    local set=
    grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null && set=1
    if [ -n "$own_display" ] && [ -z "$set" ]; then
        timeout 60 "$KX_WINE64" reg add "$key" /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
    elif [ -z "$own_display" ] && [ -n "$set" ]; then
        timeout 60 "$KX_WINE64" reg delete "$key" /v Managed /f </dev/null >/dev/null 2>&1 || true
    fi
}

kx_configure_prefix() {
    # The system's faces map to an installed CJK font; "Tahoma" and friends from Wine.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    local reg=$WINEPREFIX/kx-setup.reg
    {
        printf '\xff\xfe'
        iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"宋体"="WenQuanYi Micro Hei"
"微软雅黑"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"
"Microsoft YaHei"="WenQuanYi Micro Hei"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=-
"Auto"="0"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

REG
    } > "$reg"
    timeout 60 "$KX_WINE64" regedit /S "$(winepath_w "$reg")" </dev/null >/dev/null 2>&1
}

winepath_w() { printf 'Z:%s' "$(printf '%s' "$1" | sed 's#/#\\#g')"; }

kx_session_stop() {
    [ -n "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "${KX_XVFB_PID:-}" ] && kill "$KX_XVFB_PID" 2>/dev/null || true
    KX_XVFB_PID=
}
