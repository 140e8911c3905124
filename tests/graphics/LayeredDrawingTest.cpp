/*
 * Checks the layered-drawing helpers and surfaces. Word and colour conversions are checked against
 * tables of packed values. MemorySurface must be a zeroed 32-bit DIB section already selected into
 * its own memory DC, and it must free both when destroyed or replaced by assignment. It must also
 * receive premultiplied pixels from GDI+. addRoundRectToPath is judged by its point count and key
 * points, and updateLayeredWindow by the rectangle it leaves on a real layered popup. GDI+ tests
 * call kxtest::startGdiplus before creating any GDI+ object.
 */
#include <gtest/gtest.h>

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/SolidBrush.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kx;

// The low word is read unsigned and the high word sign-extended: 0xFFFF00FF gives 255 and -1, and
// 0x7FFF8000 gives 32768 and 32767.
TEST(LayeredHelpers, WordsSplitAsTheMessagesPackThem) {
    struct Row {
        std::uint32_t v;
        int lo, hi;
    } rows[] = {
        {0xFFFF00FF, 255, -1}, {0x0000FFFB, 65531, 0}, {0x7FFF8000, 32768, 32767},
        {0x80000000, 0, -32768}, {0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(loWord(r.v), r.lo) << std::hex << r.v;
        EXPECT_EQ(hiWord(r.v), r.hi) << std::hex << r.v;
    }
}

// Input colours hold red in the low byte, so 0x0000FF becomes opaque red 0xFFFF0000. The input's
// top byte is dropped (0xAA123456 gives 0xFF563412), and an alpha of 0x1FF still ends as 0xFF.
TEST(LayeredHelpers, ColorValuesBecomeArgb) {
    struct Row {
        std::uint32_t color;
        int alpha;
        ArgbColor argb;
    } rows[] = {
        {0x0000FF, 255, 0xFFFF0000}, {0x0000FF, 128, 0x80FF0000}, {0xFF00FF, 255, 0xFFFF00FF},
        {0x123456, 0, 0x00563412},   {0xAA123456, 255, 0xFF563412}, {0x7F007F, 0x1FF, 0xFF7F007F},
    };
    for (const Row& r : rows) EXPECT_EQ(colorToArgb(r.color, r.alpha), r.argb) << std::hex << r.color;
    // Without an alpha argument the result is opaque.
    EXPECT_EQ(colorToArgb(0xFF00FF), 0xFFFF00FFu);
}

TEST(LayeredHelpers, MakeRectFKeepsItsFields) {
    RectF r = makeRectF(1.5f, -2, 30, 40.25f);
    EXPECT_EQ(r.X, 1.5f);
    EXPECT_EQ(r.Y, -2.0f);
    EXPECT_EQ(r.Width, 30.0f);
    EXPECT_EQ(r.Height, 40.25f);
}

TEST(MemorySurfaceTest, BlankSurfaceHasTheRectanglesSizeAndNoPixels) {
    // Only the rectangle's extent counts: 10,20 to 110,70 gives a surface of 100 by 50.
    MemorySurface s = createBlankDCForRect(RECT{10, 20, 110, 70});
    ASSERT_TRUE(s);
    BITMAP bm{};
    ASSERT_EQ(GetObject(s.bitmap(), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 100);
    EXPECT_EQ(bm.bmHeight, 50);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_BITMAP), s.bitmap());
    auto* p = static_cast<const unsigned*>(s.bits());
    ASSERT_NE(p, nullptr);
    // Every pixel starts at zero, which is fully transparent.
    for (int i = 0; i < 100 * 50; ++i) ASSERT_EQ(p[i], 0u) << i;
}

TEST(MemorySurfaceTest, ReleasingTheSurfaceFreesItsSection) {
    HBITMAP bitmap;
    HDC dc;
    {
        MemorySurface s = createBlankDCForRect(RECT{0, 0, 8, 8});
        bitmap = s.bitmap();
        dc = s.dc();
        BITMAP bm{};
        ASSERT_NE(GetObject(bitmap, sizeof bm, &bm), 0);
    }
    BITMAP bm{};
    // Destroying the surface must invalidate both the DIB section and its memory DC.
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 0) << "the DIB section outlived its surface";
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(MemorySurfaceTest, MovingASurfaceFreesTheOneItReplaces) {
    MemorySurface a = createBlankDCForRect(RECT{0, 0, 4, 4});
    HBITMAP first = a.bitmap();
    a = createBlankDCForRect(RECT{0, 0, 6, 6});
    BITMAP bm{};
    // Assigning a new surface releases the section the old one held.
    EXPECT_EQ(GetObject(first, sizeof bm, &bm), 0);
    ASSERT_NE(GetObject(a.bitmap(), sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 6);
}

TEST(MemorySurfaceTest, GdiPlusDrawsPremultipliedAlphaIntoTheSurface) {
    kxtest::startGdiplus();
    MemorySurface s = createBlankDCForRect(RECT{0, 0, 4, 2});
    {
        Graphics g;
        ASSERT_EQ(g.createFromHdc(s.dc()), 1);
        SolidBrush half;
        ASSERT_EQ(half.create(0x80FF0000), 1);  // half-transparent red
        SolidBrush opaque;
        ASSERT_EQ(opaque.create(0xFF00FF00), 1);
        EXPECT_EQ(g.fillRectangleI(half, 0, 0, 2, 2), 1);
        EXPECT_EQ(g.fillRectangleI(opaque, 2, 0, 1, 1), 1);
    }
    // GDI batches calls per thread, so flushing makes pending drawing reach the section before its
    // bits are read directly.
    GdiFlush();
    // Premultiplied: the colour channels are scaled by alpha 0x80.
    EXPECT_EQ(s.pixel(0, 0), 0x80800000u);
    // Red 0xFF scaled by alpha 0x80 gives 0x80, and the whole 2 by 2 fill shows it. Pixel 3,1 was
    // never drawn and stays zero.
    EXPECT_EQ(s.pixel(1, 1), 0x80800000u);
    EXPECT_EQ(s.pixel(2, 0), 0xFF00FF00u);
    EXPECT_EQ(s.pixel(3, 1), 0u);
}

TEST(RoundRectPath, RadiusZeroGivesARectangleAndOthersAreClamped) {
    kxtest::startGdiplus();
    struct Row {
        int radius;
        int points;  // 4 for a rectangle, 4 arcs of 4 points each otherwise
        RectF bounds;
    } rows[] = {
        {0, 4, RectF(0, 0, 200, 150)},
        {10, 16, RectF(0, 0, 200, 150)},
        {250, 16, RectF(0, 0, 200, 150)},
        {-5, 16, RectF(0, 0, 200, 150)},
    };
    for (const Row& r : rows) {
        GraphicsPath path;
        ASSERT_EQ(path.create(), 1);
        // Radius 0 gives a four-point rectangle. Any other radius is clamped to 1..100 and gives
        // four arcs, so 250 behaves as 100 and -5 as 1.
        addRoundRectToPath(path, 0, 0, 200, 150, r.radius);
        EXPECT_EQ(path.getPointCount(), r.points) << r.radius;
        PathDataRecord data;
        ASSERT_EQ(path.getData(data), 1);
        if (r.radius == 0) {
            EXPECT_EQ(data.points[0].X, 0.0f);
            EXPECT_EQ(data.points[2].X, 200.0f);
            EXPECT_EQ(data.points[2].Y, 150.0f);
            continue;
        }
        // First arc starts at the top of the top-right box: (x + width - r/2, y).
        float rr = static_cast<float>(r.radius < 1 ? 1 : r.radius > 100 ? 100 : r.radius);
        EXPECT_NEAR(data.points[0].X, 200 - rr / 2, 0.01) << r.radius;
        EXPECT_NEAR(data.points[0].Y, 0, 0.01) << r.radius;
        // The bottom-right arc ends at the bottom of its one-pixel-larger box.
        EXPECT_NEAR(data.points[7].X, 200 - (rr + 1) / 2, 0.01) << r.radius;
        EXPECT_NEAR(data.points[7].Y, 150, 0.01) << r.radius;
        // The figure is closed.
        EXPECT_EQ(data.types.back() & 0x80, 0x80) << r.radius;
    }
}

TEST(LayeredWindow, UpdatePlacesTheSurfaceAtTheGivenOrCurrentPosition) {
    HWND w = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 40, 50, 30, 20, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    MemorySurface s = createBlankDCForRect(RECT{0, 0, 30, 20});
    // Without a position the window keeps the spot it was created at, 40,50, and takes the
    // surface's size of 30 by 20.
    updateLayeredWindow(w, s.dc());
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 30);
    updateLayeredWindow(w, s.dc(), 255, 70, 80);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.bottom - r.top, 20);
    DestroyWindow(w);
}
