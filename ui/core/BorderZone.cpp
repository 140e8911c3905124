/*
 * Pure hit-test geometry for a skinned form's frame: picks the edge band width, finds the resize
 * zone under a client point, maps a zone to a cursor id and a size command, and tests the inner
 * area and bottom corner squares.
 */
#include "ui/core/BorderZone.h"

int zoneBandWidth(bool layered, bool skinLoaded, int borderWidth) {
    // Example: a non-layered skinned form with border 2 uses 5; a layered one uses 2.
    return (!layered && skinLoaded) ? 5 : borderWidth;
}

int borderZoneAtPoint(int x, int y, int w, int h, int b) {
    // Edges are tested before corners, and each edge skips 10 pixels at its ends: with w 300, h
    // 200, b 5, (3, 100) is ZONE_LEFT, (3, 8) falls to ZONE_TOP_LEFT and (3, 195) to
    // ZONE_BOTTOM_LEFT.
    if (x <= b && y > 10 && y < h - 10) return ZONE_LEFT;
    if (x >= w - b && y > 10 && y < h - 10) return ZONE_RIGHT;
    if (x > 10 && x < w - 10 && y <= b) return ZONE_TOP;
    // The bottom band starts at h - b - 2, so with h 200 and b 5 rows 193 and below count.
    if (x > 10 && x < w - 10 && y >= h - b - 2) return ZONE_BOTTOM;
    if (x <= 10 && y <= 10) return ZONE_TOP_LEFT;
    if (x >= w - 10 && y <= 10) return ZONE_TOP_RIGHT;
    if (x <= 10 && y >= h - 10) return ZONE_BOTTOM_LEFT;
    if (x >= w - 10 && y >= h - 10) return ZONE_BOTTOM_RIGHT;
    return ZONE_NONE;
}

namespace {
struct ZoneAction {
    int cursorId;
    WPARAM sizeCommand;  // SC_SIZE + the WMSZ_ edge
};
// Zones outside 1..8, ZONE_ITEM included, get no cursor and no command.
ZoneAction zoneAction(int zone) {
    switch (zone) {
    case ZONE_LEFT: return {32644, SC_SIZE + WMSZ_LEFT};
    case ZONE_RIGHT: return {32644, SC_SIZE + WMSZ_RIGHT};
    case ZONE_TOP: return {32645, SC_SIZE + WMSZ_TOP};
    case ZONE_BOTTOM: return {32645, SC_SIZE + WMSZ_BOTTOM};
    case ZONE_TOP_LEFT: return {32642, SC_SIZE + WMSZ_TOPLEFT};
    case ZONE_TOP_RIGHT: return {32643, SC_SIZE + WMSZ_TOPRIGHT};
    case ZONE_BOTTOM_LEFT: return {32643, SC_SIZE + WMSZ_BOTTOMLEFT};
    case ZONE_BOTTOM_RIGHT: return {32642, SC_SIZE + WMSZ_BOTTOMRIGHT};
    default: return {0, 0};
    }
}
}  // namespace

int zoneCursorId(int zone) { return zoneAction(zone).cursorId; }
WPARAM zoneSizeCommand(int zone) { return zoneAction(zone).sizeCommand; }

bool insideInnerArea(int x, int y, int formWidth, int formHeight, int borderWidth) {
    // Strict tests keep one more pixel clear beyond the band: with border 5 on a 300-wide form
    // only x from 7 to 293 counts.
    return x > borderWidth + 1 && x < formWidth - borderWidth - 1 && y > borderWidth + 1 &&
           y < formHeight - borderWidth - 1;
}

bool inBottomResizeSquare(int x, int y, int formWidth, int formHeight) {
    // Example on a 300 x 200 form: y of 194 or more with x at most 6 or at least 294.
    if (y < formHeight - 6) return false;
    return x >= formWidth - 6 || x <= 6;
}
