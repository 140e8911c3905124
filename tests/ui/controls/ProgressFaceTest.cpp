// The progress bar's fill arithmetic as tables, and its face drawn into a real GDI+ bitmap.
#include <gtest/gtest.h>

#include "tests/ui/controls/FaceTestSupport.h"
#include "ui/controls/ProgressFace.h"

using namespace facetest;

TEST(ProgressFill, RoundsHalvesAwayFromZeroAndIsNeverClamped) {
    struct Case {
        int position, maximum, width, fill;
    } cases[] = {
        {1, 200, 100, 1},   {3, 200, 100, 2},   {-3, 200, 100, -2}, {150, 100, 100, 150},
        {50, 100, 540, 270}, {100, 100, 540, 540}, {33, 100, 540, 178},
        {5, 0, 100, 0},      {5, 100, 0, 0},  // nothing to measure against: no fill, no division
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressFillWidth(c.position, c.maximum, c.width), c.fill)
            << c.position << '/' << c.maximum << " on " << c.width;
        EXPECT_EQ(shimmerFillWidth(c.position, c.maximum, c.width), c.fill)
            << c.position << '/' << c.maximum << " on " << c.width;
    }
}

TEST(ProgressFill, PercentTextIsTheNearestWholePercent) {
    struct Case {
        int position, maximum;
        const char* text;
    } cases[] = {{50, 100, "50%"}, {1, 200, "1%"}, {150, 100, "150%"}, {0, 100, "0%"}, {7, 0, "0%"}, {1, 3, "33%"}};
    for (const Case& c : cases) EXPECT_EQ(progressPercentText(c.position, c.maximum), c.text);
}

// The main window's bar: 540 x 16, black track at alpha 50, default fill colour.
TEST(RenderProgressFace, HalfwayBarFillsExactlyHalfTheWidth) {
    Canvas canvas(540, 16);
    ProgressFace f;
    f.width = 540;
    f.height = 16;
    f.position = 50;
    f.backColor = 0;
    renderProgressFace(canvas.graphics, f);
    // The fill is far more opaque than the track, and tinted toward its blue-green.
    const auto isFill = [](kx::ArgbColor p) { return alphaOf(p) > 180 && blueOf(p) > redOf(p); };
    for (int y = 4; y < 12; ++y) {
        EXPECT_TRUE(isFill(canvas.at(10, y))) << std::hex << canvas.at(10, y);
        EXPECT_TRUE(isFill(canvas.at(269, y))) << std::hex << canvas.at(269, y);
        EXPECT_FALSE(isFill(canvas.at(270, y))) << std::hex << canvas.at(270, y);
        EXPECT_GT(alphaOf(canvas.at(400, y)), 0) << "the track";
        EXPECT_LT(alphaOf(canvas.at(400, y)), 120) << "the track";
    }
    EXPECT_EQ(alphaOf(canvas.at(539, 0)), 0) << "the rounded corner is cut";
}

TEST(RenderProgressFace, PercentTextOnlyWhenAskedAndShapesDrawTheirTrack) {
    const auto textInk = [](int showText) {
        Canvas canvas(200, 20);
        ProgressFace f;
        f.width = 200;
        f.height = 20;
        f.position = 0;
        f.showText = showText;
        f.barShape = BAR_PLAIN;
        renderProgressFace(canvas.graphics, f);
        return canvas.count([](kx::ArgbColor p) { return alphaOf(p) > 150 && redOf(p) < 60; });
    };
    EXPECT_GT(textInk(1), textInk(0));

    // A plain bar draws no track; the rounded and capsule bars do.
    for (int shape : {BAR_ROUNDED, BAR_PLAIN, BAR_CAPSULE}) {
        Canvas canvas(200, 20);
        ProgressFace f;
        f.width = 200;
        f.height = 20;
        f.barShape = shape;
        renderProgressFace(canvas.graphics, f);
        EXPECT_EQ(alphaOf(canvas.at(100, 10)) > 0, shape != BAR_PLAIN) << shape;
    }
}
