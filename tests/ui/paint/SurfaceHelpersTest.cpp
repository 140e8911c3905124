/*
 * Checks the surface helpers against real GDI memory contexts and GDI+ paths. These include
 * deleting memory contexts, making blank or picture surfaces, the constant and per-pixel alpha
 * blends, window rectangles counted from another window, the pure clamp, place and overlap steps
 * of composition, and the rounded-rectangle path builder. Each test builds its own small surfaces,
 * draws into them through the helper under test and reads pixels back with surfacePixel. Expected
 * values are therefore 0xAARRGGBB words as the 32-bit bits hold them, premultiplied where alpha is
 * below 255.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PaintTestSupport.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

using painttest::surfacePixel;

namespace {

// Writes argb into each of the w*h words of a fresh surface's bits, stored as is. Callers that
// blend must pass premultiplied values, as 0x80400000 is for half red.
kx::MemorySurface filled(int w, int h, std::uint32_t argb) {
    kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, w, h});
    auto* bits = static_cast<std::uint32_t*>(s.bits());
    for (int i = 0; i < w * h; ++i) bits[i] = argb;
    return s;
}

}  // namespace

// The first check shows that deleteMemoryDC reports 0 for a null context and 1 for one it deleted.
TEST(DeleteMemoryDC, FreesTheBitmapWithTheContextAndNeverTheStockBitmap) {
    EXPECT_EQ(deleteMemoryDC(nullptr), 0);

    kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, 4, 4});
    HBITMAP bitmap = s.bitmap();
    // After detach the MemorySurface is empty and no longer owns the context, so only
    // deleteMemoryDC can free it.
    HDC dc = s.detach();
    EXPECT_FALSE(s);
    ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));  // detach keeps it alive
    // GetObjectType returns 0 for a freed handle, so both checks show that the context and the
    // bitmap it had selected went together.
    EXPECT_EQ(deleteMemoryDC(dc), 1);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);

    // A picture that does not decode leaves the context's own stock bitmap selected.
    kx::MemorySurface failed = createBlankOrImageDC(5, 5, ByteBlock{1, 2, 3}, 1);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed.width(), 0);
    // Records the bitmap a new memory context starts with, so that its survival can be checked
    // after deletion.
    HGDIOBJ stock = GetCurrentObject(failed.dc(), OBJ_BITMAP);
    EXPECT_EQ(deleteMemoryDC(failed.detach()), 1);
    EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BITMAP));
    // A fresh compatible context still starts with that same bitmap, which shows it was left
    // alive.
    win::unique_hdc fresh(CreateCompatibleDC(nullptr));
    EXPECT_EQ(GetCurrentObject(fresh.get(), OBJ_BITMAP), stock);
}

// With its last argument 1 the picture's own 7 by 3 size wins over the 5 by 5 asked for. With 0 a
// blank 5 by 6 surface of zero pixels is made and the picture is ignored.
TEST(CreateBlankOrImageDC, APictureKeepsItsOwnSizeAndPixels) {
    painttest::startGdiplus();
    const ByteBlock png =
        kxtest::makePicture(7, 3, [](int x, int) { return kx::ArgbColor(0xFF000000u | (x * 30)); });
    kx::MemorySurface picture = createBlankOrImageDC(5, 5, png, 1);
    EXPECT_EQ(surfaceSize(picture.dc()).cx, 7);
    EXPECT_EQ(surfaceSize(picture.dc()).cy, 3);
    // Column 4 was drawn as blue 4 * 30 = 120 = 0x78 at full alpha, so the decoded pixel reads
    // 0xFF000078.
    EXPECT_EQ(surfacePixel(picture.dc(), 4, 2), 0xFF000078u);

    kx::MemorySurface blank = createBlankOrImageDC(5, 6, png, 0);
    EXPECT_EQ(surfaceSize(blank.dc()).cx, 5);
    EXPECT_EQ(surfaceSize(blank.dc()).cy, 6);
    EXPECT_EQ(surfacePixel(blank.dc(), 4, 5), 0u);
}

// Blend matches the signature shared by both helpers, so one table drives both. Each case blends 4
// by 4 solid surfaces and checks one pixel.
TEST(AlphaBlend, ConstantAndPerPixelAlpha) {
    using Blend = int (*)(HDC, int, int, int, int, HDC, int, int, int, int, int);
    struct Case {
        const char* name;
        Blend blend;
        std::uint32_t source, dest;
        int alpha;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // The source counts as opaque: the destination's alpha falls with the constant.
        {"constant 128 over opaque blue", alphaBlendWithConstant, 0x00FF0000, 0xFF0000FF, 128, 0x7F80007F},
        {"per-pixel at 255", alphaBlendPerPixel, 0x80400000, 0xFF0000FF, 255, 0xFF40007F},
        {"per-pixel at 0 draws nothing", alphaBlendPerPixel, 0xFFFF0000, 0xFF0000FF, 0, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        kx::MemorySurface src = filled(4, 4, c.source), dst = filled(4, 4, c.dest);
        c.blend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, c.alpha);
        const std::uint32_t got = surfacePixel(dst.dc(), 2, 2);
        // Each byte may differ by 1, to allow for rounding in the system's blend.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                        static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << c.name << std::hex << " got " << got;
    }
    // The alpha left out is 255.
    kx::MemorySurface src = filled(4, 4, 0x80400000), omitted = filled(4, 4, 0xFF0000FF),
                      given = filled(4, 4, 0xFF0000FF);
    // Leaving off the last argument must give the same pixel as passing 255 explicitly.
    alphaBlendPerPixel(omitted.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4);
    alphaBlendPerPixel(given.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 4, 4, 255);
    EXPECT_EQ(surfacePixel(omitted.dc(), 1, 1), surfacePixel(given.dc(), 1, 1));
}

// The system draws nothing for a source rectangle past the surface; the helpers cut it.
TEST(AlphaBlend, ASourceRectanglePastTheSurfaceIsCutAndTheDestinationWithIt) {
    // A 3 by 2 green source is asked for as 10 by 10. The helper cuts the source to 3 by 2 and the
    // destination to the same 3 by 2 at (1, 1), so the copy stays one to one and the call still
    // reports success.
    kx::MemorySurface src = filled(3, 2, 0xFF00FF00), dst = filled(10, 10, 0xFF0000FF);
    EXPECT_NE(alphaBlendPerPixel(dst.dc(), 1, 1, 10, 10, src.dc(), 0, 0, 10, 10), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool covered = x >= 1 && x < 4 && y >= 1 && y < 3;
            ASSERT_EQ(surfacePixel(dst.dc(), x, y), covered ? 0xFF00FF00u : 0xFF0000FFu) << x << ',' << y;
        }
    // Stretched: half the source rectangle lies on the surface, so half the destination is drawn.
    kx::MemorySurface wide = filled(8, 8, 0xFF0000FF);
    // Only columns 0 to 2 of the 6 asked for exist, so the 8 wide destination shrinks to 4. Column
    // 3 is green and column 4 keeps the blue, while all 4 rows are drawn because both source rows
    // exist.
    alphaBlendWithConstant(wide.dc(), 0, 0, 8, 4, src.dc(), 0, 0, 6, 2, 255);
    EXPECT_EQ(surfacePixel(wide.dc(), 3, 3), 0xFF00FF00u);
    EXPECT_EQ(surfacePixel(wide.dc(), 4, 3), 0xFF0000FFu);
}

// The parent sits at 30, 40 with a caption and frame. The child's rectangle is counted from the
// parent's whole window rectangle, so its left equals the client origin minus 30.
TEST(WindowRectRelativeTo, CountsFromTheReferencesWholeWindowRectangle) {
    HWND parent = CreateWindowExA(0, "STATIC", "p", WS_OVERLAPPEDWINDOW, 30, 40, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "c", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, nullptr,
                                 nullptr, nullptr);
    RECT client{};
    GetClientRect(parent, &client);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    const RECT r = windowRectRelativeTo(child, parent);
    EXPECT_EQ(r.left, origin.x - 30);
    EXPECT_EQ(r.top, origin.y - 40);
    EXPECT_GT(r.top, 0);  // caption and frame
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 20);
    // Counted from the parent's client area instead, the child created at 0, 0 stays at 0, 0.
    const RECT c = childRectInParentClient(child);
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.top, 0);
    // Destroying the parent destroys its child with it.
    DestroyWindow(parent);
}

// Pure steps, one table each: the dirty rectangle, a face's placement, the overlap.
TEST(CompositionSteps, ClampPlaceAndOverlap) {
    // clampDirtyRect cuts each rectangle to 0..200 by 0..100. For example -10 becomes 0, 260
    // becomes 200 and 120 becomes 100, while a rectangle already inside is unchanged.
    struct Clamp {
        RECT in, out;
    };
    for (const Clamp& c :
         {Clamp{{-10, 5, 40, 30}, {0, 5, 40, 30}}, Clamp{{150, -3, 260, 120}, {150, 0, 200, 100}},
          Clamp{{10, 10, 20, 20}, {10, 10, 20, 20}}}) {
        const RECT r = clampDirtyRect(c.in, 200, 100);
        EXPECT_TRUE(EqualRect(&r, &c.out)) << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
    }
    // placeFace cuts the item's rectangle to the 200 by 100 surface and shifts the face's source
    // by what was cut. An item starting at x -10 is drawn from 0 with source x 10, and one
    // starting at y -4 uses source y 4.
    struct Place {
        RECT item, dest;
        POINT source;
    };
    for (const Place& p :
         {Place{{-10, 5, 40, 30}, {0, 5, 40, 30}, {10, 0}}, Place{{5, -4, 30, 10}, {5, 0, 30, 10}, {0, 4}},
          Place{{0, 0, 250, 120}, {0, 0, 200, 100}, {0, 0}},
          Place{{20, 30, 60, 70}, {20, 30, 60, 70}, {0, 0}}}) {
        const FacePlacement got = placeFace(p.item, 200, 100);
        EXPECT_TRUE(EqualRect(&got.dest, &p.dest)) << got.dest.left << ',' << got.dest.top;
        EXPECT_EQ(got.source.x, p.source.x);
        EXPECT_EQ(got.source.y, p.source.y);
    }
    // combineRects gives 1 and the intersection when the rectangles overlap. It gives 0 and leaves
    // out at its -1 fill when they only share an edge or one of them has no width.
    struct Overlap {
        RECT a, b;
        int result;
        RECT out;
    };
    for (const Overlap& o :
         {Overlap{{0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
          Overlap{{0, 0, 10, 10}, {10, 0, 20, 10}, 0, {-1, -1, -1, -1}},  // edges touch only
          Overlap{{0, 0, 10, 10}, {3, 3, 3, 8}, 0, {-1, -1, -1, -1}}}) {
        RECT out{-1, -1, -1, -1};
        EXPECT_EQ(combineRects(o.a, o.b, out), o.result);
        EXPECT_TRUE(EqualRect(&out, &o.out));
    }
}

// Each case gives the expected arc boxes and the diameter d actually used. A diameter of -5
// becomes 1, and 250 on a 300 by 200 rectangle becomes 100. A box's corner is x + w - d and y + h
// - d, so in the first case 1 + 585 - 8 = 578 and 1 + 435 - 8 = 428.
TEST(AddRoundRectToPathI, IntegerArcBoxesClampedDiametersAndTheClosingTopEdge) {
    painttest::startGdiplus();
    struct Case {
        float x, y, w, h;
        int diameter;
        // Arc boxes (x, y) in order top right, bottom right, bottom left, top left, and d.
        POINT boxes[4];
        int d;
    };
    const Case cases[] = {
        {1, 1, 585, 435, 8, {{578, 1}, {578, 428}, {1, 428}, {1, 1}}, 8},
        {0, 0, 50, 40, -5, {{49, 0}, {49, 39}, {0, 39}, {0, 0}}, 1},
        {0, 0, 300, 200, 250, {{200, 0}, {200, 100}, {0, 100}, {0, 0}}, 100},
    };
    for (const Case& c : cases) {
        kx::GraphicsPath path;
        ASSERT_EQ(path.create(), 1);
        addRoundRectToPathI(path, c.x, c.y, c.w, c.h, c.diameter);
        kx::PointList points;
        path.getPoints(points);
        // Each quarter arc is one 4-point Bezier, giving 16 points, and the top edge adds 2 more.
        ASSERT_EQ(points.size(), 18u) << c.diameter;  // four 4-point arcs, then the top edge
        const float r = c.d / 2.0f;
        // Each quarter arc starts and ends on its box's edge midpoints.
        const kx::PointF ends[8] = {
            {c.boxes[0].x + r, float(c.boxes[0].y)},       {float(c.boxes[0].x + c.d), c.boxes[0].y + r},
            {float(c.boxes[1].x + c.d), c.boxes[1].y + r}, {c.boxes[1].x + r, float(c.boxes[1].y + c.d)},
            {c.boxes[2].x + r, float(c.boxes[2].y + c.d)}, {float(c.boxes[2].x), c.boxes[2].y + r},
            {float(c.boxes[3].x), c.boxes[3].y + r},       {c.boxes[3].x + r, float(c.boxes[3].y)}};
        // These are the indexes of the first and last point of each of the four arcs.
        const int at[8] = {0, 3, 4, 7, 8, 11, 12, 15};
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(points[at[i]].X, ends[i].X, 0.01) << c.diameter << " point " << at[i];
            EXPECT_NEAR(points[at[i]].Y, ends[i].Y, 0.01) << c.diameter << " point " << at[i];
        }
        // The closing top edge runs at y from x + d to x + w - r. In the first case that is 9 to 1
        // + 585 - 4 = 582.
        EXPECT_NEAR(points[16].X, c.x + c.d, 0.01);
        EXPECT_NEAR(points[16].Y, c.y, 0.01);
        EXPECT_NEAR(points[17].X, c.x + c.w - r, 0.01);
        EXPECT_NEAR(points[17].Y, c.y, 0.01);
    }
    // A diameter of 0 gives a plain rectangle of 4 points. Point 2 is its far corner, 2 + 10 by 3
    // + 20.
    kx::GraphicsPath plain;
    plain.create();
    addRoundRectToPathI(plain, 2, 3, 10, 20, 0);
    kx::PointList corners;
    plain.getPoints(corners);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_FLOAT_EQ(corners[2].X, 12);
    EXPECT_FLOAT_EQ(corners[2].Y, 23);
}
