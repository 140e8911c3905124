// The item under a point, the resize zone under the mouse, drag-move and resize.
#include "ui/core/BorderZone.h"
#include "ui/core/Form.h"

namespace {

// Right and bottom edges count as inside, unlike PtInRect: a rectangle from 0,0 to 10,10 accepts x
// = 10.
bool containsEdgesIncluded(const RECT& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

}  // namespace

// Returns the 1-based index of the item under the point, or 0. Items are searched from last to
// first, so a later item wins over an earlier one it overlaps. Invisible, disabled and free items
// are skipped, and the bottom resize square and anything outside the inner area give 0.
int Form::itemAt(int x, int y) const {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record) return 0;
    if (resizable && borderWidth > 0 && inBottomResizeSquare(x, y, formWidth, formHeight)) return 0;
    if (!insideInnerArea(x, y, formWidth, formHeight, borderWidth)) return 0;
    const int count = static_cast<int>(record->items.size());
    for (int i = count; i >= 1; --i) {
        const ItemRecord& item = record->items[static_cast<size_t>(i - 1)];
        if (!item.visible || item.disabled || item.free) continue;
        if (!containsEdgesIncluded(item.rect, x, y)) continue;
        bool containersAccept = true;
        // Each container up the chain must hold the point and be enabled. An index outside 1 to
        // count ends the walk.
        for (int c = item.container; c > 0 && c <= count;) {
            const ItemRecord& container = record->items[static_cast<size_t>(c - 1)];
            if (!containsEdgesIncluded(container.rect, x, y) || container.disabled) {
                containersAccept = false;
                break;
            }
            c = container.container;
        }
        if (containersAccept) return item.index;
    }
    return 0;
}

int Form::zoneBand() const { return zoneBandWidth(layered, frameSkinLoaded, borderWidth); }

// Coordinates are sign-extended, so points left of or above the client area stay negative.
int Form::zoneAt(HWND window, LPARAM lParam) const {
    RECT client{};
    GetClientRect(window, &client);
    return borderZoneAtPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                             client.right, client.bottom, zoneBand());
}

int Form::borderZoneAt(HWND window, LPARAM lParam) const {
    // A hovered item takes the point before any border zone.
    if (hoveredItem > 0) return ZONE_ITEM;
    return zoneAt(window, lParam);
}

// Moving is refused while maximized or not draggable. Over the bare form, a resizable form may
// move only when ignoreResizable is set. Over an item, only an item without tabStop lets a drag
// start.
bool Form::mayDragMove(bool ignoreResizable) const {
    if (!draggable || maximized) return false;
    if (hoveredItem == 0) return ignoreResizable || !resizable;
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record || hoveredItem > static_cast<int>(record->items.size())) return false;
    return record->items[static_cast<size_t>(hoveredItem - 1)].tabStop == 0;
}

// The system's own move loop runs as for a press on a caption, until the button goes up.
void Form::startDragMove() {
    // dragMoving lets onWindowPosChanging keep the height while the form is dragged above the
    // screen top.
    dragMoving = 1;
    SendMessageA(formWindowHandle, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

// Drag-move is tried first. Next, on a resizable form that is not maximized, a press that began in
// a border zone and is still in one starts the system size command for that zone. Failing that, a
// move is tried again with the resizable rule waived.
void Form::dragMoveOrSize(HWND window, LPARAM lParam) {
    dragMoving = 0;
    if (mayDragMove(false)) {
        startDragMove();
        return;
    }
    if (!resizable || maximized) return;
    const int zone = zoneAt(window, lParam);
    if (pressZone > 0 && zone > 0) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(zoneCursorId(zone))));
        SendMessageA(formWindowHandle, WM_SYSCOMMAND, zoneSizeCommand(zone), 0);
        return;
    }
    if (mayDragMove(true)) startDragMove();
}

void Form::updateSizingCursor(HWND window, LPARAM lParam) {
    if (!resizable || maximized) return;
    const int zone = zoneAt(window, lParam);
    if (zone > 0) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(zoneCursorId(zone))));
}
