#pragma once
// The close animations a form plays when its window is asked to close. Each runs to its
// end before the window is destroyed; the window is left layered.
#include <windows.h>

// window: a form's window, or any other window, which is then animated from a snapshot.
void closeZoomOut(HWND window);
void closePulse(HWND window);
// layered: the form's per-pixel-alpha mode; a layered form needs no style added.
void closeFade(HWND window, int layered);
void closeCollapseVertical(HWND window);
void closeToTop(HWND window);
void closeToBottom(HWND window);
void closeToLeft(HWND window);
void closeToRight(HWND window);
void closeCollapseHorizontal(HWND window);
void closeFlip3D(HWND window);
void closeTvOff(HWND window);

// 1 when the window's extended style has WS_EX_LAYERED, else 0.
int hasLayeredStyle(HWND window);
