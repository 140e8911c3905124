#pragma once
// Pictures drawn into a rectangle with one of five placements, under an optional colour
// wash and inside an optional face skin; and a picture decoded once, optionally rotated,
// into a surface of its own size. The image box and the shape box draw through them.
#include <windows.h>

#include "base/ByteBlock.h"
#include "graphics/MemorySurface.h"

namespace kx {
class Graphics;
class NinePatchSkin;
}  // namespace kx

enum ImagePlacement : int {
    PLACE_TOP_LEFT = 0,
    PLACE_TOP_RIGHT = 1,
    PLACE_CENTRED = 2,
    PLACE_STRETCHED = 3,
    PLACE_TILED = 4,
};

// What drawImageInRect takes besides the rectangle; every field may be left as it is.
struct ImageDrawing {
    int washColour = -1;  // 0x00BBGGRR; below 0: no wash
    int washAlpha = 0;
    const ByteBlock* picture = nullptr;  // null or empty: no picture
    int placement = PLACE_TOP_LEFT;
    const kx::NinePatchSkin* skin = nullptr;  // an unloaded skin is none
    // A picture decoded by decodeImageToDC, blended straight into target (the device context
    // graphics draws on) instead of being decoded again; the skin's clip does not reach it.
    HDC prepared = nullptr;
    int preparedWidth = 0, preparedHeight = 0;
    HDC target = nullptr;
};

void drawImageInRect(kx::Graphics& graphics, int x, int y, int width, int height, const ImageDrawing& d);

// The picture at its own size in a new surface, rotated clockwise by degrees about its
// centre (the size is kept, so the corners are cut); empty for empty bytes, and then the
// sizes are left alone.
kx::MemorySurface decodeImageToDC(const ByteBlock& picture, int& width, int& height, float rotation = 0);
