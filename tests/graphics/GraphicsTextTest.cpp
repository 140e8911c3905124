// Fonts, string formats, text, gradient brushes, regions and image attributes, observed
// through real GDI+ under code page 936 with the Chinese faces mapped to an installed font.
//
// Cases that cannot run under Wine (its GDI+ answers NotImplemented or ignores the call; the operation is
// kept but its effect cannot be observed here); each is a DISABLED_ test below:
//   - LinearGradientBrush::rotateTransform / rotateTransformAt: GdipRotateLineTransform answers
//     Ok but leaves the transform as it was
//   - ImageAttributes::setThreshold, setToIdentity, setOutputChannel
//   - PathGradientBrush::getPath / getPathInto (GdipGetPathGradientPath)
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/FontCollection.h"
#include "graphics/FontFamily.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/ImageAttributes.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/PathGradientBrush.h"
#include "graphics/Region.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"

using namespace kx;

namespace {

// The numeric value of GDI+'s InvalidParameter status, which the wrappers leave in lastStatus when
// they refuse.
constexpr int kInvalidParameter = 2;
// A face name the tests expect GDI+ not to find: creating a font or family from it fails, and
// isFontInstalled answers false.
const char* const kMissingFace = "没有这种字体Zq";

// Starts GDI+ once for the whole suite. The static token makes any later setup reuse the first
// startup, and a zero token is reported as a failure.
class GraphicsText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static ULONG_PTR token = [] {
            Gdiplus::GdiplusStartupInput in;
            ULONG_PTR t = 0;
            KX_GDIP(GdiplusStartup, &t, &in, nullptr);
            return t;
        }();
        ASSERT_NE(token, 0u);
    }
};

// Channel extractors for 32-bit ARGB: alpha is bits 24–31, red 16–23, green 8–15 and blue 0–7.
int alpha(ArgbColor c) { return static_cast<int>(c >> 24); }
int red(ArgbColor c) { return static_cast<int>((c >> 16) & 0xFF); }
int green(ArgbColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(ArgbColor c) { return static_cast<int>(c & 0xFF); }

// A blank 32-bpp ARGB bitmap with a graphics drawing into it.
struct Canvas {
    Bitmap bitmap;
    Graphics graphics;
    // Uses EXPECT because a constructor cannot use the early-returning ASSERT. A failed step lets
    // the test go on and fail on its own checks.
    Canvas(int w, int h) {
        EXPECT_EQ(bitmap.createBlank(w, h), 1);
        EXPECT_EQ(graphics.fromImage(bitmap), 1);
    }
};

// A scratch GDI+ matrix (the system has no matrix class): any wrapper holding one will do.
struct ScratchMatrix : NativeObject {
    // The matrix is made at construction and set as the native handle. deleteNative does nothing,
    // so the matrix is deleted only by this destructor.
    ScratchMatrix() {
        Gdiplus::GpMatrix* m = nullptr;
        KX_GDIP(GdipCreateMatrix, &m);
        setNative(m);
    }
    ~ScratchMatrix() override { KX_GDIP(GdipDeleteMatrix, nativeOf<Gdiplus::GpMatrix>(*this)); }
    PointF apply(PointF p) const {
        KX_GDIP(GdipTransformMatrixPoints, nativeOf<Gdiplus::GpMatrix>(*this), &p, 1);
        return p;
    }

protected:
    void storeHandle(void*) override {}
    int deleteNative() override { return 0; }
};

}  // namespace

// ---- fonts

TEST_F(GraphicsText, FaceThatExistsMakesAFontAndAMissingOneIsRefused) {
    Font font;
    EXPECT_EQ(font.createFromName("宋体", 12), 1);
    EXPECT_TRUE(font.isCreated());
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(font.getStyle(), 0);  // style and unit omitted: regular, world units
    EXPECT_EQ(font.getUnit(), 0);
    EXPECT_FLOAT_EQ(font.getSize(), 12.0f);

    Font missing;
    // Creating from a face GDI+ cannot find returns 0, leaves the wrapper uncreated and sets
    // InvalidParameter.
    EXPECT_EQ(missing.createFromName(kMissingFace, 12), 0);
    EXPECT_FALSE(missing.isCreated());
    EXPECT_EQ(lastStatus, kInvalidParameter);

    EXPECT_TRUE(isFontInstalled("微软雅黑"));
    EXPECT_FALSE(isFontInstalled(kMissingFace));
}

TEST_F(GraphicsText, RefusedFontOfAnInstalledFaceReportsTheRefusalNotTheFamilyDeletion) {
    // The face exists, so the family is made and deleted; only the font itself is refused.
    const int createFont = static_cast<int>(gdip::Fn::GdipCreateFont);
    gdip::hooks.enabled = true;
    // Only GdipCreateFont is forced to fail. The family is still made and deleted once, and
    // lastStatus keeps the font's OutOfMemory rather than the family deletion's success.
    gdip::hooks.forcedStatus[createFont] = Gdiplus::OutOfMemory;
    Font font;
    int result = font.createFromName("宋体", 12);
    // The status and the count are copied before the hooks are reset, because the reset clears the
    // counters and any later call overwrites lastStatus.
    int status = lastStatus;
    unsigned long familyDeletions = gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipDeleteFontFamily)];
    gdip::hooks = gdip::Hooks{};
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(font.isCreated());
    EXPECT_EQ(status, Gdiplus::OutOfMemory);
    EXPECT_EQ(familyDeletions, 1u);
}

TEST_F(GraphicsText, FamilyOfAFontIsOwnedAndDeletedOnce) {
    Font font;
    ASSERT_EQ(font.createFromName("宋体", 12), 1);
    FontFamily family;
    // The family wrapper receives its own family and deletes it itself. The first delete returns
    // 1, and a second returns 0 without changing lastStatus.
    EXPECT_EQ(font.getFamily(family), 1);
    EXPECT_FALSE(family.getFamilyName().empty());
    EXPECT_EQ(family.isStyleAvailable(0), 1);
    EXPECT_GT(family.getEmHeight(0), 0u);
    EXPECT_EQ(family.deleteFamily(), 1);
    // The chained assignment sets both lastStatus and before to the sentinel 77.
    int before = lastStatus = 77;
    EXPECT_EQ(family.deleteFamily(), 0);
    EXPECT_EQ(lastStatus, before);
}

TEST_F(GraphicsText, ReleasingAFamilyWrapperDeletesItsFamily) {
    gdip::hooks.enabled = true;
    {
        // The wrapper is released at the end of this block, so the single family deletion from its
        // destructor is counted before the hooks are reset.
        FontFamily family;
        ASSERT_EQ(family.genericSansSerif(), 1);
    }
    unsigned long deleted = gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipDeleteFontFamily)];
    gdip::hooks = gdip::Hooks{};
    EXPECT_EQ(deleted, 1u);
}

TEST_F(GraphicsText, FamilyNeverCreatedHasAnEmptyName) {
    FontFamily family;
    EXPECT_EQ(family.getFamilyName(), "");
    // An uncreated family's wide name is 64 zero bytes, that is 32 empty UTF-16 units.
    EXPECT_EQ(family.getFamilyNameW(), ByteBlock(64, 0));
    EXPECT_EQ(family.createFromName(kMissingFace), 0);
}

TEST_F(GraphicsText, DefaultGuiFontAndLogFontsMakeFonts) {
    Font gui;
    EXPECT_EQ(gui.createDefaultGuiFont(), 1);
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    Font fromDc;
    EXPECT_EQ(fromDc.createFromLogFontA(dc.get()), 1);  // no record: the selected font
    Canvas canvas(4, 4);
    // A 10-byte record is too small for a LOGFONTA, and getLogFontA resizes it to sizeof(LOGFONTA)
    // while filling it.
    ByteBlock record(10, 0);
    EXPECT_EQ(gui.getLogFontA(canvas.graphics, record), 1);
    EXPECT_EQ(record.size(), sizeof(LOGFONTA));
}

TEST_F(GraphicsText, FamilyListOfACollectionHoldsOwnedClones) {
    Gdiplus::GpFontCollection* installed = nullptr;
    ASSERT_EQ(KX_GDIP(GdipNewInstalledFontCollection, &installed), Gdiplus::Ok);
    FontCollection collection;
    collection.setNative(installed);
    int count = collection.getFamilyCount();
    ASSERT_GT(count, 0);

    FontFamilyList list;
    // Asks for one more family than exist. The list is sized to the request, count + 1, but only
    // count families are returned and created, so the last wrapper stays empty.
    EXPECT_EQ(collection.getFamilyList(count + 1, list), count);
    ASSERT_EQ(list.size(), static_cast<size_t>(count + 1));
    EXPECT_TRUE(list[0]->isCreated());
    EXPECT_FALSE(list[count]->isCreated());
    EXPECT_FALSE(list[0]->getFamilyName().empty());
    list.clear();  // each wrapper deletes its own clone; the collection's families stay
    // After the clear, a request for one family fills the list with one.
    EXPECT_EQ(collection.getFamilyList(1, list), 1);

    FontFamilyList untouched;
    untouched.push_back(std::make_unique<FontFamily>());
    // A request for 0 families is refused with InvalidParameter, and the caller's one-entry list
    // is left unchanged.
    EXPECT_EQ(collection.getFamilyList(0, untouched), 0);
    EXPECT_EQ(lastStatus, kInvalidParameter);
    EXPECT_EQ(untouched.size(), 1u);
}

// ---- string formats

TEST_F(GraphicsText, StringFormatDefaultsAndSettings) {
    // A format never created answers 0 and refuses getTabStops, leaving the offset and the stops
    // as they were.
    StringFormat never;
    EXPECT_EQ(never.getAlign(), 0);
    float offset = 5;
    FloatList stops{1, 2};
    EXPECT_EQ(never.getTabStops(offset, stops), 0);
    EXPECT_EQ(lastStatus, kInvalidParameter);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(stops.size(), 2u);

    StringFormat format;
    ASSERT_EQ(format.create(), 1);
    EXPECT_EQ(format.getFlags(), 0);
    EXPECT_EQ(format.setFlags(0x1000), 1);
    EXPECT_EQ(format.getFlags(), 0x1000);
    EXPECT_EQ(format.setAlign(1), 1);
    EXPECT_EQ(format.getAlign(), 1);
    EXPECT_EQ(format.setLineAlign(2), 1);
    EXPECT_EQ(format.getLineAlign(), 2);
    EXPECT_EQ(format.setTrimming(3), 1);
    EXPECT_EQ(format.getTrimming(), 3);
    EXPECT_EQ(format.setHotkeyPrefix(1), 1);
    EXPECT_EQ(format.getHotkeyPrefix(), 1);

    // A fresh format has no tab stops. The call returns 0 but empties the list, unlike the refusal
    // above.
    EXPECT_EQ(format.getTabStops(offset, stops), 0);
    EXPECT_TRUE(stops.empty());
    // Sets the first-tab offset 4 and three stops. getTabStops then returns 3, writes the offset,
    // and shrinks the seven-entry list to exactly those stops.
    EXPECT_EQ(format.setTabStops(4, FloatList{10, 20, 30}), 1);
    stops.assign(7, 9.0f);
    EXPECT_EQ(format.getTabStops(offset, stops), 3);
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(stops, (FloatList{10, 20, 30}));
}

TEST_F(GraphicsText, GenericFormatsAreNotSharedBetweenWrappers) {
    StringFormat first, second;
    // Each genericTypographic call gives its wrapper a separate format, so aligning first leaves
    // second at align 0.
    ASSERT_EQ(first.genericTypographic(), 1);
    EXPECT_EQ(first.setAlign(2), 1);
    ASSERT_EQ(second.genericTypographic(), 1);
    EXPECT_EQ(second.getAlign(), 0);
    EXPECT_NE(first.getFlags() & 0x4000, 0);  // typographic keeps its own flags (no clip)
}

// ---- text

TEST_F(GraphicsText, ChineseTextLeavesGlyphPixelsWithAlphaOnATransparentSurface) {
    RECT r{0, 0, 80, 24};
    // An 80x24 memory surface whose pixels start transparent, so any pixel with alpha above 0 was
    // touched by a glyph.
    MemorySurface surface = createBlankDCForRect(r);
    ASSERT_TRUE(surface);
    int covered = 0;
    {
        Graphics g;
        ASSERT_EQ(g.createFromHdc(surface.dc()), 1);
        Font font;
        ASSERT_EQ(font.createFromName("宋体", 14, 0, 2), 1);
        SolidBrush brush;
        ASSERT_EQ(brush.create(0xFF000000), 1);
        StringFormat never;  // the default format
        EXPECT_EQ(g.drawString("正在安装", font, brush, RectF(0, 0, 80, 24), never), 1);
        g.flush();
    }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x)
            if (alpha(surface.pixel(x, y)) > 0) ++covered;
    // Covered pixels must lie between 21 and 959: text was drawn, but it fills less than half of
    // the 1920-pixel surface.
    EXPECT_GT(covered, 20);
    EXPECT_LT(covered, 80 * 24 / 2);
}

TEST_F(GraphicsText, MeasuringTheInstallingLabelGivesAPlausibleBox) {
    Canvas canvas(4, 4);
    Font font;
    ASSERT_EQ(font.createFromName("宋体", 12, 0, 2), 1);
    StringFormat format;
    ASSERT_EQ(format.create(), 1);
    RectF box(0, 0, 0, 0);
    // The label is measured in a 400x100 layout box, wide enough that it does not wrap.
    EXPECT_EQ(canvas.graphics.measureString("正在安装...", font, RectF(0, 0, 400, 100), format, box), 1);
    EXPECT_GT(box.Width, 40.0f);   // four CJK glyphs of about 12 px and three dots
    EXPECT_LT(box.Width, 120.0f);
    EXPECT_GT(box.Height, 10.0f);
    EXPECT_LT(box.Height, 30.0f);

    RectF shorter(0, 0, 0, 0);
    canvas.graphics.measureString("正在", font, RectF(0, 0, 400, 100), format, shorter);
    // A two-character prefix measures narrower, so the width grows with the text.
    EXPECT_LT(shorter.Width, box.Width);
}

TEST_F(GraphicsText, EmptyTextIsHandedToGdiPlusAsNoString) {
    EXPECT_TRUE(toWideText("").empty());
    Canvas canvas(4, 4);
    Font font;
    ASSERT_EQ(font.createFromName("宋体", 12), 1);
    SolidBrush brush;
    ASSERT_EQ(brush.create(0xFF000000), 1);
    StringFormat never;
    int result = canvas.graphics.drawString("", font, brush, RectF(0, 0, 4, 4), never);
    // Either outcome is accepted, but the result must agree with the status: it is 1 exactly when
    // lastStatus is 0.
    EXPECT_EQ(result, lastStatus == 0 ? 1 : 0);
}

TEST_F(GraphicsText, CharacterRangesGiveOneNewRegionPerRange) {
    Canvas canvas(4, 4);
    Font font;
    ASSERT_EQ(font.createFromName("宋体", 12, 0, 2), 1);
    StringFormat format;
    ASSERT_EQ(format.create(), 1);
    std::vector<std::unique_ptr<Region>> regions;
    regions.push_back(std::make_unique<Region>());
    Region* old = regions[0].get();

    // With no measurable ranges on the format, a request for 0 regions is refused with
    // InvalidParameter. The caller's list keeps its original Region object.
    EXPECT_EQ(canvas.graphics.measureCharacterRanges("正在安装", font, RectF(0, 0, 300, 40), format, 0, regions), 0);
    EXPECT_EQ(lastStatus, kInvalidParameter);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].get(), old);

    // Two ranges: characters 0–1 and 2–3. On success the list is replaced by one new Region per
    // range.
    CharacterRangeList ranges{CharacterRange(0, 2), CharacterRange(2, 2)};
    ASSERT_EQ(format.setMeasurableCharacterRanges(ranges), 1);
    EXPECT_EQ(format.getMeasurableCharacterRangeCount(), 2);
    EXPECT_EQ(canvas.graphics.measureCharacterRanges("正在安装", font, RectF(0, 0, 300, 40), format, 2, regions), 1);
    ASSERT_EQ(regions.size(), 2u);
    RectF a = regions[0]->getBounds(canvas.graphics);
    RectF b = regions[1]->getBounds(canvas.graphics);
    EXPECT_GT(a.Width, 10.0f);
    // The second range starts right of the middle of the first, so the regions come back in text
    // order.
    EXPECT_GT(b.X, a.X + a.Width / 2);
}

TEST_F(GraphicsText, FailedCharacterRangeMeasurementKeepsTheCallersList) {
    Canvas canvas(4, 4);
    Font never;  // GDI+ refuses a missing font
    StringFormat format;
    ASSERT_EQ(format.create(), 1);
    std::vector<std::unique_ptr<Region>> regions;
    // Creations and deletions are counted. Three regions are made for the requested count of 3,
    // and after GDI+ refuses the uncreated font the caller's empty list stays empty.
    gdip::hooks.enabled = true;
    int result = canvas.graphics.measureCharacterRanges("正在", never, RectF(0, 0, 99, 99), format, 3, regions);
    int status = lastStatus;
    unsigned long made = gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipCreateRegion)];
    unsigned long deleted = gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipDeleteRegion)];
    gdip::hooks = gdip::Hooks{};
    EXPECT_EQ(result, 0);
    EXPECT_EQ(status, kInvalidParameter);
    EXPECT_TRUE(regions.empty());
    EXPECT_EQ(made, 3u);
    EXPECT_EQ(deleted, 3u);  // none of the regions made for the failed call is left behind
}

TEST_F(GraphicsText, DriverStringDrawsGlyphsAtGivenPositions) {
    Canvas canvas(40, 30);
    Font font;
    ASSERT_EQ(font.createFromName("宋体", 16, 0, 2), 1);
    SolidBrush brush;
    ASSERT_EQ(brush.create(0xFF000000), 1);
    // This Region holds no native object and is passed where the matrix argument goes.
    Region noMatrix;
    // The glyph is placed at (4,20) on the 40x30 canvas, and at least 6 pixels must gain alpha.
    EXPECT_EQ(canvas.graphics.drawDriverString("安", font, brush, PointList{PointF(4, 20)}, noMatrix), 1);
    int covered = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (alpha(canvas.bitmap.getPixel(x, y)) > 0) ++covered;
    EXPECT_GT(covered, 5);
}

// ---- gradient brushes

TEST_F(GraphicsText, LinearGradientRunsFromFirstToSecondColour) {
    Canvas canvas(101, 3);
    LinearGradientBrush brush;
    ASSERT_EQ(brush.createFromRect(RectF(0, 0, 101, 3), 0xFFFF0000, 0xFF0000FF), 1);  // mode omitted: horizontal
    // GDI+ reports brush type 4 for a linear-gradient brush.
    EXPECT_EQ(brush.getType(), 4);
    EXPECT_EQ(canvas.graphics.fillRectangle(brush, 0, 0, 101, 3), 1);
    // Across 101 columns the gradient runs from red at x = 0 to blue at x = 100, so x = 50 holds
    // about half of each, 128 ± 12.
    ArgbColor start = canvas.bitmap.getPixel(0, 1), mid = canvas.bitmap.getPixel(50, 1),
              end = canvas.bitmap.getPixel(100, 1);
    EXPECT_GT(red(start), 240);
    EXPECT_LT(blue(start), 15);
    EXPECT_GT(blue(end), 240);
    EXPECT_LT(red(end), 15);
    EXPECT_NEAR(red(mid), 128, 12);
    EXPECT_NEAR(blue(mid), 128, 12);

    // Seeded with 1 so the test sees both values written. On a brush never created, getColors
    // writes 0 to both and returns 0.
    ArgbColor c1 = 1, c2 = 1;
    EXPECT_EQ(brush.getColors(c1, c2), 1);
    EXPECT_EQ(c1, 0xFFFF0000u);
    EXPECT_EQ(c2, 0xFF0000FFu);
    LinearGradientBrush never;
    EXPECT_EQ(never.getColors(c1, c2), 0);
    EXPECT_EQ(c1, 0u);
    EXPECT_EQ(c2, 0u);
}

TEST_F(GraphicsText, LinearBlendAndBlendListsRoundTrip) {
    LinearGradientBrush brush;
    ASSERT_EQ(brush.create(PointF(0, 0), PointF(100, 0), 0xFF000000, 0xFFFFFFFF), 1);
    // Three blend factors at positions 0, 0.5 and 1. getBlend returns the count 3 and replaces the
    // one-entry factors list.
    EXPECT_EQ(brush.setBlend(FloatList{0, 1, 0}, FloatList{0, 0.5f, 1}), 1);
    FloatList factors{9}, positions;
    EXPECT_EQ(brush.getBlend(factors, positions), 3);
    EXPECT_EQ(factors, (FloatList{0, 1, 0}));
    EXPECT_EQ(positions, (FloatList{0, 0.5f, 1}));
    EXPECT_EQ(brush.setBlend(FloatList{0, 1, 0}, FloatList{0, 1}), 0);  // positions too short
    EXPECT_EQ(lastStatus, kInvalidParameter);
    EXPECT_EQ(brush.setLinearBlend(0.5f, 1.0f), 1);
    EXPECT_EQ(brush.getWrapMode(), 0);
}

TEST_F(GraphicsText, PathGradientHasCentreColourInsideAndSurroundAtTheEdge) {
    Canvas canvas(101, 101);
    GraphicsPath path;
    ASSERT_EQ(path.create(), 1);
    path.addRectangle(0, 0, 101, 101);
    PathGradientBrush brush;
    // The brush is built from the outline of the 101x101 square. GDI+ reports type 3 for a
    // path-gradient brush.
    ASSERT_EQ(brush.fromPath(path), 1);
    EXPECT_EQ(brush.getType(), 3);
    EXPECT_EQ(brush.setCenterColor(0xFFFFFFFF), 1);
    ColorList surround{0xFF000000};
    int count = 1;
    // One surround colour with count 1 makes the whole edge black around a white centre. Green
    // runs from over 235 at (50,50) to under 20 at (0,50), with (25,50) near 128.
    EXPECT_EQ(brush.setSurroundColors(surround, &count), 1);
    EXPECT_EQ(canvas.graphics.fillRectangle(brush, 0, 0, 101, 101), 1);
    ArgbColor centre = canvas.bitmap.getPixel(50, 50), edge = canvas.bitmap.getPixel(0, 50),
              between = canvas.bitmap.getPixel(25, 50);
    EXPECT_GT(green(centre), 235);
    EXPECT_LT(green(edge), 20);
    EXPECT_NEAR(green(between), 128, 20);

    float sx = 0, sy = 0;
    EXPECT_EQ(brush.setFocusScales(0.5f, 0.25f), 1);
    EXPECT_EQ(brush.getFocusScales(sx, sy), 1);
    EXPECT_FLOAT_EQ(sx, 0.5f);
    EXPECT_FLOAT_EQ(sy, 0.25f);
}

TEST_F(GraphicsText, PathGradientDefaultsAndSurroundCounts) {
    PathGradientBrush brush;
    std::vector<PointF> square{PointF(0, 0), PointF(20, 0), PointF(20, 20), PointF(0, 20)};
    ASSERT_EQ(brush.create(square), 1);  // wrap mode omitted: clamp
    EXPECT_EQ(brush.getWrapMode(), 4);
    EXPECT_EQ(brush.getPointCount(), 4);

    ColorList four{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    int count = 4;
    // The count is passed by pointer and still reads 4 after four colours are set for four points.
    EXPECT_EQ(brush.setSurroundColors(four, &count), 1);
    EXPECT_EQ(count, 4);
    // Without a count, the four colours are also accepted.
    EXPECT_EQ(brush.setSurroundColors(four), 1);
    int tooMany = 5;
    EXPECT_EQ(brush.setSurroundColors(four, &tooMany), 0);  // beyond the list: refused
    EXPECT_EQ(lastStatus, kInvalidParameter);

    ColorList got;
    int asked = 4;
    // Asking for 4 colours returns the four that were set, in order.
    EXPECT_EQ(brush.getSurroundColors(got, asked), 1);
    EXPECT_EQ(got, four);

    // The centre is set from an integer point and read back as floats (10,20).
    EXPECT_EQ(brush.setCenterPointI(Point(10, 20)), 1);
    PointF c = brush.getCenterPoint();
    EXPECT_FLOAT_EQ(c.X, 10.0f);
    EXPECT_FLOAT_EQ(c.Y, 20.0f);
}

// Where a brush's transform sends the point (20, 10).
template <typename B>
PointF movedPoint(const B& brush) {
    // A fresh matrix receives the brush's transform and then maps (20,10), so callers compare one
    // point instead of matrix elements.
    ScratchMatrix m;
    EXPECT_EQ(brush.getTransform(m), 1);
    return m.apply(PointF(20, 10));
}

TEST_F(GraphicsText, ScaleAndRotateAboutACentreMoveAPointAlikeInBothOrders) {
    // Order 0 prepends and order 1 appends. From identity both give (30,10) for scaling by 2 about
    // (10,10), and (10,20) for rotating by 90 degrees.
    for (int order : {0, 1}) {
        PathGradientBrush path;
        ASSERT_EQ(path.create(std::vector<PointF>{PointF(0, 0), PointF(9, 0), PointF(0, 9)}), 1);
        EXPECT_EQ(path.scaleTransformAt(2, 2, PointF(10, 10), order), 1);
        PointF p = movedPoint(path);
        EXPECT_NEAR(p.X, 30.0f, 1e-3) << order;
        EXPECT_NEAR(p.Y, 10.0f, 1e-3) << order;

        // resetTransform returns the brush to identity, so the rotation does not combine with the
        // earlier scale.
        EXPECT_EQ(path.resetTransform(), 1);
        EXPECT_EQ(path.rotateTransformAt(90, PointF(10, 10), order), 1);
        p = movedPoint(path);
        EXPECT_NEAR(p.X, 10.0f, 1e-3) << order;
        EXPECT_NEAR(p.Y, 20.0f, 1e-3) << order;

        LinearGradientBrush line;
        ASSERT_EQ(line.create(PointF(0, 0), PointF(10, 0), 0xFF000000, 0xFFFFFFFF), 1);
        // The transform is reset first so that the scale starts from identity.
        EXPECT_EQ(line.resetTransform(), 1);
        EXPECT_EQ(line.scaleTransformAt(2, 2, PointF(10, 10), order), 1);
        p = movedPoint(line);
        EXPECT_NEAR(p.X, 30.0f, 1e-3) << order;
        EXPECT_NEAR(p.Y, 10.0f, 1e-3) << order;
    }
}

// ---- regions

TEST_F(GraphicsText, RegionCombineAndHitTests) {
    // Each case combines (0,0,10,10) with (5,0,10,10) by one mode and hit-tests one point. The two
    // overlap on x 5..10: (2,5) is only in the first, (7,5) in both, (12,5) only in the second,
    // and (16,5) in neither.
    struct Case {
        int mode;
        float x, y;
        int expected;
    } cases[] = {
        // first (0,0,10,10), then (5,0,10,10) combined by mode
        {0, 2, 5, 0},  {0, 12, 5, 1},                  // replace
        {1, 2, 5, 0},  {1, 7, 5, 1},  {1, 12, 5, 0},   // intersect
        {2, 2, 5, 1},  {2, 7, 5, 1},  {2, 12, 5, 1},  {2, 16, 5, 0},  // union
        {3, 2, 5, 1},  {3, 7, 5, 0},  {3, 12, 5, 1},   // xor
        {4, 2, 5, 1},  {4, 7, 5, 0},  {4, 12, 5, 0},   // exclude
        {5, 2, 5, 0},  {5, 7, 5, 0},  {5, 12, 5, 1},   // complement
    };
    Graphics none;
    for (const Case& c : cases) {
        Region region;
        ASSERT_EQ(region.createFromRect(RectF(0, 0, 10, 10)), 1);
        EXPECT_EQ(region.combineRect(RectF(5, 0, 10, 10), c.mode), 1);
        EXPECT_EQ(region.isVisiblePoint(PointF(c.x, c.y), none), c.expected)
            << "mode " << c.mode << " at " << c.x << "," << c.y;
    }
}

TEST_F(GraphicsText, InfiniteRegionIntersectsByDefault) {
    Graphics none;
    Canvas canvas(4, 4);  // GDI+ answers isInfinite, isEmpty and isEqual only for a surface
    Region region;
    ASSERT_EQ(region.create(), 1);
    EXPECT_EQ(region.isInfinite(canvas.graphics), 1);
    // combineRect without a mode intersects, cutting the infinite region down to (0,0,10,10).
    EXPECT_EQ(region.combineRect(RectF(0, 0, 10, 10)), 1);
    EXPECT_EQ(region.isVisiblePoint(PointF(15, 5), none), 0);
    EXPECT_EQ(region.isVisiblePoint(PointF(5, 5), none), 1);
    // The rectangle (8,8,5,5) only partly overlaps the region and still counts as visible.
    EXPECT_EQ(region.isVisibleRectI(Rect(8, 8, 5, 5), none), 1);
    EXPECT_EQ(region.setEmpty(), 1);
    EXPECT_EQ(region.isEmpty(canvas.graphics), 1);

    Region never;
    // A region never created is visible nowhere and reports InvalidParameter.
    EXPECT_EQ(never.isVisiblePoint(PointF(5, 5), none), 0);
    EXPECT_EQ(lastStatus, kInvalidParameter);
}

TEST_F(GraphicsText, RegionDataRoundTripsAndScansListTheRectangle) {
    Region region;
    ASSERT_EQ(region.createFromRectI(Rect(1, 2, 30, 40)), 1);
    // getDataSize gives the byte count. getData fills that many bytes and reports the number
    // written through filled.
    unsigned size = region.getDataSize();
    ASSERT_GT(size, 0u);
    unsigned filled = 0;
    ByteBlock data = region.getData(size, &filled);
    EXPECT_EQ(filled, size);
    Canvas canvas(4, 4);
    Region copy;
    // Those bytes rebuild a region equal to the original.
    ASSERT_EQ(copy.createFromRgnData(data, static_cast<int>(size)), 1);
    EXPECT_EQ(copy.isEqual(region, canvas.graphics), 1);
    Rect bounds = region.getBoundsI(canvas.graphics);
    EXPECT_EQ(bounds.X, 1);
    EXPECT_EQ(bounds.Width, 30);

    // A new GDI+ matrix is the identity, so the scans come back in region coordinates.
    ScratchMatrix identity;
    // scans starts with 5 entries, and getScansI resizes it to the single rectangle a plain
    // rectangular region gives.
    RegionRectsI scans(5);
    EXPECT_EQ(region.getScansI(identity, scans), 1);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].X, 1);
    EXPECT_EQ(scans[0].Y, 2);
    EXPECT_EQ(scans[0].Width, 30);
    EXPECT_EQ(scans[0].Height, 40);
}

// ---- image attributes

TEST_F(GraphicsText, ColourMatrixHalvesAlpha) {
    Bitmap source;
    ASSERT_EQ(source.createBlank(4, 4), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.setPixel(x, y, 0xFF20C040);
    ImageAttributes attributes;
    ASSERT_EQ(attributes.create(), 1);
    ColorMatrix m{};
    // Identity on the diagonal of the 5x5 matrix, then alpha scaled by 0.5: 0xFF becomes about
    // 128, and the colour channels stay within rounding.
    for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
    m.m[3][3] = 0.5f;
    EXPECT_EQ(attributes.setColorMatrix(m), 1);  // no grey matrix, default flags and type

    Canvas canvas(4, 4);
    EXPECT_EQ(canvas.graphics.drawImageRectRect(source, 0, 0, 4, 4, 0, 0, 4, 4, 2, &attributes), 1);
    ArgbColor p = canvas.bitmap.getPixel(1, 1);
    EXPECT_NEAR(alpha(p), 128, 2);
    EXPECT_NEAR(red(p), 0x20, 3);
    EXPECT_NEAR(green(p), 0xC0, 3);

    // After clearColorMatrix, the same attributes draw the pixel unchanged as 0xFF20C040.
    EXPECT_EQ(attributes.clearColorMatrix(), 1);
    Canvas plain(4, 4);
    plain.graphics.drawImageRectRect(source, 0, 0, 4, 4, 0, 0, 4, 4, 2, &attributes);
    EXPECT_EQ(plain.bitmap.getPixel(1, 1), 0xFF20C040u);
}

TEST_F(GraphicsText, ColourKeyCutsOutExactlyItsColour) {
    const ArgbColor key = 0xFFFF00FF, nearKey = 0xFFFE00FF, other = 0xFF102030;
    Bitmap source;
    ASSERT_EQ(source.createBlank(3, 1), 1);
    source.setPixel(0, 0, key);
    source.setPixel(1, 0, nearKey);
    source.setPixel(2, 0, other);
    ImageAttributes attributes;
    ASSERT_EQ(attributes.create(), 1);
    // A key range of a single colour makes only the exact key pixel transparent. nearKey, one step
    // below it in the red channel, is kept.
    EXPECT_EQ(attributes.setColorKeys(key, key), 1);
    Canvas canvas(3, 1);
    EXPECT_EQ(canvas.graphics.drawImageRectRect(source, 0, 0, 3, 1, 0, 0, 3, 1, 2, &attributes), 1);
    EXPECT_EQ(alpha(canvas.bitmap.getPixel(0, 0)), 0);
    EXPECT_EQ(canvas.bitmap.getPixel(1, 0), nearKey);
    EXPECT_EQ(canvas.bitmap.getPixel(2, 0), other);
}

TEST_F(GraphicsText, RemapTableAndAdjustedPalette) {
    ImageAttributes attributes;
    ASSERT_EQ(attributes.create(), 1);
    // Each pair remaps its first colour to its second. Both palette entries equal to the first
    // source colour take the first target, the second source takes the second target, and
    // 0xFF123456 matches neither pair.
    ColorMapList map{{0xFF000000, 0xFFFFFFFF}, {0xFF00FF00, 0xFF0000FF}};
    EXPECT_EQ(attributes.setRemapTable(map), 1);
    PaletteRecord palette;
    palette.count = 4;
    palette.entries = {0xFF000000, 0xFF00FF00, 0xFF123456, 0xFF000000};
    PaletteRecord refused = palette;
    EXPECT_EQ(attributes.getAdjustedPalette(refused, 0), 0);  // GDI+ never adjusts for the default type
    EXPECT_EQ(lastStatus, kInvalidParameter);
    // With the bitmap type, the palette is remapped in place and keeps its count of 4.
    EXPECT_EQ(attributes.getAdjustedPalette(palette), 1);  // type omitted: bitmap
    EXPECT_EQ(palette.count, 4);
    EXPECT_EQ(palette.entries[0], 0xFFFFFFFFu);
    EXPECT_EQ(palette.entries[1], 0xFF0000FFu);
    EXPECT_EQ(palette.entries[2], 0xFF123456u);
    EXPECT_EQ(palette.entries[3], 0xFFFFFFFFu);
    EXPECT_EQ(attributes.clearRemapTable(), 1);
    EXPECT_EQ(attributes.setGamma(2.2f), 1);
    EXPECT_EQ(attributes.clearGamma(), 1);
    EXPECT_EQ(attributes.setWrapMode(4, 0xFF00FF00), 1);
}

TEST_F(GraphicsText, ReleasingImageAttributesAsksGdiPlusEvenWhenNoneAreHeld) {
    {
        // Releasing a wrapper that holds nothing still reaches GDI+, which refuses with
        // InvalidParameter. Releasing a created one succeeds with status 0.
        ImageAttributes never;
    }
    EXPECT_EQ(lastStatus, kInvalidParameter);
    {
        ImageAttributes held;
        ASSERT_EQ(held.create(), 1);
    }
    EXPECT_EQ(lastStatus, 0);
}

// ---- not observable under Wine: GDI+ there answers NotImplemented (see the list at the top)

TEST_F(GraphicsText, DISABLED_LineGradientRotationUnderWineLeavesTheTransformUnchanged) {
    for (int order : {0, 1}) {
        LinearGradientBrush line;
        ASSERT_EQ(line.create(PointF(0, 0), PointF(10, 0), 0xFF000000, 0xFFFFFFFF), 1);
        EXPECT_EQ(line.resetTransform(), 1);
        // If the rotation took effect, (20,10) turned by 90 degrees about (10,10) would land on
        // (10,20).
        EXPECT_EQ(line.rotateTransformAt(90, PointF(10, 10), order), 1);
        PointF p = movedPoint(line);
        EXPECT_NEAR(p.X, 10.0f, 1e-3) << order;
        EXPECT_NEAR(p.Y, 20.0f, 1e-3) << order;
    }
}

TEST_F(GraphicsText, DISABLED_ImageAttributeThresholdIdentityAndChannelUnderWineAreNotImplemented) {
    ImageAttributes attributes;
    ASSERT_EQ(attributes.create(), 1);
    // Each setting is expected to succeed and return 1 on a created attributes object.
    EXPECT_EQ(attributes.setThreshold(0.5f), 1);
    EXPECT_EQ(attributes.clearThreshold(), 1);
    EXPECT_EQ(attributes.setToIdentity(1), 1);
    EXPECT_EQ(attributes.setOutputChannel(0), 1);
}

TEST_F(GraphicsText, DISABLED_PathGradientGetPathUnderWineIsNotImplemented) {
    PathGradientBrush brush;
    ASSERT_EQ(brush.create(std::vector<PointF>{PointF(0, 0), PointF(9, 0), PointF(0, 9)}), 1);
    GraphicsPath path;
    ASSERT_EQ(path.create(), 1);
    // Expects getPath to copy the brush's outline into an already created path and return 1.
    EXPECT_EQ(brush.getPath(path), 1);
}
