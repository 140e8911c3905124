#pragma once
// Where a form's background pieces go, as pure arithmetic: the frame path, the border
// strokes and the picture placement by layout mode. The renderer draws what these plan.
#include <vector>

#include "graphics/GraphicsTypes.h"

// A rectangle {x, y, width, height} with rounded corners of a corner x corner box; corner 0
// is a plain rectangle.
struct RoundBox {
    float x = 0, y = 0, width = 0, height = 0;
    int corner = 0;
    bool operator==(const RoundBox& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height && corner == o.corner;
    }
};

// What decides a form's frame.
struct FrameShape {
    int width = 0, height = 0;  // the background surface
    bool layered = false;
    bool border = false;
    bool roundedCorners = false;
    bool thinBorder = false;
    bool maximized = false;
    bool skinLoaded = false;  // a frame skin
    int skinCorner = 0;       // its corner radius
    int skinShadow = 0;       // its shadow width
};

// The frame path: outside it a layered window is transparent.
RoundBox framePathBox(const FrameShape& shape);
// Only a frame skin clips the background drawing to the frame path.
inline bool frameClips(const FrameShape& shape) { return shape.skinLoaded; }

struct BorderStroke {
    RoundBox box;
    kx::ArgbColor color;
    bool smoothed = false;  // drawn with anti-aliasing (a layered window's outer and main lines)
};
// The one-pixel border lines in drawing order; none without a border. borderColor is 0x00BBGGRR.
std::vector<BorderStroke> borderStrokes(const FrameShape& shape, int borderColor);

// Where a picture of pw x ph lands on a W x H surface for a layout mode, (ix, iy) the inset.
struct PicturePlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool tiled = false;  // fill the rectangle with the picture repeated
    bool operator==(const PicturePlacement& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height && tiled == o.tiled;
    }
};
PicturePlacement placePicture(int layout, int surfaceWidth, int surfaceHeight, int pictureWidth,
                              int pictureHeight, int insetX, int insetY, bool layered);
