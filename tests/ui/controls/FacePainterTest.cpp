// The shared face painter drawn into real GDI+ bitmaps under Wine: clip, picture sizes and
// states, icon placement, caption colours. Pictures are drawn by the tests in one colour each.
#include <gtest/gtest.h>

#include "graphics/StringFormat.h"
#include "tests/ui/controls/FaceTestSupport.h"
#include "ui/controls/FacePainter.h"

using namespace facetest;

namespace {

constexpr kx::ArgbColor kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// Any pixel with nonzero alpha counts as drawn, whatever its colour.
bool anyInk(kx::ArgbColor c) { return alphaOf(c) > 0; }

// A picture-style face with only the normal picture; the hover, pressed and disabled pictures stay
// empty.
SkinnedFace pictureFace(int w, int h, ByteBlock normal) {
    SkinnedFace f;
    f.width = w;
    f.height = h;
    f.faceStyle = FACE_PICTURE;
    f.normalPicture = std::move(normal);
    return f;
}

}  // namespace

TEST(PaintSkinnedFace, OmittedClipIsWrittenBackAndResetGivenClipConfines) {
    Canvas canvas(40, 40);
    SkinnedFace f = pictureFace(30, 30, solidPicture(30, 30, kRed));
    f.x = 4;
    f.y = 5;
    // With x 4, y 5 and size 30, the clip written back is (4, 5)–(35, 36), one pixel past x +
    // width and y + height on the far edges. Afterwards the Graphics clip is reset to an unbounded
    // one.
    paintSkinnedFace(canvas.graphics, f);
    ASSERT_TRUE(f.clipRect.has_value());
    EXPECT_EQ(f.clipRect->left, 4);
    EXPECT_EQ(f.clipRect->top, 5);
    EXPECT_EQ(f.clipRect->right, 35);
    EXPECT_EQ(f.clipRect->bottom, 36);
    EXPECT_EQ(canvas.graphics.isClipEmpty(), 0);
    EXPECT_GT(canvas.graphics.getClipBounds().Width, 1e6f) << "the clip is reset after drawing";

    Canvas clipped(40, 40);
    SkinnedFace g = pictureFace(30, 30, solidPicture(30, 30, kRed));
    g.clipRect = RECT{0, 0, 10, 12};
    // The face sits at (0, 0), so the given clip alone cuts the 30×30 red down to 10×12.
    paintSkinnedFace(clipped.graphics, g);
    const RECT ink = clipped.bounds(anyInk);
    EXPECT_EQ(ink.right, 10);
    EXPECT_EQ(ink.bottom, 12);
}

TEST(PaintSkinnedFace, KeepClipNeitherSetsNorResetsTheCallersClip) {
    Canvas canvas(40, 40);
    canvas.graphics.setClipRect(0, 0, 6, 7);
    SkinnedFace f = pictureFace(30, 30, solidPicture(30, 30, kRed));
    // With keepClip set, the face neither writes a clip back nor replaces the 6×7 clip already on
    // the Graphics, and the ink stays inside that clip.
    f.keepClip = 1;
    paintSkinnedFace(canvas.graphics, f);
    EXPECT_FALSE(f.clipRect.has_value());
    const kx::RectF clip = canvas.graphics.getClipBounds();
    EXPECT_EQ(clip.Width, 6.0f);
    EXPECT_EQ(clip.Height, 7.0f);
    const RECT ink = canvas.bounds(anyInk);
    EXPECT_EQ(ink.right, 6);
    EXPECT_EQ(ink.bottom, 7);
}

TEST(PaintSkinnedFace, PictureIsShrunkToTheFaceAtItsTopLeftNeverEnlarged) {
    struct Case {
        int pw, ph, w, h;
        RECT expected;  // ink bounds on a face at (2, 3)
    } cases[] = {
        {300, 80, 250, 62, {2, 3, 252, 65}},  // each side cut alone
        {40, 40, 250, 30, {2, 3, 32, 33}},    // a square stays square
        {20, 10, 250, 62, {2, 3, 22, 13}},    // smaller: own size, not centred
    };
    // Worked sizes: 300×80 on a 250×62 face fills exactly 250×62. 40×40 on 250×30 comes out 30×30,
    // not 40×30. 20×10 keeps 20×10 at (2, 3) instead of being centred or enlarged.
    for (const Case& c : cases) {
        Canvas canvas(320, 100);
        SkinnedFace f = pictureFace(c.w, c.h, solidPicture(c.pw, c.ph, kRed));
        f.x = 2;
        f.y = 3;
        paintSkinnedFace(canvas.graphics, f);
        const RECT ink = canvas.bounds([](kx::ArgbColor p) { return closeTo(p, kRed); });
        EXPECT_EQ(ink.left, c.expected.left) << c.pw << 'x' << c.ph;
        EXPECT_EQ(ink.top, c.expected.top) << c.pw << 'x' << c.ph;
        EXPECT_EQ(ink.right, c.expected.right) << c.pw << 'x' << c.ph;
        EXPECT_EQ(ink.bottom, c.expected.bottom) << c.pw << 'x' << c.ph;
    }
}

TEST(PaintSkinnedFace, PictureStateDisabledBeforePressedBeforeHover) {
    struct Case {
        int hover, pressed, disabled, highlighted, pushed;
        kx::ArgbColor expected;
    } cases[] = {
        {0, 0, 0, 0, 0, kRed},   {1, 0, 0, 0, 0, kGreen}, {1, 1, 0, 0, 0, kBlue},
        {1, 1, 1, 0, 0, kYellow}, {0, 0, 0, 1, 0, kGreen}, {0, 0, 0, 1, 1, kBlue},
        {0, 0, 1, 1, 1, kYellow},
    };
    // The table shows the order: disabled (yellow) beats pressed (blue), which beats hover
    // (green). Highlighted alone acts like hover, and highlighted with pushed acts like pressed.
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        SkinnedFace f = pictureFace(10, 10, solidPicture(10, 10, kRed));
        f.hoverPicture = solidPicture(10, 10, kGreen);
        f.pressedPicture = solidPicture(10, 10, kBlue);
        f.disabledPicture = solidPicture(10, 10, kYellow);
        f.hover = c.hover;
        f.pressed = c.pressed;
        f.disabled = c.disabled;
        f.highlighted = c.highlighted;
        f.pushed = c.pushed;
        paintSkinnedFace(canvas.graphics, f);
        EXPECT_TRUE(closeTo(canvas.at(5, 5), c.expected))
            << std::hex << canvas.at(5, 5) << " for " << c.hover << c.pressed << c.disabled << c.highlighted
            << c.pushed;
    }
}

TEST(PaintSkinnedFace, IconPlacement) {
    struct Case {
        const char* what;
        Text caption;
        int icon, w, h, iconAbove;
        RECT expected;  // bounds of the icon's red pixels; all 0: no icon drawn
    } cases[] = {
        // Alone: a square icon too tall becomes trunc(h - 4), drawn one larger and centred.
        {"alone", "", 48, 100, 30, 0, {37, 2, 64, 29}},
        // A caption that does not fit beside the icon: the icon starts at x + 3.
        {"beside, crowded", "一段放不下的很长的标题文字", 16, 60, 25, 0, {3, 4, 19, 20}},
        // Above a caption on a face too low for any icon: no icon rather than a mirrored one.
        {"above, no room", "标题", 48, 80, 20, 1, {0, 0, 0, 0}},
    };
    // In the first case trunc(30 − 4) = 26 and the icon is drawn 27 wide. Centred, that gives x
    // (100 − 27) / 2 = 36.5 → 37 and y (30 − 27) / 2 = 1.5 → 2. In the crowded case y is (25 − 16)
    // / 2 = 4.5 → 4.
    for (const Case& c : cases) {
        Canvas canvas(120, 40);
        SkinnedFace f;
        f.width = c.w;
        f.height = c.h;
        f.caption = c.caption;
        f.icon = solidPicture(c.icon, c.icon, kRed);
        f.iconAbove = c.iconAbove;
        paintSkinnedFace(canvas.graphics, f);
        const RECT ink = canvas.bounds([](kx::ArgbColor p) { return closeTo(p, kRed, 60); });
        EXPECT_EQ(ink.left, c.expected.left) << c.what;
        EXPECT_EQ(ink.top, c.expected.top) << c.what;
        EXPECT_EQ(ink.right, c.expected.right) << c.what;
        EXPECT_EQ(ink.bottom, c.expected.bottom) << c.what;
    }
}

TEST(PaintSkinnedFace, TextFaceCaptionColourFollowsState) {
    const auto isBlue = [](kx::ArgbColor p) { return alphaOf(p) > 100 && blueOf(p) > 150 && redOf(p) < 80; };
    const auto isBlack = [](kx::ArgbColor p) { return alphaOf(p) > 100 && redOf(p) < 60 && blueOf(p) < 60; };
    const auto isGrey = [](kx::ArgbColor p) {
        // Red must be between 90 and 170 and within 20 of blue, so a 0x80 grey caption passes
        // while the black and blue captions cannot.
        return alphaOf(p) > 100 && redOf(p) > 90 && redOf(p) < 170 && std::abs(redOf(p) - blueOf(p)) < 20;
    };
    struct Case {
        int hover, disabled;
        bool blue, black, grey;
    } cases[] = {
        {0, 0, false, true, false},
        {1, 0, true, false, false},
        {0, 1, false, false, true},
        {1, 1, false, false, true},  // disabled wins over hover
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 30);
        SkinnedFace f;
        f.width = 100;
        f.height = 30;
        f.caption = "官方网站";
        // The disabled colour is grey. No hover colour is set, so the blue seen on hover comes
        // from the face's own default, enabled by highlightOnHover.
        f.disabledCaptionColor = 0x808080;
        f.highlightOnHover = 1;
        f.hover = c.hover;
        f.disabled = c.disabled;
        paintSkinnedFace(canvas.graphics, f);
        EXPECT_EQ(canvas.count(isBlue) > 0, c.blue) << c.hover << c.disabled;
        EXPECT_EQ(canvas.count(isBlack) > 0, c.black) << c.hover << c.disabled;
        EXPECT_EQ(canvas.count(isGrey) > 0, c.grey) << c.hover << c.disabled;
    }
}

TEST(PaintSkinnedFace, PlainFaceHoverSkipsTheNormalLookAndPressAddsToIt) {
    // The normal look fills the whole face; the hover look leaves a two-pixel margin.
    const auto paint = [](int hover, int pressed) {
        auto canvas = std::make_unique<Canvas>(60, 25);
        SkinnedFace f;
        f.width = 60;
        f.height = 25;
        f.faceStyle = FACE_PLAIN;
        f.faceColor = 0xFFFFFF;
        f.hover = hover;
        f.pressed = pressed;
        paintSkinnedFace(canvas->graphics, f);
        return canvas;
    };
    // Pixel (1, 12) lies inside the hover look's two-pixel margin, and (30, 12) lies in the middle
    // of the face.
    auto normal = paint(0, 0), hover = paint(1, 0), pressed = paint(0, 1);
    EXPECT_GT(alphaOf(normal->at(1, 12)), 150);
    EXPECT_EQ(alphaOf(hover->at(1, 12)) > 150, false) << "normal look not under the hover look";
    EXPECT_GT(alphaOf(hover->at(30, 12)), 150);
    EXPECT_GT(alphaOf(pressed->at(1, 12)), 150);
    // The pressed face keeps the normal look at the edge but changes the middle, so it is laid
    // over the normal look rather than replacing it.
    EXPECT_NE(pressed->at(30, 12), normal->at(30, 12)) << "the pressed look is drawn over the normal one";
}

TEST(MeasureTextSize, GrowsWithTextAndWrapsInANarrowBox) {
    kx::StringFormat none;
    // Arguments are the text, face, size, style 0, a 200×100 box and an empty string format.
    const TextSize one = measureTextSize("标题", "宋体", 12, 0, 200, 100, none);
    const TextSize two = measureTextSize("标题标题", "宋体", 12, 0, 200, 100, none);
    const TextSize big = measureTextSize("标题", "宋体", 24, 0, 200, 100, none);
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    EXPECT_GT(two.width, one.width);
    EXPECT_EQ(two.height, one.height);
    EXPECT_GT(big.height, one.height);
    // A box only two pixels wider than one copy of the text cannot hold two copies on one line, so
    // the text wraps to more height.
    const TextSize narrow = measureTextSize("标题标题", "宋体", 12, 0, one.width + 2, 100, none);
    EXPECT_GT(narrow.height, one.height) << "a box too narrow wraps the text";
}
