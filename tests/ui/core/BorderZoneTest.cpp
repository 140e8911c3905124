/*
 * Checks the geometry helpers that sort a point on a form into resize zones, give each zone its
 * cursor id and size command, and bound the inner item area and the bottom corner squares. Every
 * call gets the form size and band width as plain arguments, so no window is needed.
 */
#include <gtest/gtest.h>

#include "ui/core/BorderZone.h"

namespace {

struct ZoneCase {
    int x, y, zone;
};

// A resizable layered form of 400 x 300 with border width 3.
TEST(BorderZone, ZonesOfA400x300FormWithBand3) {
    // The rows show uneven edges: with band 3 the left and top bands cover 0..3, the right band
    // starts at 397 and the bottom at 295, that is height - band - 2. Corner zones reach 10 pixels
    // in from each corner whatever the band, so (10,10) is top-left while (2,11) and (11,2) fall
    // to an edge; negative x still counts as left.
    const ZoneCase cases[] = {
        {3, 150, ZONE_LEFT},     {4, 150, ZONE_NONE},        {397, 150, ZONE_RIGHT},
        {396, 150, ZONE_NONE},   {150, 3, ZONE_TOP},         {150, 4, ZONE_NONE},
        {150, 295, ZONE_BOTTOM}, {150, 294, ZONE_NONE},      {10, 10, ZONE_TOP_LEFT},
        {390, 5, ZONE_TOP_RIGHT}, {5, 290, ZONE_BOTTOM_LEFT}, {390, 290, ZONE_BOTTOM_RIGHT},
        {2, 10, ZONE_TOP_LEFT},  {2, 11, ZONE_LEFT},         {11, 2, ZONE_TOP},
        {-5, 150, ZONE_LEFT},    {200, 150, ZONE_NONE},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(borderZoneAtPoint(c.x, c.y, 400, 300, 3), c.zone) << c.x << "," << c.y;
}

TEST(BorderZone, BandOfASkinnedWindowWithShadowIsFive) {
    // A false first flag with a true second gives 5; in the other two rows the width passed in
    // comes back unchanged.
    EXPECT_EQ(zoneBandWidth(false, true, 12), 5);
    EXPECT_EQ(zoneBandWidth(true, true, 12), 12);
    EXPECT_EQ(zoneBandWidth(false, false, 2), 2);
    EXPECT_EQ(borderZoneAtPoint(5, 150, 400, 300, 5), ZONE_LEFT);
    // With band 5 the bottom band starts at 300 - 5 - 2 = 293.
    EXPECT_EQ(borderZoneAtPoint(150, 293, 400, 300, 5), ZONE_BOTTOM);
    EXPECT_EQ(borderZoneAtPoint(150, 292, 400, 300, 5), ZONE_NONE);
}

TEST(BorderZone, CursorsAndSizeCommandsOfEveryZone) {
    struct Row {
        int zone, cursor;
        WPARAM command;
    };
    // Diagonally opposite corners share one cursor id, as do the two side edges and the two
    // horizontal edges; the none and item zones give 0 for both cursor and command.
    const Row rows[] = {
        {ZONE_LEFT, 32644, 0xF001},         {ZONE_RIGHT, 32644, 0xF002},
        {ZONE_TOP, 32645, 0xF003},          {ZONE_BOTTOM, 32645, 0xF006},
        {ZONE_TOP_LEFT, 32642, 0xF004},     {ZONE_TOP_RIGHT, 32643, 0xF005},
        {ZONE_BOTTOM_LEFT, 32643, 0xF007},  {ZONE_BOTTOM_RIGHT, 32642, 0xF008},
        {ZONE_NONE, 0, 0},                  {ZONE_ITEM, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(zoneCursorId(r.zone), r.cursor) << r.zone;
        EXPECT_EQ(zoneSizeCommand(r.zone), r.command) << r.zone;
    }
}

TEST(BorderZone, InnerAreaExcludesTheFrameStrictly) {
    // Border width 3 on a 400 x 300 form: no item is ever hit at x <= 4 or x >= 396.
    EXPECT_FALSE(insideInnerArea(4, 150, 400, 300, 3));
    // Band 3 leaves columns 5..395 inside, from band + 2 up to width - band - 2; with band 0 the
    // inner area still starts at 2.
    EXPECT_TRUE(insideInnerArea(5, 150, 400, 300, 3));
    EXPECT_TRUE(insideInnerArea(395, 150, 400, 300, 3));
    EXPECT_FALSE(insideInnerArea(396, 150, 400, 300, 3));
    EXPECT_FALSE(insideInnerArea(200, 4, 400, 300, 3));
    EXPECT_FALSE(insideInnerArea(200, 296, 400, 300, 3));
    EXPECT_TRUE(insideInnerArea(2, 2, 400, 300, 0));
    EXPECT_FALSE(insideInnerArea(1, 2, 400, 300, 0));
}

TEST(BorderZone, BottomCornerSquaresOfSixPixels) {
    // Each square is 6 pixels: x from 400 - 6 = 394 or up to 6, y from 300 - 6 = 294; points near
    // the top never count.
    EXPECT_TRUE(inBottomResizeSquare(398, 298, 400, 300));
    EXPECT_TRUE(inBottomResizeSquare(394, 294, 400, 300));
    EXPECT_FALSE(inBottomResizeSquare(393, 294, 400, 300));
    EXPECT_FALSE(inBottomResizeSquare(394, 293, 400, 300));
    EXPECT_TRUE(inBottomResizeSquare(6, 294, 400, 300));
    EXPECT_FALSE(inBottomResizeSquare(7, 294, 400, 300));
    EXPECT_FALSE(inBottomResizeSquare(2, 2, 400, 300));
}

}  // namespace
