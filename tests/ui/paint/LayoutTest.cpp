// Pure placement arithmetic of the background and the title, as tables.
#include <gtest/gtest.h>

#include "ui/paint/FrameGeometry.h"
#include "ui/paint/TitleAndText.h"

namespace {

// Builds a RoundBox in the order x, y, width, height, corner, so the table rows read as the boxes
// print.
RoundBox rb(float x, float y, float w, float h, int c) { return {x, y, w, h, c}; }

}  // namespace

// Found by argument lookup in RoundBox's own namespace, so failures print the boxes.
std::ostream& operator<<(std::ostream& os, const RoundBox& b) {
    // Prints a box as (x,y,width,height cCorner), for example (1,1,585,435 c8).
    return os << '(' << b.x << ',' << b.y << ',' << b.width << ',' << b.height << " c" << b.corner << ')';
}

// Each shape checks framePathBox, the rounded box the frame follows, and frameClips; only the two
// skin rows expect clipping.
TEST(FrameGeometry, FramePathByShape) {
    struct Row {
        const char* name;
        FrameShape shape;
        RoundBox expected;
        bool clips;
    };
    // width, height, layered, border, rounded, thin, maximized, skin, corner, shadow
    const Row rows[] = {
        {"main window", {588, 438, true, true, true, false, false}, rb(1, 1, 585, 435, 8), false},
        {"maximized", {588, 438, true, true, true, false, true}, rb(1, 1, 586, 436, 8), false},
        {"thin", {588, 438, true, true, true, true, false}, rb(0, 0, 587, 437, 8), false},
        {"square corners", {588, 438, true, true, false, false, false}, rb(1, 1, 585, 435, 0), false},
        {"no border", {200, 100, true, false, true, false, false}, rb(0, 0, 200, 100, 0), false},
        {"not layered", {200, 100, false, true, true, false, false}, rb(0, 0, 200, 100, 0), false},
        {"skin, layered", {200, 100, true, true, true, false, false, true, 10, 3}, rb(2, 2, 195, 95, 10), true},
        {"skin, not layered", {200, 100, false, false, false, false, false, true, 10, 3}, rb(0, 0, 200, 100, 0), true},
    };
    // The rows trace the rules: 588 x 438 insets by one to 585 x 435, maximized is one pixel
    // larger each way, thin starts at 0, and without border or layering the box is the whole
    // window with corner 0.
    for (const Row& row : rows) {
        EXPECT_EQ(framePathBox(row.shape), row.expected) << row.name;
        EXPECT_EQ(frameClips(row.shape), row.clips) << row.name;
    }
}

TEST(FrameGeometry, BorderStrokesInDrawingOrder) {
    const int blue = 0xFF0000;  // 0x00BBGGRR
    // These colours put 0xFF in the lowest byte, blue in 0xAARRGGBB, so borderStrokes reorders the
    // colour it is given; 0x32, 0x64 and 0x96 are 50, 100 and 150.
    const kx::ArgbColor at50 = 0x320000FF, black100 = 0x64000000, at150 = 0x960000FF, white100 = 0x64FFFFFF;
    struct Row {
        const char* name;
        FrameShape shape;
        std::vector<BorderStroke> expected;
    };
    const Row rows[] = {
        {"main window",
         {588, 438, true, true, true, false, false},
         {{rb(0, 0, 587, 437, 8), at50},
          {rb(1, 1, 585, 435, 8), black100},
          {rb(1, 1, 585, 435, 8), at150},
          {rb(2, 2, 583, 433, 8), white100}}},
        {"maximized",
         {588, 438, true, true, true, false, true},
         {{rb(0, 0, 588, 438, 8), at50},
          {rb(1, 1, 586, 436, 8), black100},
          {rb(1, 1, 586, 436, 8), at150},
          {rb(2, 2, 584, 434, 8), white100}}},
        {"square, maximized",
         {100, 50, true, true, false, false, true},
         {{rb(0, 0, 99, 49, 0), at50},
          {rb(1, 1, 98, 48, 0), black100},
          {rb(1, 1, 98, 48, 0), at150},
          {rb(2, 2, 95, 45, 0), white100}}},
        {"thin", {100, 50, true, true, true, true, false}, {{rb(0, 0, 99, 49, 8), black100}, {rb(0, 0, 99, 49, 8), at150}}},
        {"not layered",
         {100, 50, false, true, true, false, false},
         {{rb(0, 0, 99, 49, 7), 0x50000000}, {rb(0, 0, 99, 49, 7), 0xDC0000FF}, {rb(1, 1, 97, 47, 8), white100}}},
        {"not layered, thin, square",
         {100, 50, false, true, false, true, false},
         {{rb(0, 0, 99, 49, 0), 0x50000000}, {rb(0, 0, 99, 49, 0), 0xDC0000FF}}},
        {"no border", {100, 50, true, false, true, false, false}, {}},
    };
    for (const Row& row : rows) {
        const std::vector<BorderStroke> got = borderStrokes(row.shape, blue);
        // The count is asserted first, ending the test on a mismatch, so the loop never indexes
        // past the shorter list; no border expects no strokes.
        ASSERT_EQ(got.size(), row.expected.size()) << row.name;
        // Box and colour are compared apart, so a failure names which one differs and the stroke's
        // place in drawing order.
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].box, row.expected[i].box) << row.name << " stroke " << i;
            EXPECT_EQ(got[i].color, row.expected[i].color) << row.name << " stroke " << i;
        }
    }
}

TEST(FrameGeometry, PicturePlacementByLayout) {
    struct Row {
        // Fields follow placePicture's arguments: layout, form size W x H, picture size pw x ph,
        // then ix, iy and layering.
        int layout, W, H, pw, ph, ix, iy;
        bool layered;
        PicturePlacement expected;
    };
    // Traces: layout 1 gives 200 - 50 - 3 = 147; layout 2 centres, (301 - 100) / 2 = 100; layout 3
    // fills 200 - 2 * 3 = 194 by 94; layout 4 tiles only when not layered.
    const Row rows[] = {
        {0, 588, 438, 588, 438, 0, 0, true, {0, 0, 588, 438, false}},
        {0, 200, 100, 50, 40, 3, 3, true, {3, 3, 50, 40, false}},
        {1, 200, 100, 50, 40, 3, 3, true, {147, 3, 50, 40, false}},
        {2, 301, 200, 100, 50, 0, 0, true, {100, 75, 100, 50, false}},
        {2, 100, 50, 301, 201, 0, 0, true, {-100, -75, 301, 201, false}},  // truncated toward zero
        {3, 200, 100, 50, 40, 3, 3, true, {3, 3, 194, 94, false}},
        {4, 200, 100, 50, 40, 3, 3, false, {3, 3, 194, 94, true}},
        {4, 200, 100, 50, 40, 3, 3, true, {3, 3, 50, 40, false}},  // layered: drawn once
        {9, 200, 100, 50, 40, 0, 0, false, {0, 0, 50, 40, false}},
    };
    for (const Row& r : rows) {
        const PicturePlacement p = placePicture(r.layout, r.W, r.H, r.pw, r.ph, r.ix, r.iy, r.layered);
        // Fields are printed by hand so a failing row shows the whole placement.
        EXPECT_TRUE(p == r.expected) << "layout " << r.layout << " got " << p.x << ',' << p.y << ' '
                                     << p.width << 'x' << p.height << (p.tiled ? " tiled" : "");
    }
}

TEST(TitleLayout, RectangleFromBorderIconWidthAndSize) {
    struct Row {
        const char* name;
        int border;
        bool icon;
        int textWidth, size, formWidth;
        RECT expected;
    };
    // Border 2 or 3 puts the title at 6, border 5 at 8, an icon moves it 20 right, and size 13
    // makes it 16 high; the right edge is cut at formWidth - 100 (588 gives 488), except where
    // that lies left of the title.
    const Row rows[] = {
        {"border 2, size 13", 2, false, 40, 13, 588, {6, 6, 46, 22}},
        {"with an icon", 2, true, 40, 13, 588, {26, 6, 66, 22}},
        {"border 5", 5, false, 40, 13, 588, {8, 8, 48, 24}},
        {"too wide", 2, false, 900, 13, 588, {6, 6, 488, 22}},
        {"narrow form keeps its width", 2, false, 900, 13, 100, {6, 6, 906, 22}},
        {"empty title", 3, false, 1, 13, 588, {6, 6, 7, 22}},
    };
    // RECT has no ==, so each edge is checked apart.
    for (const Row& r : rows) {
        const RECT got = titleLayoutRect(r.border, r.icon, r.textWidth, r.size, r.formWidth);
        EXPECT_EQ(got.left, r.expected.left) << r.name;
        EXPECT_EQ(got.top, r.expected.top) << r.name;
        EXPECT_EQ(got.right, r.expected.right) << r.name;
        EXPECT_EQ(got.bottom, r.expected.bottom) << r.name;
    }
}

TEST(TitleLayout, TextRectangleBandAndIcon) {
    const RECT title{6, 6, 46, 22};
    // With the flag the text starts 3 above the title and reaches its bottom, 22 - 3 = 19 high;
    // without it the title's top stays.
    const kx::RectF yaHei = titleTextRect(title, 40, 588, 13, true);
    EXPECT_EQ(yaHei.X, 6);
    EXPECT_EQ(yaHei.Y, 3);  // 3 pixels higher
    EXPECT_EQ(yaHei.Width, 40);
    EXPECT_EQ(yaHei.Height, 19);
    const kx::RectF song = titleTextRect(title, 900, 588, 13, false);
    EXPECT_EQ(song.Y, 6);
    EXPECT_EQ(song.Width, 488);  // client width - 100

    // The band covers every row the text can reach, to the client's right edge.
    const RECT band = titleBandRect(title, yaHei, 588, 438);
    EXPECT_EQ(band.left, 6);
    EXPECT_EQ(band.top, 3);
    EXPECT_EQ(band.right, 588);
    EXPECT_EQ(band.bottom, 24);
    // A title at top 1 would put the text at -2; the band stops at the client's top, 0, and ends 2
    // below the title as before.
    const RECT clipped = titleBandRect({6, 1, 46, 17}, titleTextRect({6, 1, 46, 17}, 40, 60, 13, true), 60, 20);
    EXPECT_EQ(clipped.top, 0);
    EXPECT_EQ(clipped.bottom, 19);

    EXPECT_EQ(titleIconTop(title, true), 5);   // 6 + (16 - 17) / 2 = 5.5, truncated
    EXPECT_EQ(titleIconTop(title, false), 4);  // one pixel higher without glow
    // A 24-row title centres the icon lower: 6 + (24 - 17) / 2 = 9.5, truncated to 9.
    EXPECT_EQ(titleIconTop({6, 6, 46, 30}, true), 9);
}
