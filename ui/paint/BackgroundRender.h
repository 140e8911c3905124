#pragma once
// The background render's free helper: leaving the per-pixel-alpha layered mode.
#include <windows.h>

// Clears WS_EX_LAYERED from the window's extended style, every other bit kept.
void removeLayeredStyle(HWND window);
