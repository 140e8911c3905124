#pragma once
// The free routines every painting routine and control uses to make, blend and release
// 32-bpp memory surfaces, and the window properties that hold a surface.
#include <windows.h>

#include "base/ByteBlock.h"
#include "graphics/MemorySurface.h"

namespace kx {
class GraphicsPath;
}

// Releases a memory device context and the bitmap selected into it (deleting the context
// alone leaves the bitmap alive). 0 for a null handle, else 1.
int deleteMemoryDC(HDC dc);

// The window's rectangle from the top-left corner of the reference's whole window rectangle.
RECT windowRectRelativeTo(HWND window, HWND reference);

// fromImage 0: a blank width x height surface. Otherwise the decoded picture at its own
// size (width and height ignored); bytes that do not decode leave the context's own 1x1
// bitmap and a surface of size 0.
kx::MemorySurface createBlankOrImageDC(int width, int height, const ByteBlock& imageBytes, int fromImage);

// GdiAlphaBlend with per-pixel (premultiplied) alpha times the constant alpha, and with the
// constant alpha alone. A source rectangle that reaches past the source surface is cut to
// it, the destination in proportion: the system draws nothing at all for such a rectangle.
int alphaBlendPerPixel(HDC destDC, int destX, int destY, int destWidth, int destHeight, HDC sourceDC,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight, int constantAlpha = 255);
int alphaBlendWithConstant(HDC destDC, int destX, int destY, int destWidth, int destHeight, HDC sourceDC,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                           int constantAlpha = 255);

// Rounded rectangle in integer arcs of diameter d (clamped to 1..100; 0 adds the open
// rectangle), clockwise from the top-right corner, closed by a top edge from x + d to
// right - d/2.
void addRoundRectToPathI(kx::GraphicsPath& path, float x, float y, float width, float height, int diameter);

inline RECT makeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

// The size of the bitmap selected into a device context; {0, 0} without one.
SIZE surfaceSize(HDC dc);

// Window properties holding a surface (background, image cache): the window owns the
// surface and frees it with deleteMemoryDC when it is replaced or released.
HDC surfaceProperty(HWND window, const char* name);
void replaceSurfaceProperty(HWND window, const char* name, kx::MemorySurface surface);
void releaseSurfaceProperty(HWND window, const char* name);
