// Where the background picture lands, pixel by pixel: pictures whose every pixel differs, so
// a stretched picture cannot pass for a tiled one, and the frame skin's render around it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PaintTestSupport.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace painttest;

namespace {

constexpr int kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr std::uint32_t kBlueArgb = 0xFF0000FF;
constexpr int kGreen = 0x00FF00;
constexpr std::uint32_t kGreenArgb = 0xFF00FF00;

// Opaque, the pixel's own coordinates in green and blue.
kx::ArgbColor coordinates(int x, int y) {
    return 0xFF400000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
}

// Eight colours in four columns and two rows.
kx::ArgbColor small(int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(0x40 + 0x30 * x) << 16 |
           static_cast<std::uint32_t>(0x50 + 0x60 * y) << 8 | 0x20u;
}

}  // namespace

TEST(BackgroundLayout, StretchedAndTiledPicturesPixelByPixel) {
    constexpr int W = 200, H = 100, pw = 4, ph = 2;
    struct Row {
        const char* name;
        bool layered;
        int layout;
        std::function<std::uint32_t(int, int)> expected;
    };
    const std::vector<Row> rows = {
        {"stretched, layered", true, 3, [](int x, int y) { return small(x * pw / W, y * ph / H); }},
        {"stretched, not layered", false, 3, [](int x, int y) { return small(x * pw / W, y * ph / H); }},
        {"tiled, not layered", false, 4, [](int x, int y) { return small(x % pw, y % ph); }},
        {"tiled, layered: once at its own size", true, 4,
         [](int x, int y) { return x < pw && y < ph ? small(x, y) : kBlueArgb; }},
    };
    const ByteBlock picture = kxtest::makePicture(pw, ph, small);
    for (const Row& row : rows) {
        AttachOptions o;
        o.layered = row.layered;
        o.backgroundColor = kBlue;
        o.backgroundImage = picture;
        o.backgroundLayout = row.layout;
        o.showTitle = false;
        AttachedForm f(W, H, o);
        f.form.renderBackground();
        HDC bg = f.form.backgroundDC();
        ASSERT_NE(bg, nullptr) << row.name;
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::uint32_t got = surfacePixel(bg, x, y), want = row.expected(x, y);
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << row.name << " at " << x << ',' << y << std::hex << ": " << got << ", not " << want;
            }
        EXPECT_EQ(wrong, 0) << row.name;
    }
}

// A layered form with a frame skin: the picture starts inside the border, everything outside
// the frame path is cleared, and the skin lies over both, shadow ring included.
TEST(BackgroundLayout, FrameSkinClipsThePictureAndLiesOverIt) {
    constexpr int W = 200, H = 100, shadow = 4, corner = 10;
    constexpr std::uint32_t kRing = 0xFF202020, kDot = 0xFFFFFF00;
    auto skinAt = [](int x, int y) -> std::uint32_t {
        if (x == 0 || y == 0 || x == W - 1 || y == H - 1) return kRing;
        if (x == 100 && y == 50) return kDot;
        return 0;
    };
    AttachOptions o;
    o.layered = true;
    o.backgroundColor = kGreen;
    // As large as the window: placed at the inset it reaches past the frame path.
    o.backgroundImage = kxtest::makePicture(W, H, coordinates);
    o.backgroundLayout = 0;
    o.showTitle = false;
    ASSERT_EQ(o.skin.load(kxtest::makePicture(W, H, skinAt), std::nullopt, std::nullopt, std::nullopt, corner, shadow),
              1);
    AttachedForm f(W, H, o);
    ASSERT_EQ(f.form.borderWidth, shadow);
    f.form.renderBackground();
    HDC bg = f.form.backgroundDC();
    ASSERT_NE(bg, nullptr);

    // The frame path: from (shadow - 1, shadow - 1), W - 2 * shadow + 1 wide, corners of 10.
    const RECT path{shadow - 1, shadow - 1, W - shadow, H - shadow};
    auto inCornerBox = [&](int x, int y) {
        const bool left = x < path.left + corner, right = x >= path.right - corner;
        const bool top = y < path.top + corner, bottom = y >= path.bottom - corner;
        return (left || right) && (top || bottom);
    };
    int wrong = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::uint32_t got = surfacePixel(bg, x, y);
            std::uint32_t want;
            if (skinAt(x, y))
                want = skinAt(x, y);
            else if (!PtInRect(&path, POINT{x, y}))
                want = 0;
            else if (x >= shadow && y >= shadow)
                want = coordinates(x - shadow, y - shadow);
            else
                want = kGreenArgb;
            if (inCornerBox(x, y) && !skinAt(x, y)) {
                // Inside the rounded corner or cut off by it: never what lies outside the box.
                if (got != want && got != 0 && ++wrong <= 5)
                    ADD_FAILURE() << "corner at " << x << ',' << y << std::hex << ": " << got;
                continue;
            }
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << ',' << y << std::hex << ": " << got << ", not " << want;
        }
    EXPECT_EQ(wrong, 0);
    // The corners are cut: the box's outer corner pixel is transparent.
    EXPECT_EQ(surfacePixel(bg, path.left, path.top), 0u);
    EXPECT_EQ(surfacePixel(bg, path.right - 1, path.bottom - 1), 0u);
}
