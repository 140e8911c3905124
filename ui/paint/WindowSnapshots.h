#pragma once
// Reading a skinned window's pixels back: a surface copied into a free-standing bitmap.
// The form's own queries (Form::colorAt, Form::snapshot) sit with the form.
#include <windows.h>

#include "base/ScopedWin.h"

// A new 32-bpp section holding dc's (0, 0, width, height). With deleteSource the surface
// is released (deleteMemoryDC); with 0 it stays the caller's and usable.
win::unique_hbitmap copyDCToBitmap(HDC dc, int width, int height, int deleteSource = 1);
