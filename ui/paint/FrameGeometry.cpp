/*
 * Turns a FrameShape into rounded boxes and colours, and a layout mode into a PicturePlacement,
 * without drawing. framePathBox gives the clip and fill path, borderStrokes the ordered one-pixel
 * lines, and placePicture where a background picture lands; paintFrame fills the shape from the
 * form and draws what these return.
 */
#include "ui/paint/FrameGeometry.h"

#include "graphics/LayeredDrawing.h"

namespace {

constexpr int kLineCorner = 8;

// The integer rectangle is widened to floats; the corner stays an int.
RoundBox box(int x, int y, int w, int h, int corner) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
            static_cast<float>(h), corner};
}

}  // namespace

RoundBox framePathBox(const FrameShape& s) {
    const int W = s.width, H = s.height;
    if (s.skinLoaded) {
        // A skinned layered frame is inset by the shadow width d: at W 300 and d 10 the box starts
        // at 9 with width 281.
        if (!s.layered) return box(0, 0, W, H, 0);
        const int d = s.skinShadow;
        return box(d - 1, d - 1, W - 2 * d + 1, H - 2 * d + 1, s.skinCorner);
    }
    if (s.border && s.layered) {
        const int corner = s.roundedCorners ? kLineCorner : 0;
        if (s.thinBorder) return box(0, 0, W - 1, H - 1, corner);
        // k trims the far edges by 1 when maximized and by 2 otherwise: at W 300, not maximized,
        // that gives x 1 and width 297.
        const int k = s.maximized ? 1 : 2;
        return box(1, 1, W - 1 - k, H - 1 - k, corner);
    }
    return box(0, 0, W, H, 0);
}

std::vector<BorderStroke> borderStrokes(const FrameShape& s, int borderColor) {
    std::vector<BorderStroke> out;
    if (!s.border) return out;
    const int W = s.width, H = s.height;
    const auto color = static_cast<std::uint32_t>(borderColor);
    const auto corner = [&](int rounded) { return s.roundedCorners ? rounded : 0; };
    // A plain window draws a dark line, then the border colour, on the same box, and adds a white
    // inner line unless the border is thin.
    if (!s.layered) {
        const RoundBox main = box(0, 0, W - 1, H - 1, corner(7));
        out.push_back({main, kx::colorToArgb(0, 80)});
        out.push_back({main, kx::colorToArgb(color, 220)});
        if (!s.thinBorder) out.push_back({box(1, 1, W - 3, H - 3, corner(kLineCorner)), kx::colorToArgb(0xFFFFFF, 100)});
        return out;
    }
    if (s.thinBorder) {
        const RoundBox main = box(0, 0, W - 1, H - 1, corner(kLineCorner));
        out.push_back({main, kx::colorToArgb(0, 100), true});
        out.push_back({main, kx::colorToArgb(color, 150), true});
        return out;
    }
    // A thick layered border draws a faint outer line, a dark and then a coloured main line, and a
    // white inner line; maximized pulls each far edge out by one pixel.
    const int n = s.maximized ? 0 : 1;
    const int k = s.maximized ? 1 : 2;
    const int k2 = s.maximized ? 3 : 4;
    const RoundBox outer = s.roundedCorners ? box(0, 0, W - n, H - n, kLineCorner) : box(0, 0, W - 1, H - 1, 0);
    const RoundBox main = box(1, 1, W - 1 - k, H - 1 - k, corner(kLineCorner));
    const RoundBox inner =
        s.roundedCorners ? box(2, 2, W - 1 - k2, H - 1 - k2, kLineCorner) : box(2, 2, W - 5, H - 5, 0);
    out.push_back({outer, kx::colorToArgb(color, 50), true});
    out.push_back({main, kx::colorToArgb(0, 100), true});
    out.push_back({main, kx::colorToArgb(color, 150), true});
    out.push_back({inner, kx::colorToArgb(0xFFFFFF, 100)});
    return out;
}

PicturePlacement placePicture(int layout, int W, int H, int pw, int ph, int ix, int iy, bool layered) {
    // Layout 1 is right-aligned at the inset, 2 is centred (W 301, pw 100 gives x 100), and 3 is
    // stretched to the inner rectangle. Layout 4 tiles only when not layered; any other case is
    // one copy at the inset at picture size.
    switch (layout) {
    case 1:
        return {W - pw - ix, iy, pw, ph, false};
    case 2:
        return {(W - pw) / 2, (H - ph) / 2, pw, ph, false};  // C++ division truncates toward zero
    case 3:
        return {ix, iy, W - 2 * ix, H - 2 * iy, false};
    case 4:
        if (!layered) return {ix, iy, W - 2 * ix, H - 2 * iy, true};
        break;  // a layered form draws the picture once
    default:
        break;
    }
    return {ix, iy, pw, ph, false};
}
