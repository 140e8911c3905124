#pragma once
// The three-dimensional flip: the window's image turns half a turn about its vertical centre
// line in twenty frames, drawn as perspective strips into a fresh surface per frame.
#include <windows.h>

#include "graphics/MemorySurface.h"
#include "ui/paint/AnimationPlans.h"

// Plays the flip of source (width x height, borrowed) on a layered window, forward (the show)
// or in reverse (the close). The window's position, size and styles stay as they are.
void flip3D(HWND window, int width, int height, HDC source, bool reverse = false);

// One frame of the flip as a new width x height surface: source squeezed to the frame's
// width, each strip stretched between the top and bottom edge of its columns.
kx::MemorySurface drawFlipFrame(const FlipFrame& frame, HDC source, int width, int height);
