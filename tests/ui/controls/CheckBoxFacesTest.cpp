// The check box's drawn faces, the tick's tint and the capsule outline, drawn into real GDI+
// bitmaps under Wine with the program's own glyph strip and tick picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "payload/PayloadTable.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/FaceTestSupport.h"
#include "ui/controls/CheckBoxFaces.h"
#include "ui/core/GlyphStrips.h"

using namespace facetest;

namespace {

const kx::ArgbColor kTickGreen = 0x5D9702;

bool isTickGreen(kx::ArgbColor p) { return closeTo(p, kTickGreen, 50); }

// The fills of the strip's box frames, 0xAARRGGBB: the normal box is the translucent one,
// and the hover box's fill is within a few steps of its colour.
const kx::ArgbColor kNormalBoxFill = 0xBFE9E9E9, kHoverBoxFill = 0xFFE6EAED, kDisabledBoxFill = 0xFFD0D8DD;

// The frame's pixel drawn on a blank canvas: the alpha exactly, each colour channel within
// the one step that blending at partial alpha may round away.
bool sameFill(kx::ArgbColor c, kx::ArgbColor want) {
    return alphaOf(c) == alphaOf(want) && std::abs(redOf(c) - redOf(want)) <= 1 &&
           std::abs(greenOf(c) - greenOf(want)) <= 1 && std::abs(blueOf(c) - blueOf(want)) <= 1;
}

struct GlyphStrips : ::testing::Test {
    static void SetUpTestSuite() {
        kxtest::startGdiplus();
        loadGlyphStrips();
    }
};

CheckFace glyphFace(int height) {
    CheckFace f;
    f.x = 10;
    f.width = 80;
    f.height = height;
    f.text = "同意";
    return f;
}

}  // namespace

// A face 26 high puts every 16-high frame at a whole row (y + 5); the box sits two pixels in.
TEST_F(GlyphStrips, BoxFrameAndTickFollowTheState) {
    struct Case {
        int hover, checked, pressed, disabled;
        kx::ArgbColor fill;  // inside the box, clear of the tick: the frame's own pixel
        bool tick;
    } cases[] = {
        {0, 0, 0, 0, kNormalBoxFill, false},  // normal box
        {1, 0, 0, 0, kHoverBoxFill, false},   // hover box
        {0, 1, 0, 1, kDisabledBoxFill, true}, // disabled box under the tick
        {1, 1, 0, 1, kDisabledBoxFill, true}, // disabled wins over hover
        {0, 1, 1, 0, kNormalBoxFill, true},   // pressed draws like normal
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 26);
        CheckFace f = glyphFace(26);
        f.hover = c.hover;
        f.checked = c.checked;
        f.pressed = c.pressed;
        f.disabled = c.disabled;
        drawGlyphCheckBox(canvas.graphics, f, 0, 0, 0, 1);
        const kx::ArgbColor inside = canvas.at(10 - 1 + 3, 5 + 3);
        EXPECT_TRUE(sameFill(inside, c.fill))
            << std::hex << inside << " for " << c.hover << c.checked << c.pressed << c.disabled;
        EXPECT_EQ(canvas.count(isTickGreen) > 0, c.tick) << c.hover << c.checked << c.pressed << c.disabled;
        // The box's left border is one pixel right of the face's x (the column starts at x - 1).
        EXPECT_EQ(canvas.bounds([](kx::ArgbColor p) { return alphaOf(p) > 0; }).left, 10 + 1);
    }
}

TEST_F(GlyphStrips, HalfRowPlacementAndCaptionStartOnAFace25High) {
    Canvas canvas(100, 25);
    CheckFace f = glyphFace(25);
    f.text = "同";
    drawGlyphCheckBox(canvas.graphics, f, 0, 0, 0, 1);
    // The box (frame rows 2..15) drawn at y + 4.5: its border starts on row 6 or 7.
    const RECT box = canvas.bounds([](kx::ArgbColor p) { return alphaOf(p) > 60 && redOf(p) > 100; });
    EXPECT_GE(box.top, 6);
    EXPECT_LE(box.top, 7);
    // Caption ink starts just right of x + 18 (the glyph column's width less two).
    const RECT caption = canvas.bounds([](kx::ArgbColor p) { return alphaOf(p) > 60 && redOf(p) < 60; });
    EXPECT_GE(caption.left, 10 + 18);
    EXPECT_LE(caption.left, 10 + 18 + 3);
}

TEST_F(GlyphStrips, AnimationFramesShrinkGrowAndClearTheTick) {
    const auto tickInk = [](int checked, int frame) {
        Canvas canvas(100, 26);
        CheckFace f = glyphFace(26);
        f.checked = checked;
        drawGlyphCheckBox(canvas.graphics, f, 1, frame, 0, 1);
        return canvas.count(isTickGreen);
    };
    const int tick = tickInk(1, 3), large = tickInk(1, 1), small60 = tickInk(1, 4), small50 = tickInk(0, 4);
    EXPECT_GT(tick, 0);
    EXPECT_GT(large, tick);
    EXPECT_LT(small60, tick);
    EXPECT_LT(small50, small60) << "unchecking shrinks the tick further than checking";
    EXPECT_EQ(tickInk(1, 0), 0) << "frame code 0 draws the empty box";
}

TEST_F(GlyphStrips, FocusFrameOnlyWhenFocusedWithTheOption) {
    const auto dotted = [](int focused, int focusFrame) {
        Canvas canvas(100, 26);
        CheckFace f = glyphFace(26);
        drawGlyphCheckBox(canvas.graphics, f, 0, 0, focused, focusFrame);
        // The frame's top edge lies above the caption's ink.
        return canvas.count([](kx::ArgbColor p) { return alphaOf(p) >= 150 && redOf(p) < 40; });
    };
    EXPECT_GT(dotted(1, 1), dotted(0, 1));
    EXPECT_EQ(dotted(1, 0), dotted(0, 1));
}

// A face 26 high: y0 = y + 7, the square at (x + 3, y + 8), the border at (x + 2, y + 7).
TEST(DrawTintedCheckBox, BoxTickAndCaptionGeometry) {
    Canvas canvas(100, 26);
    CheckFace f;
    f.x = 10;
    f.width = 80;
    f.height = 26;
    f.text = "同";
    CheckStatePictures none;
    drawTintedCheckBox(canvas.graphics, f, 0, none);
    // The box: a 12 x 12 border (black at alpha 100) round a white square.
    const RECT box = canvas.bounds([](kx::ArgbColor p) { return alphaOf(p) > 0; }, 0, 25);
    EXPECT_EQ(box.left, 12);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 20);
    EXPECT_EQ(canvas.at(12, 12), 0x64000000u);
    EXPECT_EQ(canvas.at(18, 7), 0x64000000u);
    EXPECT_GT(redOf(canvas.at(16, 12)), 200) << "the square inside is white";
    const auto isTick = [](kx::ArgbColor p) {
        return alphaOf(p) > 100 && greenOf(p) > redOf(p) + 50 && greenOf(p) > blueOf(p) + 30;
    };
    EXPECT_EQ(canvas.count(isTick), 0) << "no tick while unchecked";
    const RECT caption = canvas.bounds([](kx::ArgbColor p) { return alphaOf(p) > 60; }, 25, 100);
    EXPECT_GE(caption.left, 10 + 15);
    EXPECT_LE(caption.left, 10 + 15 + 3);

    Canvas checked(100, 26);
    f.checked = 1;
    drawTintedCheckBox(checked.graphics, f, 0, none);
    EXPECT_GT(checked.count(isTick), 0) << "the tinted tick";
}

TEST(DrawTintedCheckBox, StatePicturesReplaceTheBox) {
    CheckStatePictures p;
    p.checkedNormal = solidPicture(14, 14, 0xFF0000);
    p.checkedHover = solidPicture(14, 14, 0x00FF00);
    p.checkedPressed = solidPicture(14, 14, 0x0000FF);
    p.checkedDisabled = solidPicture(14, 14, 0xFFFF00);
    p.uncheckedNormal = solidPicture(14, 14, 0x00FFFF);
    p.uncheckedHover = solidPicture(14, 14, 0xFF00FF);
    p.uncheckedPressed = solidPicture(14, 14, 0x808000);
    p.uncheckedDisabled = solidPicture(14, 14, 0x008080);
    struct Case {
        int checked, hover, pressed, disabled;
        kx::ArgbColor expected;
    } cases[] = {
        {1, 0, 0, 0, 0xFF0000}, {1, 1, 0, 0, 0x00FF00}, {1, 0, 1, 0, 0x0000FF}, {1, 0, 0, 1, 0xFFFF00},
        {0, 0, 0, 0, 0x00FFFF}, {0, 1, 0, 0, 0xFF00FF}, {0, 0, 1, 0, 0x808000}, {0, 0, 0, 1, 0x008080},
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 26);
        CheckFace f;
        f.width = 80;
        f.height = 26;
        f.checked = c.checked;
        f.hover = c.hover;
        f.pressed = c.pressed;
        f.disabled = c.disabled;
        drawTintedCheckBox(canvas.graphics, f, 1, p);
        EXPECT_TRUE(closeTo(canvas.at(7, 13), c.expected, 4))
            << std::hex << canvas.at(7, 13) << " for " << c.checked << c.hover << c.pressed << c.disabled;
    }
}

// The caption follows the state picture drawn; one that does not decode is 0 wide.
TEST(DrawTintedCheckBox, TheCaptionFollowsTheStatePictureWidth) {
    const std::string junk = "no picture";
    struct Row {
        const char* name;
        ByteBlock picture;
        int glyphWidth;
    };
    const Row rows[] = {
        {"14 wide", solidPicture(14, 14, 0xFF0000), 14},
        {"not a picture", ByteBlock(junk.begin(), junk.end()), 0},
    };
    for (const Row& row : rows) {
        CheckStatePictures p;
        p.uncheckedNormal = row.picture;
        Canvas canvas(100, 26);
        CheckFace f;
        f.x = 10;
        f.width = 80;
        f.height = 26;
        f.text = "同";
        drawTintedCheckBox(canvas.graphics, f, 1, p);
        const int from = f.x + row.glyphWidth;
        const RECT caption = canvas.bounds([](kx::ArgbColor c) { return alphaOf(c) > 60 && !closeTo(c, 0xFF0000); }, from, 100);
        EXPECT_GE(caption.left, from + 2) << row.name;
        EXPECT_LE(caption.left, from + 2 + 3) << row.name;
    }
}

TEST(TintCheckMark, ChannelsScaleByTheTintAndAlphaByBrightnessExceptExactWhite) {
    // Source pixels as 0xAARRGGBB, expected results after a tint with 0xDDCA22 (R 34, G 202, B 221).
    const kx::ArgbColor source[] = {0xFF3B983F, 0x00DEDAD9, 0x4DFFFFFF, 0xFF000000};
    const kx::ArgbColor expected[] = {0xA4077836, 0x241DACBC, 0x4DFFFFFF, 0xFF000000};
    const ByteBlock picture =
        kxtest::makePicture(4, 1, [&](int x, int) { return source[x]; });
    kx::Bitmap tinted;
    ASSERT_EQ(tinted.loadFromBytes(tintCheckMark(picture, kCheckTint)), 1);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tinted.getPixel(x, 0), expected[x]) << x;

    kx::Bitmap own;
    ASSERT_EQ(own.loadFromBytes(tintCheckMark(picture, 0xFFFFFF)), 1);
    EXPECT_EQ(own.getPixel(0, 0), 0xA43B983Fu) << "a white tint keeps the colour, alpha 255 - grey";
}

// The tint skips only exact white: away from the tick the embedded picture must be exactly
// white, or it tints into an opaque square. Edge pixels next to the tick may soften it.
TEST(TintCheckMark, EmbeddedTickStaysClearOffTheTick) {
    kxtest::startGdiplus();
    kx::Bitmap source, tinted;
    ASSERT_EQ(source.loadFromBytes(payloadBytes(PayloadId::checkMark)), 1);
    ASSERT_EQ(tinted.loadFromBytes(makeTintedCheckMark()), 1);
    ASSERT_EQ(tinted.getWidth(), 13u);
    ASSERT_EQ(tinted.getHeight(), 12u);
    const auto nextToTick = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (alphaOf(source.getPixel(x + dx, y + dy)) == 255) return true;
        return false;
    };
    int clear = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 13; ++x)
            if (!nextToTick(x, y)) {
                ++clear;
                EXPECT_EQ(alphaOf(tinted.getPixel(x, y)), 0) << x << ',' << y;
            } else if (alphaOf(source.getPixel(x, y)) == 255) {
                EXPECT_EQ(alphaOf(tinted.getPixel(x, y)), 255 - (93 + 151 + 2) / 3) << x << ',' << y;
            }
    EXPECT_GT(clear, 40);
}

TEST(AddCapsulePath, EndDiameterIsTheTruncatedHeightUnlessGiven) {
    kxtest::startGdiplus();
    struct Case {
        float height;
        std::optional<float> diameter;
        float d;
    } cases[] = {{18.7f, std::nullopt, 18}, {18.7f, 10.0f, 10}, {12.0f, std::nullopt, 12}};
    for (const Case& c : cases) {
        kx::GraphicsPath path;
        path.create();
        addCapsulePath(path, 5, 4, 55, c.height, c.diameter);
        kx::PointList points;
        ASSERT_EQ(path.getPoints(points), 1);
        ASSERT_FALSE(points.empty());
        // The right end starts at the top of its half circle, the left end ends at the top of its own.
        EXPECT_NEAR(points.front().X, 5 + 55 - c.d / 2, 0.01f) << c.height;
        EXPECT_NEAR(points.front().Y, 4, 0.01f);
        EXPECT_NEAR(points.back().X, 5 + c.d / 2, 0.01f) << c.height;
        EXPECT_NEAR(points.back().Y, 4, 0.01f);
    }
}
