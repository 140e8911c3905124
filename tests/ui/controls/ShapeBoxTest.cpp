// The shape box's face on a real layered form: outlines, fills, gradients and bevels read
// back pixel by pixel. Wine draws shapes without smoothing, so edges are exact.
#include <gtest/gtest.h>

#include "graphics/LayeredDrawing.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/ShapeBox.h"

using painttest::premultiplied;
using painttest::surfacePixel;

namespace {

// Every box is placed at (10, 10) on a shown 300 × 220 form. `at` leaves the shape, style and
// colours to each test.
struct ShapeTest : public ::testing::Test {
    painttest::AttachedForm form{300, 220};
    void SetUp() override { form.show(); }
    ShapeBoxCreate at(int w, int h) const {
        ShapeBoxCreate c;
        c.parent = form.window();
        c.x = 10;
        c.y = 10;
        c.width = w;
        c.height = h;
        return c;
    }
};

// Surface pixels here are read as ARGB: shift 24 gives alpha, 16 gives red and 0 gives blue.
int channel(std::uint32_t px, int shift) { return static_cast<int>((px >> shift) & 0xFF); }

TEST_F(ShapeTest, OmittedShapeAndStyleOutlineARoundedRectangleAndZeroOutlinesNothing) {
    ShapeBox defaults;
    ShapeBoxCreate c = at(100, 60);
    // With no width or height given, the box is 200 × 160.
    c.width.reset();
    c.height.reset();
    ASSERT_GT(defaults.create(c), 0);
    EXPECT_EQ(defaults.width(), 200);
    EXPECT_EQ(defaults.height(), 160);
    EXPECT_EQ(defaults.shape(), SHAPE_ROUNDED_RECTANGLE);
    EXPECT_EQ(defaults.style(), SHAPE_STYLE_SOLID);
    EXPECT_EQ(defaults.lineWidth(), 1);
    EXPECT_EQ(defaults.cornerRadius(), 5);
    defaults.repaint();
    EXPECT_EQ(surfacePixel(defaults.faceDC(), 0, 80), 0xFA000000u);  // black at 250
    EXPECT_EQ(surfacePixel(defaults.faceDC(), 100, 0), 0xFA000000u);
    EXPECT_EQ(surfacePixel(defaults.faceDC(), 0, 0), 0u);             // the corner is round
    EXPECT_EQ(surfacePixel(defaults.faceDC(), 100, 80), 0u);

    ShapeBox zero;
    ShapeBoxCreate z = at(100, 60);
    // Shape 0 is stored as a rectangle. Style 0 draws no outline, so the row through the middle
    // stays empty.
    z.shape = 0;
    z.style = 0;
    zero.create(z);
    EXPECT_EQ(zero.shape(), SHAPE_RECTANGLE);
    zero.repaint();
    for (int x : {0, 50, 99}) EXPECT_EQ(surfacePixel(zero.faceDC(), x, 30), 0u) << x;
    // Once created, a box returns the same value from create() whatever the arguments, and it
    // keeps its 100-pixel width.
    EXPECT_EQ(zero.create(z), zero.create(at(5, 5)));  // a second create changes nothing
    EXPECT_EQ(zero.width(), 100);
}

// An unknown shape clips to an empty path: neither the background nor a gradient shows.
TEST_F(ShapeTest, AShapeOutsideTheTableDrawsNothing) {
    ShapeBox box;
    ShapeBoxCreate c = at(60, 40);
    c.shape = 7;
    c.backColour = 0x0000FF;
    c.backAlpha = 255;
    c.fillColour = 0x00FF00;
    c.fillAlpha = 255;
    box.create(c);
    box.setGradient(GRADIENT_DOWN, 0xFF0000, 255, 0x00FF00, 255, 1);
    // Every pixel of the 60 × 40 face stays zero, even with a background, a solid fill and a
    // gradient all set.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(surfacePixel(box.faceDC(), x, y), 0u) << x << "," << y;
}

TEST_F(ShapeTest, GradientDirectionsRunDownAndOutToTheMiddle) {
    ShapeBoxCreate c = at(100, 60);
    c.shape = SHAPE_RECTANGLE;
    c.style = SHAPE_STYLE_FILL_ONLY;
    ShapeBox down;
    down.create(c);
    // Colours are given with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. The top
    // row is red, and near the bottom it has turned blue.
    down.setGradient(GRADIENT_DOWN, 0x0000FF, 255, 0xFF0000, 255, 1);  // red to blue
    const std::uint32_t top = surfacePixel(down.faceDC(), 50, 0);
    const std::uint32_t bottom = surfacePixel(down.faceDC(), 50, 58);
    EXPECT_GE(channel(top, 16), 245) << std::hex << top;
    EXPECT_LE(channel(top, 0), 10) << std::hex << top;
    EXPECT_GE(channel(bottom, 0), 235) << std::hex << bottom;
    // The two sides of a row are equal, so a downward gradient varies only from top to bottom.
    EXPECT_EQ(surfacePixel(down.faceDC(), 0, 30), surfacePixel(down.faceDC(), 98, 30));

    ShapeBox triangle;
    ShapeBoxCreate t = c;
    t.y = 100;
    triangle.create(t);
    triangle.setGradient(GRADIENT_HORIZONTAL_TRIANGLE, 0x0000FF, 255, 0xFF0000, 255, 1);
    for (int x : {0, 98}) {
        const std::uint32_t edge = surfacePixel(triangle.faceDC(), x, 30);
        EXPECT_GE(channel(edge, 16), 240) << x << std::hex << " " << edge;
        EXPECT_LE(channel(edge, 0), 15) << x << std::hex << " " << edge;
    }
    const std::uint32_t middle = surfacePixel(triangle.faceDC(), 50, 30);
    // The horizontal triangle has the first colour at both edges, and the middle is about halfway,
    // near 128 for both red and blue.
    EXPECT_NEAR(channel(middle, 16), 128, 12) << std::hex << middle;
    EXPECT_NEAR(channel(middle, 0), 128, 12) << std::hex << middle;
}

TEST_F(ShapeTest, AGradientSetBeforeCreateIsUsedAndDestructionTurnsItOff) {
    ShapeBox box;
    // A gradient set before create() is kept and then used by it.
    box.setGradient(GRADIENT_DOWN, 0x00FF00, 255, 0x00FF00, 255);
    ShapeBoxCreate c = at(60, 40);
    c.shape = SHAPE_RECTANGLE;
    c.style = SHAPE_STYLE_FILL_ONLY;
    c.fillColour = 0x0000FF;  // the gradient wins over a solid fill
    c.fillAlpha = 255;
    box.create(c);
    box.repaint();
    // The green gradient covers the solid red fill (0x0000FF).
    EXPECT_EQ(surfacePixel(box.faceDC(), 30, 20), 0xFF00FF00u);
    box.destroy();
    // After destroy() the gradient is off, so the next create() shows the solid red fill as
    // 0xFFFF0000.
    EXPECT_EQ(box.gradientOn(), 0);
    box.create(c);
    box.repaint();
    EXPECT_EQ(surfacePixel(box.faceDC(), 30, 20), 0xFFFF0000u);
}

TEST_F(ShapeTest, OnlyTheLowEightBitsOfAnAlphaCount) {
    struct Row {
        int alpha;
        std::uint32_t expected;
    };
    // 256 keeps 0 in its low byte and draws nothing. 300 - 256 = 44 = 0x2C gives a faint red,
    // premultiplied as the surface stores it.
    const Row rows[] = {{255, 0xFF0000FF}, {256, 0}, {300, premultiplied(0x2C0000FF)}, {0, 0}};
    for (const Row& row : rows) {
        ShapeBox box;
        ShapeBoxCreate c = at(40, 30);
        c.shape = SHAPE_RECTANGLE;
        c.style = SHAPE_STYLE_FILL_ONLY;
        c.fillColour = 0xFF0000;
        c.fillAlpha = row.alpha;
        box.create(c);
        box.repaint();
        EXPECT_EQ(surfacePixel(box.faceDC(), 20, 15), row.expected) << row.alpha;
    }
}

TEST_F(ShapeTest, SunkenAndRaisedSwapTheirBevelColours) {
    std::uint32_t outer[2], inner[2];
    for (int i = 0; i < 2; ++i) {
        ShapeBox box;
        ShapeBoxCreate c = at(60, 40);
        c.shape = SHAPE_RECTANGLE;
        c.style = i == 0 ? SHAPE_STYLE_SUNKEN : SHAPE_STYLE_RAISED;
        box.create(c);
        box.repaint();
        // Row 0 is the outer bevel line and row 1 the inner one, both sampled at x = 30.
        outer[i] = surfacePixel(box.faceDC(), 30, 0);
        inner[i] = surfacePixel(box.faceDC(), 30, 1);
    }
    // The sunken outer line is black at alpha 0x50, and the raised outer line is white at 0x96.
    // The inner lines differ as well.
    EXPECT_EQ(outer[0], premultiplied(0x50000000));
    EXPECT_EQ(outer[1], premultiplied(0x96FFFFFF));
    EXPECT_NE(inner[0], inner[1]);
}

TEST_F(ShapeTest, ABlurredHaloShowsInsideTheFigureOnly) {
    ShapeBox box;
    ShapeBoxCreate c = at(120, 90);
    c.shape = SHAPE_RECTANGLE;
    c.style = SHAPE_STYLE_INNER_BLUR;
    c.blurColour = 0x0000FF;
    box.create(c);
    // A 6-pixel margin places the outline on (0, 0, 114, 84) within the 120 × 90 box. So x = 117
    // lies outside and must stay empty.
    EXPECT_EQ(box.blurMargin(), 6);
    box.repaint();
    // The outline lies on (0, 0, 114, 84); nothing is drawn outside it.
    const std::uint32_t edge = surfacePixel(box.faceDC(), 60, 0);  // the outline over the halo
    EXPECT_GE(channel(edge, 24), 250) << std::hex << edge;
    EXPECT_LE(channel(edge, 16), 20) << std::hex << edge;
    EXPECT_EQ(surfacePixel(box.faceDC(), 117, 40), 0u);
    int halo = 0;
    for (int x = 2; x < 112; ++x)
        if (channel(surfacePixel(box.faceDC(), x, 3), 16) > 0) ++halo;
    EXPECT_GT(halo, 50);
}

}  // namespace
