/*
 * Checks nine-patch skins from marker scanning through to drawn pixels. Test pictures put kMarker
 * on row 1 to mark column dividers and on column 1 to mark row dividers. Every other pixel encodes
 * its own coordinates, so each drawn pixel shows which source pixel produced it. scanMarkers
 * yields a Dividers pair, and nineSlices turns two pairs into nine source rectangles. decode and
 * load apply both steps to a picture, and setTarget followed by a drawState call paints one state
 * into a Graphics built on a blank Canvas.
 */
#include <gtest/gtest.h>

#include <set>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/NinePatchSkin.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kx;

namespace {
const ArgbColor kMarker = 0xFFFF00FF;

// Every pixel names its own position, so a drawn pixel tells which source pixel it came from.
ArgbColor positionColor(int x, int y) { return 0xFF000000u | static_cast<ArgbColor>(x << 16 | y << 8 | 0x40); }

ByteBlock skinPicture(int w, int h, std::set<int> columnMarkers, std::set<int> rowMarkers) {
    return kxtest::makePicture(w, h, [&](int x, int y) {
        if (y == 1 && columnMarkers.count(x)) return kMarker;
        if (x == 1 && rowMarkers.count(y)) return kMarker;
        return positionColor(x, y);
    });
}

void expectRect(const RectF& r, float x, float y, float w, float h, const char* what) {
    EXPECT_EQ(r.X, x) << what;
    EXPECT_EQ(r.Y, y) << what;
    EXPECT_EQ(r.Width, w) << what;
    EXPECT_EQ(r.Height, h) << what;
}

// Draws one state of the skin into a fresh transparent canvas of the given size.
struct Canvas {
    Canvas(int w, int h) { EXPECT_EQ(bitmap.createBlank(w, h), 1); }
    Bitmap bitmap;
};
// Any state number other than 1, 2 or 3 draws state 4.
void drawInto(Canvas& c, const NinePatchSkin& skin, int state = 1) {
    Graphics g;
    ASSERT_EQ(g.fromImage(c.bitmap), 1);
    switch (state) {
    case 1: skin.drawState1(g); break;
    case 2: skin.drawState2(g); break;
    case 3: skin.drawState3(g); break;
    default: skin.drawState4(g); break;
    }
}
}  // namespace

// The low divider is the first marker met scanning down from the middle, and the high one is the
// first met scanning up; so size 30 with markers 10, 14 and 20 gives 14 and 20. A lone marker on
// either side fills both dividers, and no marker gives the size for both. Only positions strictly
// inside 0..size are ever asked about, so a marker at 0 is never seen.
TEST(NinePatchMarkers, ScanOutwardFromTheMiddle) {
    struct Row {
        int size;
        std::set<int> markers;
        int low, high;
    } rows[] = {
        {30, {10, 20}, 10, 20}, {13, {5, 7}, 5, 7},     {20, {4}, 4, 4},       {20, {15}, 15, 15},
        {20, {}, 20, 20},       {20, {0}, 20, 20},      {10, {9}, 9, 9},       {30, {10, 14, 20}, 14, 20},
        {30, {2, 5, 27}, 5, 27}, {1, {}, 1, 1},         {0, {}, 0, 0},         {11, {5, 6}, 5, 6},
    };
    for (const Row& r : rows) {
        Dividers d = scanMarkers(r.size, [&](int p) {
            EXPECT_TRUE(p > 0 && p < r.size) << "asked outside: " << p;
            return r.markers.count(p) > 0;
        });
        EXPECT_EQ(d.low, r.low) << "size " << r.size;
        EXPECT_EQ(d.high, r.high) << "size " << r.size;
    }
}

TEST(NinePatchMarkers, SliceTablesOfTheKnownShapes) {
    // Slices run top-left, bottom-left, top-right, bottom-right, left, top, right, bottom, centre.
    // Corners end one pixel before the low marker and the far side starts one after the high one.
    // Markers 10 and 20 therefore give 9-pixel corners and a middle of 11..19, and columns 9, 10
    // and 20 are unused.
    NineSlices s = nineSlices(30, 30, {10, 20}, {10, 20});
    expectRect(s[0], 0, 0, 9, 9, "top-left");
    expectRect(s[1], 0, 21, 9, 9, "bottom-left");
    expectRect(s[2], 21, 0, 9, 9, "top-right");
    expectRect(s[3], 21, 21, 9, 9, "bottom-right");
    expectRect(s[4], 0, 11, 9, 9, "left");
    expectRect(s[5], 11, 0, 9, 9, "top");
    expectRect(s[6], 21, 11, 9, 9, "right");
    expectRect(s[7], 11, 21, 9, 9, "bottom");
    expectRect(s[8], 11, 11, 9, 9, "centre");

    // Row dividers equal to the height leave a single band, so only the three top slices are
    // filled.
    s = nineSlices(13, 24, {5, 7}, {24, 24});  // the message dialog's button frames
    expectRect(s[0], 0, 0, 4, 24, "top-left");
    expectRect(s[5], 6, 0, 1, 24, "top");
    expectRect(s[2], 8, 0, 5, 24, "top-right");
    for (int k : {1, 3, 4, 6, 7, 8}) expectRect(s[k], 0, 0, 0, 0, "absent");

    s = nineSlices(20, 10, {6, 6}, {10, 10});  // one column marker
    expectRect(s[0], 0, 0, 5, 10, "top-left");
    expectRect(s[2], 7, 0, 13, 10, "top-right");
    expectRect(s[5], 0, 0, 0, 0, "no top edge");
    expectRect(s[8], 0, 0, 0, 0, "no centre");

    s = nineSlices(12, 30, {12, 12}, {10, 20});  // rows only
    expectRect(s[0], 0, 0, 12, 9, "top-left");
    expectRect(s[1], 0, 21, 12, 9, "bottom-left");
    expectRect(s[4], 0, 11, 12, 9, "left");
    expectRect(s[2], 0, 0, 0, 0, "no top-right");
    expectRect(s[6], 0, 0, 0, 0, "no right edge");
    EXPECT_EQ(s[3].Width, -1.0f);  // written, never drawn
}

TEST(NinePatchSkinTest, DecodeReadsTheMarkersOfAPicture) {
    NinePatchSkin skin;
    NinePatchState st;
    // The result packs the height into the high 16 bits and the width into the low 16.
    EXPECT_EQ(skin.decode(skinPicture(30, 30, {10, 20}, {10, 20}), st), 30 << 16 | 30);
    EXPECT_EQ(st.wholeImage, 0);
    expectRect(st.slices[8], 11, 11, 9, 9, "centre");
    expectRect(st.slices[3], 21, 21, 9, 9, "bottom-right");

    EXPECT_EQ(skin.decode(skinPicture(13, 24, {0}, {0}), st), 24 << 16 | 13);  // column 0 is never a marker
    EXPECT_EQ(st.wholeImage, 1);
}

TEST(NinePatchSkinTest, ButtonFrameStretchesTo80Pixels) {
    NinePatchSkin skin;
    ASSERT_EQ(skin.load(skinPicture(13, 24, {5, 7}, {})), 1);
    skin.setTarget(0, 0, 80, 24);
    Canvas c(80, 24);
    drawInto(c, skin);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) {
            // Source corner 0..3 stays at the left, corner 8..12 lands at 75..79, and the single
            // top column 6 stretches over 4..74.
            int sx = x < 4 ? x : x >= 75 ? 8 + (x - 75) : 6;  // column 4 of the picture is never drawn
            ASSERT_EQ(c.bitmap.getPixel(x, y), positionColor(sx, y)) << x << "," << y;
        }
}

TEST(NinePatchSkinTest, NineSlicesTileEdgesAndCentre) {
    NinePatchSkin skin;
    ASSERT_EQ(skin.load(skinPicture(30, 30, {10, 20}, {10, 20})), 1);
    skin.setTarget(2, 1, 50, 40);
    Canvas c(54, 42);
    drawInto(c, skin);
    // Between the nine-pixel corners the nine-pixel middle repeats, so target offset 20 of 50
    // reads source 11 + 11 % 9 = 13.
    auto source = [](int t, int size) { return t < 9 ? t : t >= size - 9 ? 21 + t - (size - 9) : 11 + (t - 9) % 9; };
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 54; ++x) {
            bool inside = x >= 2 && x < 52 && y >= 1 && y < 41;
            ArgbColor want = inside ? positionColor(source(x - 2, 50), source(y - 1, 40)) : 0;
            ASSERT_EQ(c.bitmap.getPixel(x, y), want) << x << "," << y;
        }
}

TEST(NinePatchSkinTest, PictureWithoutMarkersIsDrawnAtItsOwnSize) {
    NinePatchSkin skin;
    ASSERT_EQ(skin.load(skinPicture(6, 5, {}, {})), 1);
    EXPECT_EQ(skin.state(1).wholeImage, 1);
    // Without markers the target size is ignored: the 6 by 5 picture is drawn once at the target's
    // corner.
    skin.setTarget(3, 2, 40, 30);
    Canvas c(20, 20);
    drawInto(c, skin);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
            ASSERT_EQ(c.bitmap.getPixel(x, y), inside ? positionColor(x - 3, y - 2) : 0u) << x << "," << y;
        }
}

TEST(NinePatchSkinTest, StatesLoadAndCopy) {
    NinePatchSkin skin;
    EXPECT_EQ(skin.isLoaded(), 0);
    EXPECT_EQ(skin.load({}), 0);
    EXPECT_EQ(skin.load(ByteBlock{1, 2, 3}), 0);
    EXPECT_EQ(skin.isLoaded(), 0);

    ByteBlock normal = skinPicture(13, 24, {5, 7}, {});
    ASSERT_EQ(skin.load(normal), 1);
    EXPECT_EQ(skin.isLoaded(), 1);
    // Loading one picture gives radius 10 and shadow 3, and copies its bytes and slices into
    // states 2 to 4.
    EXPECT_EQ(skin.cornerRadius(), 10);
    EXPECT_EQ(skin.shadowWidth(), 3);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_EQ(skin.state(n).bytes, normal) << n;
        expectRect(skin.state(n).slices[5], 6, 0, 1, 24, "copied top edge");
    }
    EXPECT_EQ(skin.stateSize4().width, 13);
    EXPECT_EQ(skin.stateSize4().height, 24);

    ByteBlock hover = skinPicture(30, 30, {10, 20}, {10, 20});
    // nullopt means a copy of the normal state, while an empty ByteBlock means a state with no
    // picture and size 0. The last two arguments set the radius and the shadow.
    ASSERT_EQ(skin.load(normal, hover, std::nullopt, ByteBlock{}, 4, 7), 1);
    EXPECT_EQ(skin.cornerRadius(), 4);
    EXPECT_EQ(skin.shadowWidth(), 7);
    EXPECT_EQ(skin.stateSize2().width, 30);
    EXPECT_EQ(skin.stateSize3().width, 13);  // not given: a copy of the normal state
    EXPECT_EQ(skin.stateSize4().width, 0);   // given but not a picture

    NinePatchSkin copy = skin.copy();
    skin.clear();
    EXPECT_EQ(skin.isLoaded(), 0);
    EXPECT_EQ(skin.cornerRadius(), 0);
    EXPECT_EQ(skin.shadowWidth(), 0);
    EXPECT_TRUE(skin.state(1).bytes.empty());
    EXPECT_EQ(copy.isLoaded(), 1);
    EXPECT_EQ(copy.state(2).bytes, hover);

    // The hover state draws its own picture.
    copy.setTarget(0, 0, 30, 30);
    Canvas c(30, 30);
    drawInto(c, copy, 2);
    // Even at its own size a sliced state is not a plain copy: target 15 reads centre source 11 +
    // 6 = 17.
    EXPECT_EQ(c.bitmap.getPixel(15, 15), positionColor(17, 17));
    EXPECT_EQ(c.bitmap.getPixel(9, 9), positionColor(11, 11));
}

TEST(NinePatchSkinTest, UnloadedSkinDrawsNothing) {
    NinePatchSkin skin;
    skin.setTarget(0, 0, 10, 10);
    Canvas c(10, 10);
    drawInto(c, skin);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(c.bitmap.getPixel(x, y), 0u);
}
