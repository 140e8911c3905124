#pragma once
// Shared by the face tests: a GDI+ canvas the faces draw into, pictures of one colour, and
// the bounds of the pixels that pass a test.
#include <windows.h>

#include <functional>
#include <memory>

#include "base/ByteBlock.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"

namespace facetest {

inline int alphaOf(kx::ArgbColor c) { return static_cast<int>(c >> 24); }
inline int redOf(kx::ArgbColor c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int greenOf(kx::ArgbColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blueOf(kx::ArgbColor c) { return static_cast<int>(c & 0xFF); }

// A blank 32-bpp ARGB bitmap with a graphics on it.
struct Canvas {
    Canvas(int w, int h);
    int width, height;
    kx::Bitmap bitmap;
    kx::Graphics graphics;
    kx::ArgbColor at(int x, int y) const { return bitmap.getPixel(x, y); }
    // Bounds {left, top, right, bottom} (exclusive) of the pixels that pass; all 0 when none.
    // Only the columns from fromX up to toX count, the whole width when omitted.
    RECT bounds(const std::function<bool(kx::ArgbColor)>& pass, int fromX = 0, int toX = -1) const;
    int count(const std::function<bool(kx::ArgbColor)>& pass) const;
};

// A w x h PNG of one opaque colour 0xRRGGBB.
ByteBlock solidPicture(int w, int h, kx::ArgbColor rgb);

// Within a few steps of a colour 0xRRGGBB, and mostly opaque.
bool closeTo(kx::ArgbColor c, kx::ArgbColor rgb, int tolerance = 40);

}  // namespace facetest
