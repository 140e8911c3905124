#pragma once
// The resize zones of a skinned form's frame: pure geometry over the client size, so the
// window procedure and the tests share one table.
#include <windows.h>

// Zone codes as the form keeps them (0 = none, -1 = an item is under the mouse).
enum BorderZone {
    ZONE_ITEM = -1,
    ZONE_NONE = 0,
    ZONE_LEFT = 1,
    ZONE_TOP = 2,
    ZONE_RIGHT = 3,
    ZONE_BOTTOM = 4,
    ZONE_TOP_LEFT = 5,
    ZONE_TOP_RIGHT = 6,
    ZONE_BOTTOM_RIGHT = 7,
    ZONE_BOTTOM_LEFT = 8,
};

// Width of the edge bands: a skinned, non-layered window keeps a fixed 5-pixel band for
// its drop shadow; every other form uses its border width.
int zoneBandWidth(bool layered, bool skinLoaded, int borderWidth);

// The first zone of the table that holds (x, y) in a client area of w x h with band b.
// Corner squares are 10 pixels whatever the band; the bottom band reaches 2 pixels further in.
int borderZoneAtPoint(int x, int y, int w, int h, int b);

// The system cursor id (for LoadCursorA) and the WM_SYSCOMMAND size command of a zone;
// 0 for ZONE_NONE and ZONE_ITEM.
int zoneCursorId(int zone);
WPARAM zoneSizeCommand(int zone);

// Item hit-testing: the strict inner area inside the frame, and the two 6-pixel bottom
// corner squares that belong to resizing on a resizable form with a border.
bool insideInnerArea(int x, int y, int formWidth, int formHeight, int borderWidth);
bool inBottomResizeSquare(int x, int y, int formWidth, int formHeight);
