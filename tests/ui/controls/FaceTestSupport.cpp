/*
 * Backs the face tests' pixel checks. A Canvas starts GDI+, makes a blank bitmap of its size and a
 * graphics that draws into it. bounds and count then read that bitmap pixel by pixel through at
 * and hand each colour to the caller's pass test.
 */
#include "tests/ui/controls/FaceTestSupport.h"

#include <cstdlib>

#include "tests/graphics/GraphicsTestSupport.h"

namespace facetest {

Canvas::Canvas(int w, int h) : width(w), height(h) {
    kxtest::startGdiplus();
    bitmap.createBlank(w, h);
    graphics.fromImage(bitmap);
}

RECT Canvas::bounds(const std::function<bool(kx::ArgbColor)>& pass, int fromX, int toX) const {
    // The box starts inverted, with left and top at the size and right and bottom at 0, so the
    // first passing pixel sets all four sides.
    RECT r{width, height, 0, 0};
    if (toX < 0) toX = width;
    for (int y = 0; y < height; ++y)
        for (int x = fromX; x < toX; ++x)
            if (pass(at(x, y))) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    // A pass at column 0 still sets right to 1, so a right of 0 can only mean nothing passed, and
    // then all four come back 0.
    return r.right ? r : RECT{};
}

int Canvas::count(const std::function<bool(kx::ArgbColor)>& pass) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += pass(at(x, y));
    return n;
}

ByteBlock solidPicture(int w, int h, kx::ArgbColor rgb) {
    // The top byte is forced to 0xFF, so the picture is opaque whatever rgb holds there.
    return kxtest::makePicture(w, h, [rgb](int, int) { return 0xFF000000u | rgb; });
}

bool closeTo(kx::ArgbColor c, kx::ArgbColor rgb, int tolerance) {
    // Each channel is checked on its own: 0xFF2040 against 0xFF0000 with 40 passes red (0) and
    // green (32) but fails blue (64).
    return alphaOf(c) >= 200 && std::abs(redOf(c) - redOf(rgb)) <= tolerance &&
           std::abs(greenOf(c) - greenOf(rgb)) <= tolerance && std::abs(blueOf(c) - blueOf(rgb)) <= tolerance;
}

}  // namespace facetest
