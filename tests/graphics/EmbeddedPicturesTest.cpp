// The embedded pictures, read back through the program's own decoders: each has the kind
// and size its role needs, the strips cut into the frames the library expects, and the
// pixels that code relies on hold the values it relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/ImageStrip.h"
#include "graphics/NinePatchSkin.h"
#include "payload/PayloadTable.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kx;

namespace {

const char* nameOf(PayloadId id) { return payloadEntry(id).resourceName; }

// A decoded picture; the test fails at once when it does not decode.
struct Decoded {
    explicit Decoded(const ByteBlock& bytes) {
        kxtest::startGdiplus();
        EXPECT_EQ(bitmap.loadFromBytes(bytes), 1);
    }
    explicit Decoded(PayloadId id) : Decoded(payloadBytes(id)) {}
    ArgbColor at(int x, int y) const { return bitmap.getPixel(x, y); }
    Bitmap bitmap;
};

unsigned alphaOf(ArgbColor c) { return c >> 24; }
unsigned redOf(ArgbColor c) { return (c >> 16) & 0xFF; }
unsigned greenOf(ArgbColor c) { return (c >> 8) & 0xFF; }
unsigned blueOf(ArgbColor c) { return c & 0xFF; }
unsigned distance(ArgbColor a, ArgbColor b) {
    return std::abs(int(redOf(a)) - int(redOf(b))) + std::abs(int(greenOf(a)) - int(greenOf(b))) +
           std::abs(int(blueOf(a)) - int(blueOf(b)));
}

ImageStrip loadedStrip(PayloadId id, std::uint32_t separator) {
    kxtest::startGdiplus();
    ImageStrip strip;
    strip.load(payloadBytes(id), separator);
    return strip;
}

constexpr std::uint32_t kPurple = 0x7F007F;
constexpr std::uint32_t kMagenta = 0xFF00FF;

}  // namespace

TEST(EmbeddedPictures, EachDecodesAsItsKindAndSize) {
    enum Kind { png, jpeg };
    struct Case {
        PayloadId id;
        Kind kind;
        unsigned width, height;
    };
    const Case cases[] = {
        {PayloadId::checkBoxGlyphs, png, 131, 16},       {PayloadId::auxGlyphs, png, 74, 14},
        {PayloadId::checkMark, png, 13, 12},             {PayloadId::captionStrip0, png, 925, 20},
        {PayloadId::captionStrip1, png, 554, 20},        {PayloadId::firstPagePicture, jpeg, 588, 438},
        {PayloadId::installingPicture, jpeg, 590, 280},  {PayloadId::stage50Picture, jpeg, 590, 280},
        {PayloadId::stage70Picture, jpeg, 590, 280},     {PayloadId::finishPagePicture, jpeg, 588, 438},
        {PayloadId::installButtonNormal, jpeg, 253, 62}, {PayloadId::installButtonHover, jpeg, 253, 62},
        {PayloadId::installButtonPressed, jpeg, 253, 62}, {PayloadId::installButtonDisabled, jpeg, 253, 62},
        {PayloadId::officialSiteIcon, png, 32, 32},      {PayloadId::joinGroupIcon, png, 24, 24},
        {PayloadId::siteButtonPicture, jpeg, 253, 62},   {PayloadId::siteButtonHover, jpeg, 240, 54},
        {PayloadId::finishButtonPicture, jpeg, 253, 62}, {PayloadId::finishButtonPressed, jpeg, 253, 62},
        {PayloadId::dialogButtonStrip, png, 41, 24},     {PayloadId::dialogIconStrip, png, 191, 57},
        {PayloadId::shimmerStyle1, png, 90, 24},         {PayloadId::shimmerStyle2, png, 161, 28},
        {PayloadId::shimmerStyle3, png, 126, 23},        {PayloadId::tvStreakPicture, png, 481, 7},
    };
    int pictures = 0;
    for (int i = 0; i < static_cast<int>(PayloadId::count); ++i)
        pictures += payloadEntry(static_cast<PayloadId>(i)).kind == PayloadKind::picture;
    EXPECT_EQ(static_cast<size_t>(pictures), sizeof cases / sizeof cases[0]) << "a picture without a row here";

    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.id));
        EXPECT_EQ(payloadEntry(c.id).kind, PayloadKind::picture);
        Decoded d(c.id);
        EXPECT_EQ(d.bitmap.getRawFormat(), c.kind == png ? kImageFormatPng : kImageFormatJpeg);
        EXPECT_EQ(d.bitmap.getWidth(), c.width);
        EXPECT_EQ(d.bitmap.getHeight(), c.height);
        if (c.kind == png) {
            EXPECT_EQ(d.bitmap.getPixelFormat(), kPixelFormat32bppArgb);
        }
    }
}

TEST(EmbeddedPictures, StripsCutIntoTheirFrames) {
    struct Case {
        PayloadId id;
        std::uint32_t separator;
        int width, height;
        std::vector<std::pair<int, int>> runs;  // {frame count, frame width}
    };
    const Case cases[] = {
        {PayloadId::checkBoxGlyphs, kMagenta, 131, 16, {{6, 21}}},
        {PayloadId::auxGlyphs, kPurple, 74, 14, {{5, 14}}},
        {PayloadId::captionStrip0, kPurple, 925, 20, {{26, 28}, {4, 42}}},
        {PayloadId::captionStrip1, kMagenta, 554, 20, {{3, 39}, {15, 28}}},
        {PayloadId::dialogButtonStrip, kPurple, 41, 24, {{3, 13}}},
        {PayloadId::dialogIconStrip, kMagenta, 191, 57, {{4, 47}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.id));
        ImageStrip strip = loadedStrip(c.id, c.separator);
        int expected = 0;
        for (auto& r : c.runs) expected += r.first;
        ASSERT_EQ(strip.frameCount(), expected);
        EXPECT_EQ(strip.width(), c.width);
        EXPECT_EQ(strip.height(), c.height);
        int n = 1;
        for (auto& r : c.runs)
            for (int i = 0; i < r.first; ++i, ++n) {
                EXPECT_EQ(strip.frameWidth(n), r.second) << "frame " << n;
                EXPECT_EQ(strip.frameHeight(n), c.height) << "frame " << n;
            }
    }
}

// Each dialog button face stretches across as a 4-pixel left cap, a 1-pixel tile and a
// 5-pixel right cap, and down as 10-pixel top and bottom caps round a 1-pixel tile.
TEST(EmbeddedPictures, DialogButtonFacesAreSkinsWithNineSlices) {
    ImageStrip strip = loadedStrip(PayloadId::dialogButtonStrip, kPurple);
    ASSERT_EQ(strip.frameCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        NinePatchSkin skin;
        ASSERT_EQ(skin.load(strip.frameBytes(n)), 1);
        const NinePatchState& s = skin.state(1);
        EXPECT_EQ(s.wholeImage, 0);
        const RectF expected[9] = {
            {0, 0, 4, 10}, {0, 14, 4, 10}, {8, 0, 5, 10}, {8, 14, 5, 10},  // corners
            {0, 12, 4, 1}, {6, 0, 1, 10},  {8, 12, 5, 1}, {6, 14, 1, 10},  // edges
            {6, 12, 1, 1},                                                 // centre
        };
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(s.slices[k].X, expected[k].X) << "slice " << k;
            EXPECT_EQ(s.slices[k].Y, expected[k].Y) << "slice " << k;
            EXPECT_EQ(s.slices[k].Width, expected[k].Width) << "slice " << k;
            EXPECT_EQ(s.slices[k].Height, expected[k].Height) << "slice " << k;
        }
    }
}

// The dialog's buttons are 80 x 25 and wear the three faces as one skin's normal, hover
// and pressed states: each state covers the button to its last row, which ends in the
// face's own bottom rim.
TEST(EmbeddedPictures, DialogButtonFacesFillTheDialogsButtons) {
    constexpr int kWidth = 80, kHeight = 25;
    ImageStrip strip = loadedStrip(PayloadId::dialogButtonStrip, kPurple);
    ASSERT_EQ(strip.frameCount(), 3);
    NinePatchSkin skin;
    ASSERT_EQ(skin.load(strip.frameBytes(1), strip.frameBytes(2), strip.frameBytes(3)), 1);
    skin.setTarget(0, 0, kWidth, kHeight);
    void (NinePatchSkin::*const drawState[])(Graphics&) const = {&NinePatchSkin::drawState1, &NinePatchSkin::drawState2,
                                                                 &NinePatchSkin::drawState3};
    for (int state = 1; state <= 3; ++state) {
        SCOPED_TRACE(state);
        Decoded face(strip.frameBytes(state));
        Bitmap button;
        ASSERT_EQ(button.createBlank(kWidth, kHeight), 1);
        {
            Graphics g;
            ASSERT_EQ(g.fromImage(button), 1);
            (skin.*drawState[state - 1])(g);
        }
        // Between the caps' rounded corners every pixel is the opaque face.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 4; x < kWidth - 5; ++x) ASSERT_EQ(alphaOf(button.getPixel(x, y)), 255u) << x << ',' << y;
        for (int x = 4; x < kWidth - 5; ++x) {
            EXPECT_EQ(button.getPixel(x, 0), face.at(6, 0)) << x;
            EXPECT_EQ(button.getPixel(x, kHeight - 1), face.at(6, 23)) << x;
        }
    }
}

// The check box paints its boxes from these frames; the painters rely on the exact values.
TEST(EmbeddedPictures, GlyphBoxFramesHaveTheirBorderAndFill) {
    ImageStrip strip = loadedStrip(PayloadId::checkBoxGlyphs, kMagenta);
    struct Row {
        int frame;
        ArgbColor border, fill;
    } rows[] = {
        {2, 0xFF83929D, 0xFFE6EAED},
        {5, 0xBF909090, 0xBFE9E9E9},
        {6, 0xFF83929D, 0xFFD0D8DD},
    };
    for (const Row& r : rows) {
        Decoded d(strip.frameBytes(r.frame));
        EXPECT_EQ(d.at(2, 2), r.border) << "frame " << r.frame;
        EXPECT_EQ(d.at(15, 15), r.border) << "frame " << r.frame;
        EXPECT_EQ(d.at(8, 8), r.fill) << "frame " << r.frame;
    }
}

// The tint keeps exactly white pixels and gives every other pixel alpha 255 - grey,
// whatever its own alpha: a dark transparent pixel would tint into an opaque dark one.
TEST(EmbeddedPictures, TickIsOpaqueGreenOnWhiteTransparency) {
    Decoded d(PayloadId::checkMark);
    int green = 0, white = 0, total = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 13; ++x, ++total) {
            ArgbColor c = d.at(x, y);
            if (alphaOf(c) == 0) {
                unsigned grey = (redOf(c) + greenOf(c) + blueOf(c)) / 3;
                EXPECT_GE(grey, 160u) << x << ',' << y;
                white += (c & 0xFFFFFF) == 0xFFFFFF;
            } else {
                EXPECT_EQ(c, 0xFF5D9702u) << x << ',' << y;
                ++green;
            }
        }
    EXPECT_GT(green, 12);
    EXPECT_GT(white, total / 2);
}

TEST(EmbeddedPictures, StreakAndShimmerRows) {
    Decoded streak(PayloadId::tvStreakPicture);
    for (int x = 0; x < 481; ++x) {
        EXPECT_EQ(alphaOf(streak.at(x, 0)), 0u) << x;
        EXPECT_EQ(alphaOf(streak.at(x, 6)), 0u) << x;
        // Opaque white over 107..364 exactly: the streak fades from both ends on.
        if (x >= 107 && x <= 364)
            EXPECT_EQ(streak.at(x, 2), 0xFFFFFFFFu) << x;
        else
            EXPECT_LT(alphaOf(streak.at(x, 2)), 255u) << x;
    }

    Decoded shimmer1(PayloadId::shimmerStyle1);
    for (int x = 0; x < 90; ++x) EXPECT_EQ(alphaOf(shimmer1.at(x, 23)), 0u) << x;
    EXPECT_GT(alphaOf(shimmer1.at(45, 21)), 200u);

    Decoded shimmer3(PayloadId::shimmerStyle3);
    ArgbColor brightest = 0;
    for (int x = 0; x < 126; ++x)
        if (alphaOf(shimmer3.at(x, 5)) > alphaOf(brightest)) brightest = shimmer3.at(x, 5);
    EXPECT_EQ(brightest, 0xF400DEFFu);
}

// The five backgrounds tell the pages apart at one client point, and the stage pictures
// meet the window's white background at their lower edge.
TEST(EmbeddedPictures, PagesDifferAndStagesEndWhite) {
    const PayloadId pages[] = {PayloadId::firstPagePicture, PayloadId::installingPicture, PayloadId::stage50Picture,
                               PayloadId::stage70Picture, PayloadId::finishPagePicture};
    std::vector<ArgbColor> probe;
    for (PayloadId id : pages) probe.push_back(Decoded(id).at(300, 150));
    for (size_t i = 0; i < probe.size(); ++i)
        for (size_t j = i + 1; j < probe.size(); ++j)
            EXPECT_GE(distance(probe[i], probe[j]), 24u) << nameOf(pages[i]) << " / " << nameOf(pages[j]);

    for (PayloadId id : {PayloadId::installingPicture, PayloadId::stage50Picture, PayloadId::stage70Picture}) {
        Decoded d(id);
        for (int x = 0; x < 590; ++x) EXPECT_LE(distance(d.at(x, 279), 0xFFFFFFFF), 12u) << nameOf(id) << ' ' << x;
    }
}
