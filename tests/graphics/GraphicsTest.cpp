/*
 * Exercises the GDI+ wrapper classes through real rendering: create and delete conventions (0/1
 * results, lastStatus untouched when nothing is held, one native delete on release), transforms
 * about a centre, fills, lines, texture tiling, image drawing, opacity drawing, path data and pen
 * settings. Most tests draw into a blank Bitmap through Graphics::fromImage and read pixels back
 * with getPixel. HookScope turns on the per-function call counters for one scope and resets all
 * hooks when it ends, so forced statuses never reach later tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/TextureBrush.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kx;

// GDI+ cases that cannot run under Wine (Wine 8.0). Their operations are kept and built;
// these are the only places they would be called:
//  - Pen::setUnit (GdipSetPenUnit) and so the "getUnit after setUnit(2.7) is 2" case:
//    Wine does not implement the entry and aborts the process into its debugger.
//  - Image::getEncoderParameterList (GdipGetEncoderParameterList): likewise aborts.
//  - Graphics::comment (GdipComment) returns NotImplemented under Wine, so a successful
//    comment cannot be observed.
//  - Antialiased edge values: Wine ignores shape antialiasing, so no test asserts them.
TEST(WineLimits, DISABLED_PenSetUnitAndEncoderParameterListAbortUnderWine) {
    // Kept as a disabled test. It expects a unit set as 2.7 to read back as the integer unit 2,
    // and the JPEG encoder parameter list to be fetched successfully.
    Pen pen;
    ASSERT_EQ(pen.create(0xFF000000, 1.0f), 1);
    EXPECT_EQ(pen.setUnit(2.7f), 1);
    EXPECT_EQ(pen.getUnit(), 2);
    Bitmap b;
    ASSERT_EQ(b.createBlank(2, 2), 1);
    EncoderParameterSet set;
    EXPECT_EQ(b.getEncoderParameterList(kImageFormatJpeg, set), 1);
}

namespace {
// One row per wrapper class. make builds an empty wrapper, create gives it a native object, and
// destroy calls the class's own delete method. deleteFn is the GDI+ entry that releasing a
// still-holding wrapper must call exactly once.
struct Lifecycle {
    const char* name;
    std::function<std::unique_ptr<NativeObject>()> make;
    std::function<int(NativeObject&)> create;
    std::function<int(NativeObject&)> destroy;
    gdip::Fn deleteFn;
};

// Enables hook counting for its lifetime. The destructor assigns a default Hooks, which clears
// counts and forced statuses, so even an ASSERT that leaves the test early restores normal calls.
class HookScope {
public:
    HookScope() { gdip::hooks.enabled = true; }
    ~HookScope() { gdip::hooks = gdip::Hooks{}; }
    unsigned long calls(gdip::Fn f) const { return gdip::hooks.calls[static_cast<int>(f)]; }
};
}  // namespace

TEST(WrapperConventions, CreationAndDeletionOfEveryClass) {
    Bitmap source;
    ASSERT_EQ(source.createBlank(4, 4), 1);
    // A 3x3 PNG encoded in memory, for the Image row, which loads from bytes instead of creating a
    // blank bitmap.
    ByteBlock png = kxtest::makePicture(3, 3, [](int, int) { return 0xFF102030u; });
    std::vector<Lifecycle> rows = {
        {"Graphics", [] { return std::make_unique<Graphics>(); },
         [&](NativeObject& o) { return static_cast<Graphics&>(o).fromImage(source); },
         [](NativeObject& o) { return static_cast<Graphics&>(o).deleteGraphics(); }, gdip::Fn::GdipDeleteGraphics},
        {"GraphicsPath", [] { return std::make_unique<GraphicsPath>(); },
         [](NativeObject& o) { return static_cast<GraphicsPath&>(o).create(); },
         [](NativeObject& o) { return static_cast<GraphicsPath&>(o).deletePath(); }, gdip::Fn::GdipDeletePath},
        {"Image", [] { return std::make_unique<Image>(); },
         [&](NativeObject& o) { return static_cast<Image&>(o).loadFromBytes(png); },
         [](NativeObject& o) { return static_cast<Image&>(o).dispose(); }, gdip::Fn::GdipDisposeImage},
        {"Bitmap", [] { return std::make_unique<Bitmap>(); },
         [](NativeObject& o) { return static_cast<Bitmap&>(o).createBlank(2, 2); },
         [](NativeObject& o) { return static_cast<Bitmap&>(o).dispose(); }, gdip::Fn::GdipDisposeImage},
        {"SolidBrush", [] { return std::make_unique<SolidBrush>(); },
         [](NativeObject& o) { return static_cast<SolidBrush&>(o).create(0xFF00FF00); },
         [](NativeObject& o) { return static_cast<SolidBrush&>(o).deleteBrush(); }, gdip::Fn::GdipDeleteBrush},
        {"TextureBrush", [] { return std::make_unique<TextureBrush>(); },
         [&](NativeObject& o) { return static_cast<TextureBrush&>(o).create(source); },
         [](NativeObject& o) { return static_cast<TextureBrush&>(o).deleteBrush(); }, gdip::Fn::GdipDeleteBrush},
        {"Pen", [] { return std::make_unique<Pen>(); },
         [](NativeObject& o) { return static_cast<Pen&>(o).create(0xFF000000, 1.0f); },
         [](NativeObject& o) { return static_cast<Pen&>(o).deletePen(); }, gdip::Fn::GdipDeletePen},
    };
    for (const Lifecycle& r : rows) {
        std::unique_ptr<NativeObject> w = r.make();
        EXPECT_FALSE(w->isCreated()) << r.name;
        // A sentinel status: deleting a wrapper that holds nothing must return 0 and leave
        // lastStatus at 77.
        lastStatus = 77;
        EXPECT_EQ(r.destroy(*w), 0) << r.name << ": deleting nothing";
        EXPECT_EQ(lastStatus, 77) << r.name << ": deleting nothing leaves the status";
        ASSERT_EQ(r.create(*w), 1) << r.name;
        EXPECT_EQ(lastStatus, 0) << r.name;
        EXPECT_NE(w->getNative(), nullptr) << r.name;
        // A successful delete returns 1 and clears the held pointer, so the second delete below is
        // again a no-op that keeps the sentinel.
        EXPECT_EQ(r.destroy(*w), 1) << r.name;
        EXPECT_EQ(w->getNative(), nullptr) << r.name;
        lastStatus = 77;
        EXPECT_EQ(r.destroy(*w), 0) << r.name << ": second delete";
        EXPECT_EQ(lastStatus, 77) << r.name;

        // Releasing a wrapper deletes what it still holds, once.
        ASSERT_EQ(r.create(*w), 1) << r.name;
        // The scope starts after the re-creation, so only the delete made by the release is
        // counted.
        HookScope hooks;
        // Destroying the wrapper must delete its native object exactly once: the count for
        // deleteFn must be 1.
        w.reset();
        EXPECT_EQ(hooks.calls(r.deleteFn), 1u) << r.name << ": release";
    }
}

// Creating on a brush that already holds one first deletes the old native brush, counted as one
// GdipDeleteBrush, and then holds the new one, so its colour is the second value.
TEST(WrapperConventions, CreatingIntoAHeldWrapperReplacesTheOldObject) {
    SolidBrush brush;
    ASSERT_EQ(brush.create(0xFF000001), 1);
    HookScope hooks;
    ASSERT_EQ(brush.create(0xFF000002), 1);
    EXPECT_EQ(hooks.calls(gdip::Fn::GdipDeleteBrush), 1u);
    EXPECT_EQ(brush.getColor(), 0xFF000002u);
}

TEST(WrapperConventions, FailuresAndTypedHandles) {
    SolidBrush brush;
    // A brush never created answers colour 0, and lastStatus becomes InvalidParameter.
    EXPECT_EQ(brush.getColor(), 0u);
    EXPECT_EQ(lastStatus, Gdiplus::InvalidParameter);
    ASSERT_EQ(brush.create(0xFF123456), 1);
    EXPECT_EQ(brush.getType(), 0);
    // brushHandle and fillHandle are typed views of the same native pointer, and both become null
    // once the brush is deleted.
    EXPECT_EQ(static_cast<void*>(brush.brushHandle()), brush.getNative());
    EXPECT_EQ(static_cast<void*>(brush.fillHandle()), brush.getNative());
    SolidBrush other;
    EXPECT_EQ(brush.clone(other), 1);
    EXPECT_EQ(other.getColor(), 0xFF123456u);
    brush.deleteBrush();
    EXPECT_EQ(brush.brushHandle(), nullptr);
    EXPECT_EQ(brush.fillHandle(), nullptr);

    Bitmap b;
    ASSERT_EQ(b.createBlank(2, 2), 1);
    TextureBrush tex;
    ASSERT_EQ(tex.create(b), 1);
    // GDI+ reports brush type 2 for a texture brush, where a solid brush reported 0.
    EXPECT_EQ(tex.getType(), 2);
    EXPECT_EQ(tex.getWrapMode(), 0);
    // This TestMatrix is never created, so getTransform has nowhere to write and fails with
    // InvalidParameter.
    kxtest::TestMatrix never;
    EXPECT_EQ(tex.getTransform(never), 0);
    EXPECT_EQ(lastStatus, Gdiplus::InvalidParameter);
    Image img;
    // getImage hands back the brush's 2x2 source image, so its width reads 2.
    EXPECT_EQ(tex.getImage(img), 1);
    EXPECT_EQ(img.getWidth(), 2u);

    // toWideText yields UTF-16LE bytes plus a two-byte terminator, so "abc" gives 3 x 2 + 2 = 8
    // bytes. Empty text gives no bytes at all. wideArg of an empty block passes a null pointer,
    // and its length counts characters without the terminator, so "abc" gives 3.
    EXPECT_EQ(toWideText("abc"), (ByteBlock{0x61, 0, 0x62, 0, 0x63, 0, 0, 0}));
    EXPECT_TRUE(toWideText("").empty());
    WideArg none = wideArg({});
    EXPECT_EQ(none.text, nullptr);
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(wideArg(toWideText("abc")).length, 3);
}

TEST(GraphicsTest, CreatesOnDcsAndReportsTheClip) {
    MemorySurface s = createBlankDCForRect(RECT{0, 0, 20, 10});
    Graphics g;
    ASSERT_EQ(g.createFromHdc(s.dc()), 1);
    EXPECT_EQ(g.setSmoothingMode(3), 1);
    EXPECT_EQ(g.getSmoothingMode(), 3);
    EXPECT_EQ(g.setInterpolationMode(5), 1);
    EXPECT_EQ(g.getInterpolationMode(), 5);
    // With no clip set, the visible clip is the whole 20x10 surface.
    RectF b = g.getVisibleClipBounds();
    EXPECT_EQ(b.Width, 20.0f);
    // The clip (2,3,4,5) covers x 2..5 and y 3..7, so (3,4) is inside it and (10,4) is outside.
    EXPECT_EQ(g.setClipRectI(2, 3, 4, 5), 1);
    Rect bi = g.getClipBoundsI();
    EXPECT_EQ(bi.X, 2);
    EXPECT_EQ(bi.Height, 5);
    EXPECT_EQ(g.isVisiblePoint(3, 4), 1);
    EXPECT_EQ(g.isVisiblePoint(10, 4), 0);
    EXPECT_EQ(g.resetClip(), 1);
    EXPECT_EQ(g.isClipEmpty(), 0);
    // save returns a nonzero state token, which restore takes back.
    unsigned state = g.save();
    EXPECT_NE(state, 0u);
    EXPECT_EQ(g.restore(state), 1);

    Graphics twice;
    ASSERT_EQ(twice.createFromHdc(s.dc(), HANDLE(nullptr)), 1);  // the device-handle form

    // On a Graphics never created, getters return zero values and set InvalidParameter. flush with
    // nothing held leaves lastStatus alone, so the sentinel 5 survives.
    Graphics none;
    RectF z = none.getClipBounds();
    EXPECT_EQ(z.Width, 0.0f);
    EXPECT_EQ(lastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(none.isVisiblePoint(0, 0), 0);
    lastStatus = 5;
    none.flush();
    EXPECT_EQ(lastStatus, 5);
}

TEST(GraphicsTest, TransformsAboutACentre) {
    Bitmap b;
    ASSERT_EQ(b.createBlank(4, 4), 1);
    // Each row either rotates by 90 degrees or scales by 2 about the centre (10,10), with the
    // default order (prepend) or order 1 (append).
    struct Row {
        const char* what;
        std::function<int(Graphics&)> turn;
        PointF expect;
    } rows[] = {
        {"rotate 90 prepend", [](Graphics& g) { return g.rotateTransformAt(90, PointF(10, 10)); }, PointF(10, 20)},
        {"rotate 90 append", [](Graphics& g) { return g.rotateTransformAt(90, PointF(10, 10), 1); }, PointF(10, 20)},
        {"scale 2 prepend", [](Graphics& g) { return g.scaleTransformAt(2, 2, PointF(10, 10)); }, PointF(30, 10)},
        {"scale 2 append", [](Graphics& g) { return g.scaleTransformAt(2, 2, PointF(10, 10), 1); }, PointF(30, 10)},
    };
    for (const Row& r : rows) {
        Graphics g;
        ASSERT_EQ(g.fromImage(b), 1);
        EXPECT_EQ(r.turn(g), 1) << r.what;
        PointList p = {PointF(20, 10)};
        // Destination space comes first and source space second, so p is mapped from world to
        // device coordinates in place through the world transform.
        EXPECT_EQ(g.transformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, p), 1);
        EXPECT_NEAR(p[0].X, r.expect.X, 1e-3) << r.what;
        EXPECT_NEAR(p[0].Y, r.expect.Y, 1e-3) << r.what;
        kxtest::TestMatrix m;
        ASSERT_EQ(m.create(), 1);
        // Reading the world transform back as a matrix checks that the turn was stored in the
        // Graphics, not only applied to the point.
        EXPECT_EQ(g.getWorldTransform(m), 1);
        PointF q = m.apply(PointF(20, 10));
        EXPECT_NEAR(q.X, r.expect.X, 1e-3) << r.what;
    }
    // The three calls all run and only the last one reports.
    Graphics g;
    ASSERT_EQ(g.fromImage(b), 1);
    HookScope hooks;
    // Only the translate entry is forced to fail. Both translates are still counted and the
    // rotation is made once. The result is 0 because the last call, a translate, failed.
    gdip::hooks.forcedStatus[static_cast<int>(gdip::Fn::GdipTranslateWorldTransform)] = Gdiplus::GenericError;
    EXPECT_EQ(g.rotateTransformAt(90, PointF(1, 1)), 0);
    EXPECT_EQ(hooks.calls(gdip::Fn::GdipTranslateWorldTransform), 2u);
    EXPECT_EQ(hooks.calls(gdip::Fn::GdipRotateWorldTransform), 1u);

    // Brush and pen transforms turn the same way.
    TextureBrush tex;
    ASSERT_EQ(tex.create(b), 1);
    // Resetting the hooks here removes the forced translate failure, which would otherwise break
    // the brush and pen transforms below.
    gdip::hooks = gdip::Hooks{};
    // Scaling the brush by 2 about (10,10), appended, sends (20,10) to (30,10), as it does for
    // Graphics.
    EXPECT_EQ(tex.scaleTransformAt(2, 2, PointF(10, 10), 1), 1);
    kxtest::TestMatrix tm;
    ASSERT_EQ(tm.create(), 1);
    ASSERT_EQ(tex.getTransform(tm), 1);
    EXPECT_NEAR(tm.apply(PointF(20, 10)).X, 30, 1e-3);
    Pen pen;
    ASSERT_EQ(pen.create(0xFF000000, 1), 1);
    // The pen's 90-degree turn about (10,10) sends (20,10) to y = 20.
    EXPECT_EQ(pen.rotateTransformAt(90, PointF(10, 10)), 1);
    kxtest::TestMatrix pm;
    ASSERT_EQ(pm.create(), 1);
    ASSERT_EQ(pen.getTransform(pm), 1);
    EXPECT_NEAR(pm.apply(PointF(20, 10)).Y, 20, 1e-3);
}

TEST(GraphicsTest, ClearFillAndDrawShapes) {
    Bitmap b;
    ASSERT_EQ(b.createBlank(8, 8), 1);
    Graphics g;
    ASSERT_EQ(g.fromImage(b), 1);
    ASSERT_EQ(g.clear(0xFF000000), 1);
    EXPECT_EQ(g.clear(), 1);  // omitted: transparent black
    EXPECT_EQ(b.getPixel(3, 3), 0u);
    SolidBrush red;
    ASSERT_EQ(red.create(0xFFFF0000), 1);
    PointList tri = {PointF(0, 0), PointF(8, 0), PointF(0, 8)};
    // The triangle (0,0),(8,0),(0,8) covers (1,1) but not (7,7), which lies past its diagonal x +
    // y = 8.
    EXPECT_EQ(g.fillPolygon(red, tri), 1);
    EXPECT_EQ(tri[1].X, 8.0f);  // written back unchanged
    EXPECT_EQ(b.getPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(7, 7), 0u);
    // GDI+ rejects the call, so the result is 0 and lastStatus is nonzero.
    EXPECT_EQ(g.fillPolygon(red, PointList{}), 0);  // an empty list goes as no array
    EXPECT_NE(lastStatus, 0);
    Pen blue;
    ASSERT_EQ(blue.create(0xFF0000FF, 1), 1);
    // A 1-pixel line from (0,7) to (7,7) colours row 7, so (4,7) is blue.
    EXPECT_EQ(g.drawLineI(blue, 0, 7, 7, 7), 1);
    EXPECT_EQ(b.getPixel(4, 7), 0xFF0000FFu);
    GraphicsPath path;
    ASSERT_EQ(path.create(), 1);
    EXPECT_EQ(path.getFillMode(), 0);
    // The rectangle (5,1,2,2) covers pixels 5–6 on rows 1–2, so filling the path makes (6,2) red.
    ASSERT_EQ(path.addRectangle(5, 1, 2, 2), 1);
    EXPECT_EQ(g.fillPath(red, path), 1);
    EXPECT_EQ(b.getPixel(6, 2), 0xFFFF0000u);
    // The fill fails for a brush that holds nothing, and lastStatus is InvalidParameter.
    EXPECT_EQ(g.fillRectangle(SolidBrush(), 0, 0, 1, 1), 0);  // a brush never created
    EXPECT_EQ(lastStatus, Gdiplus::InvalidParameter);
}

TEST(GraphicsTest, TextureBrushTilesFromItsOrigin) {
    // A 2 x 2 checker of red and blue tiled over 6 x 4 from origin (1, 0).
    Bitmap tile;
    ASSERT_EQ(tile.loadFromBytes(kxtest::makePicture(2, 2, [](int x, int y) {
        return (x + y) % 2 ? 0xFF0000FFu : 0xFFFF0000u;
    })), 1);
    Bitmap b;
    ASSERT_EQ(b.createBlank(8, 4), 1);
    Graphics g;
    ASSERT_EQ(g.fromImage(b), 1);
    TextureBrush tex;
    ASSERT_EQ(tex.create(tile), 1);
    // Translating the brush by 1 moves the tile origin to x = 1, so a fill starting at x = 1
    // begins on the tile's red (0,0) pixel.
    ASSERT_EQ(tex.translateTransform(1, 0), 1);
    ASSERT_EQ(g.fillRectangleI(tex, 1, 0, 6, 4), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Outside columns 1..6 the bitmap stays 0. Inside, the checker phase is (x - 1 + y) %
            // 2, so (1,0) is red and (2,0) is blue.
            ArgbColor want = x < 1 || x >= 7 ? 0 : ((x - 1) + y) % 2 ? 0xFF0000FFu : 0xFFFF0000u;
            ASSERT_EQ(b.getPixel(x, y), want) << x << "," << y;
        }
}

TEST(GraphicsTest, ImagesDrawnWholeStretchedAndThroughPoints) {
    Bitmap src;
    ASSERT_EQ(src.loadFromBytes(kxtest::makePicture(2, 1, [](int x, int) { return x ? 0xFF00FF00u : 0xFFFF0000u; })), 1);
    Bitmap b;
    ASSERT_EQ(b.createBlank(8, 8), 1);
    Graphics g;
    ASSERT_EQ(g.fromImage(b), 1);
    ASSERT_EQ(g.setInterpolationMode(5), 1);  // nearest neighbour
    ASSERT_EQ(g.setPixelOffsetMode(4), 1);    // half: pixel centres line up
    // The 2x1 source stretched to 4x2 makes each source pixel 2 wide: columns 0–1 are red, 2–3 are
    // green, and column 4 is untouched.
    EXPECT_EQ(g.drawImageRect(src, 0, 0, 4, 2), 1);  // unit omitted: pixels, whole image
    EXPECT_EQ(b.getPixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(2, 1), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel(4, 1), 0u);
    // Drawn at its own size at (5,5): (5,5) takes the red pixel and (6,5) the green one.
    EXPECT_EQ(g.drawImageAtI(src, 5, 5), 1);
    EXPECT_EQ(b.getPixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(6, 5), 0xFF00FF00u);
    g.clear();
    // Top-left, top-right and bottom-left corners land on the three points.
    EXPECT_EQ(g.drawImagePoints(src, 0, 0, 8, 0, 0, 4), 1);
    EXPECT_EQ(b.getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel(7, 3), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel(7, 4), 0u);
    g.clear();
    // Draws only the source part (1,0,1,1), the green pixel, with its top-left at (3,3).
    EXPECT_EQ(g.drawImagePointRectI(src, 3, 3, 1, 0, 1, 1), 1);
    EXPECT_EQ(b.getPixel(3, 3), 0xFF00FF00u);
    // Maps the source rectangle (0,0,1,1), the red pixel, onto the destination (0,0,2,2), so (1,1)
    // is red.
    EXPECT_EQ(g.drawImageRectRectI(src, 0, 0, 2, 2, 0, 0, 1, 1), 1);
    EXPECT_EQ(b.getPixel(1, 1), 0xFFFF0000u);
}

TEST(GraphicsTest, OpacityDrawHalvesAlphaAndReportsNothing) {
    Bitmap src;
    ASSERT_EQ(src.loadFromBytes(kxtest::makePicture(2, 2, [](int, int) { return 0xFFFF0000u; })), 1);
    Bitmap b;
    ASSERT_EQ(b.createBlank(4, 2), 1);
    Graphics g;
    ASSERT_EQ(g.fromImage(b), 1);
    lastStatus = 9;
    // The call reports nothing: lastStatus keeps the sentinel 9, and afterwards the Graphics holds
    // no ImageAttributes.
    g.drawImageWithOpacity(src, 0, 0, 2, 2, 0, 0, 2, 2, 0.5f);
    EXPECT_EQ(lastStatus, 9);
    EXPECT_EQ(g.imageAttributesHandle(), nullptr);
    ArgbColor p = b.getPixel(0, 0);
    // Source alpha 0xFF times opacity 0.5 is about 127.5, hence 128 ± 1. The colour channels stay
    // as drawn.
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_EQ(p & 0x00FFFFFF, 0x00FF0000u);
    // The opacity is left in the alpha-scaling entry [3][3] of the shared colorMatrix.
    EXPECT_EQ(colorMatrix.m[3][3], 0.5f);
    g.drawImageWithOpacity(src, 2, 0, 2, 2, 0, 0, 2, 2);  // opacity omitted: nothing drawn
    EXPECT_EQ(b.getPixel(3, 1), 0u);
}

TEST(GraphicsPathTest, RoundedRectanglesPointsAndData) {
    GraphicsPath path;
    ASSERT_EQ(path.create(), 1);
    PathDataRecord empty;
    // On an empty path, getData and getPoints return 0 and leave the caller's lists as they were,
    // so the single point stays.
    EXPECT_EQ(path.getData(empty), 0);
    EXPECT_TRUE(empty.points.empty());
    PointList untouched = {PointF(7, 7)};
    EXPECT_EQ(path.getPoints(untouched), 0);
    EXPECT_EQ(untouched.size(), 1u);

    HookScope hooks;
    // Rounding a 100x50 rectangle by 20 percent makes each corner an arc in a 20x10 box (20% of
    // each side). That takes four arcs and one close of the figure.
    EXPECT_EQ(path.addPercentRoundedRectangle(0, 0, 100, 50, 20), 1);
    EXPECT_EQ(hooks.calls(gdip::Fn::GdipAddPathArc), 4u);
    EXPECT_EQ(hooks.calls(gdip::Fn::GdipClosePathFigure), 1u);
    // The bounds are taken with a matrix and a pen that were never created, and they cover the
    // whole 100x50 rectangle.
    RectF bounds = path.getWorldBounds(kxtest::TestMatrix(), Pen());
    EXPECT_NEAR(bounds.Width, 100, 0.01);
    EXPECT_NEAR(bounds.Height, 50, 0.01);
    PointList pts;
    EXPECT_EQ(path.getPoints(pts), 1);
    EXPECT_EQ(static_cast<int>(pts.size()), path.getPointCount());
    EXPECT_NEAR(pts[0].X, 90, 0.01);  // the first arc's box starts at (80, 0), 20 x 10
    EXPECT_NEAR(pts[0].Y, 0, 0.01);
    PointList three;
    // A given count sizes the list before GDI+ is asked (GDI+ wants the path's own count).
    EXPECT_EQ(path.getPoints(three, 3), 0);
    EXPECT_EQ(three.size(), 3u);
    std::vector<unsigned char> types;
    EXPECT_EQ(path.getTypes(types), 1);
    // The last point type carries GDI+'s close-subpath flag 0x80, set by the closing call.
    EXPECT_EQ(types.back() & 0x80, 0x80);
    PathDataRecord data;
    EXPECT_EQ(path.getData(data), 1);
    EXPECT_EQ(data.count, path.getPointCount());
    EXPECT_EQ(data.points[0].X, pts[0].X);

    GraphicsPath clamped;
    ASSERT_EQ(clamped.create(), 1);
    EXPECT_EQ(clamped.addPercentRoundedRectangle(0, 0, 100, 50, 250), 1);  // as 100: the inscribed ellipse
    RectF eb = clamped.getWorldBounds(kxtest::TestMatrix(), Pen());
    EXPECT_NEAR(eb.Width, 100, 0.01);
    // The inscribed ellipse covers its centre (50,25) but not the corner point (1,1).
    EXPECT_EQ(clamped.isVisiblePoint(50, 25, Graphics()), 1);
    EXPECT_EQ(clamped.isVisiblePoint(1, 1, Graphics()), 0);
    EXPECT_EQ(clamped.deletePath(), 1);
    // The second deletePath finds nothing held, so it returns 0.
    EXPECT_EQ(clamped.deletePath(), 0);
}

TEST(PenTest, DashesCapsAndFills) {
    Pen pen;
    // Before create, getDashArray returns 0 and leaves the given list as it was.
    std::vector<float> keep = {9};
    EXPECT_EQ(pen.getDashArray(keep), 0);
    EXPECT_EQ(keep, std::vector<float>{9});
    ASSERT_EQ(pen.create(0xFF102030, 1.0f), 1);
    EXPECT_EQ(pen.getUnit(), 0);
    EXPECT_EQ(pen.getFillType(), 0);
    EXPECT_EQ(pen.getColor(), 0xFF102030u);
    EXPECT_EQ(pen.setDashArray({1, 2, 3, 4}), 1);
    std::vector<float> dashes;
    // getDashArray returns the number of dash entries, 4, and fills the list with them.
    EXPECT_EQ(pen.getDashArray(dashes), 4);
    EXPECT_EQ(dashes, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(pen.setLineCap(2, 2, 2), 1);
    EXPECT_EQ(pen.getStartCap(), 2);
    // getDashCap and getDashCapAlt read the same dash cap.
    EXPECT_EQ(pen.getDashCap(), pen.getDashCapAlt());
    EXPECT_EQ(pen.setLineCapAlt(1, 1, 0), 1);
    EXPECT_EQ(pen.getEndCap(), 1);
    EXPECT_EQ(pen.setDashStyle(2), 1);
    EXPECT_EQ(pen.getDashStyle(), 2);
    EXPECT_EQ(pen.setWidth(3), 1);
    EXPECT_EQ(pen.getWidth(), 3.0f);
    SolidBrush fill;
    ASSERT_EQ(fill.create(0xFF00FF00), 1);
    Pen fromBrush;
    // A pen made from a brush reports its fill through getBrushFill as a brush of the same colour.
    ASSERT_EQ(fromBrush.createFromBrush(fill, 2), 1);
    SolidBrush back;
    EXPECT_EQ(fromBrush.getBrushFill(back), 1);
    EXPECT_EQ(back.getColor(), 0xFF00FF00u);
}
