// Mouse, keyboard and focus of the windowless items: hover and leave notices, the click
// rule, the TAB order and the routines of the items and of the form.
#include "ui/core/Form.h"

namespace {

std::uintptr_t word(HWND w) { return reinterpret_cast<std::uintptr_t>(w); }
// Sign-extends through intptr_t, so -10 arrives as the pointer-width value that a routine reads
// back as -10.
std::uintptr_t signedWord(int v) { return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(v)); }

}  // namespace

// Ctrl 1, Shift 2, Alt 4, read when the routine is called.
int keyModifiers() {
    // GetKeyState is negative while a key is held, so Ctrl with Alt gives 1 | 4 = 5.
    int m = 0;
    if (GetKeyState(VK_CONTROL) < 0) m |= 1;
    if (GetKeyState(VK_SHIFT) < 0) m |= 2;
    if (GetKeyState(VK_MENU) < 0) m |= 4;
    return m;
}

// Items are 1-based. The pointer aims into the items vector and stays valid only until that vector
// changes.
const ItemRecord* Form::itemRecord(int item) const {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record || item < 1 || item > static_cast<int>(record->items.size())) return nullptr;
    return &record->items[static_cast<size_t>(item - 1)];
}

// Button routines get the target, the signed x and y from lParam, and the modifier bits, in that
// order.
std::uintptr_t Form::callButtonRoutine(RoutineAddress routine, std::uintptr_t target, LPARAM lParam) {
    return callRoutine(routine, {target, signedWord(static_cast<short>(LOWORD(lParam))),
                                 signedWord(static_cast<short>(HIWORD(lParam))),
                                 static_cast<std::uintptr_t>(keyModifiers())});
}

// Only a visible hovered item gets WM_MOUSEMOVE. When the hovered item changes, the old one gets
// WM_MOUSELEAVE before the new one gets WM_MOUSEHOVER. Index 0 means the bare form and gets
// neither.
void Form::onMouseMove(HWND window, LPARAM lParam) {
    if (hoveredItem > 0) {
        const ItemRecord* item = itemRecord(hoveredItem);
        if (item && item->visible) sendItemMessage(hoveredItem, window, WM_MOUSEMOVE, 0, lParam);
    }
    if (hoveredItem != lastHoveredItem) {
        if (lastHoveredItem > 0) sendItemMessage(lastHoveredItem, window, WM_MOUSELEAVE, 0, lParam);
        if (hoveredItem > 0) sendItemMessage(hoveredItem, window, WM_MOUSEHOVER, 0, lParam);
        lastHoveredItem = hoveredItem;
    }
}

void Form::onMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hoveredItem > 0) sendItemMessage(hoveredItem, window, message, wParam, lParam);
}

// pressZone records where the press began, for use by dragMoveOrSize. When the window did not have
// focus, focusedItem is reset, so the pressed item is focused anew and no stale item gets
// WM_KILLFOCUS. A tabStop item takes focus and blocks a drag; any other press sets dragPending. An
// item's own 0 ends handling before the routine runs, and the routine's result becomes 1 or 0.
LRESULT Form::onLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int h = hoveredItem;
    pressZone = borderZoneAt(window, lParam);
    RoutineAddress r = 0;
    bool tabStop = false;
    if (h > 0) {
        if (GetFocus() != window) focusedItem = 0;
        r = itemEventRoutine(h, EVENT_LEFT_BUTTON_DOWN);
        const ItemRecord* item = itemRecord(h);
        tabStop = item && item->tabStop;
        if (tabStop) {
            SetFocus(window);
            if (focusedItem != h) {
                const int old = focusedItem;
                focusedItem = h;
                const ItemRecord* oldItem = itemRecord(old);
                if (old > 0 && oldItem && oldItem->tabStop)
                    sendItemMessage(old, window, WM_KILLFOCUS, wParam, lParam);
                sendItemMessage(h, window, WM_SETFOCUS, 1, lParam);
            }
        }
    } else {
        r = eventRoutine(EVENT_LEFT_BUTTON_DOWN);
    }
    dragPending = (h == 0 || !tabStop) ? 1 : 0;
    if (h > 0 && sendItemMessage(h, window, message, wParam, lParam) == 0) return 0;
    if (r) return callButtonRoutine(r, h > 0 ? static_cast<std::uintptr_t>(h) : word(window), lParam) ? 1 : 0;
    return 1;
}

// An item is clicked when the button goes up over the item that the press made the
// focused item, and the item has no left-up routine of its own.
LRESULT Form::onLeftButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A click also clears focusedItem, and a click routine ends handling with 1. On the bare form,
    // the form's click fires only when no item is focused and there is no left-up routine.
    // Otherwise the left-up routine's own result is returned.
    const int h = hoveredItem;
    RoutineAddress r = 0;
    if (h > 0) {
        r = itemEventRoutine(h, EVENT_LEFT_BUTTON_UP);
        if (sendItemMessage(h, window, message, wParam, lParam) == 0) return 0;
        if (focusedItem == h && r == 0) {
            sendItemMessage(h, window, MSG_ITEM_CLICKED, wParam, lParam);
            RoutineAddress c = itemEventRoutine(h, EVENT_CLICK);
            focusedItem = 0;
            if (c) {
                callRoutine(c, {static_cast<std::uintptr_t>(h)});
                return 1;
            }
        }
    } else {
        r = eventRoutine(EVENT_LEFT_BUTTON_UP);
        if (focusedItem == 0 && r == 0) {
            if (RoutineAddress c = eventRoutine(EVENT_CLICK)) {
                callRoutine(c, {word(window)});
                return 1;
            }
        }
    }
    if (r) return static_cast<LRESULT>(callButtonRoutine(r, h > 0 ? static_cast<std::uintptr_t>(h) : word(window), lParam));
    return 1;
}

// Shared by the double-click and right-button handlers. The hovered item sees the message first,
// then the item's or the form's routine; a 0 from either returns 0.
LRESULT Form::otherButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int event) {
    const int h = hoveredItem;
    if (h > 0 && sendItemMessage(h, window, message, wParam, lParam) == 0) return 0;
    RoutineAddress r = h > 0 ? itemEventRoutine(h, event) : eventRoutine(event);
    if (r && callButtonRoutine(r, h > 0 ? static_cast<std::uintptr_t>(h) : word(window), lParam) == 0)
        return 0;
    return 1;
}

LRESULT Form::onDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return otherButton(window, message, wParam, lParam, EVENT_DOUBLE_CLICK);
}
LRESULT Form::onRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return otherButton(window, message, wParam, lParam, EVENT_RIGHT_BUTTON_DOWN);
}
LRESULT Form::onRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return otherButton(window, message, wParam, lParam, EVENT_RIGHT_BUTTON_UP);
}
LRESULT Form::onRightDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return otherButton(window, message, wParam, lParam, EVENT_RIGHT_DOUBLE_CLICK);
}

void Form::onMouseEnter(HWND window) { raiseEvent(EVENT_MOUSE_ENTER, {word(window)}); }
void Form::onMouseLeave(HWND window) { raiseEvent(EVENT_MOUSE_LEAVE, {word(window)}); }

void Form::onResized(HWND window, LPARAM lParam) {
    raiseEvent(EVENT_RESIZED, {word(window), signedWord(static_cast<short>(LOWORD(lParam))),
                               signedWord(static_cast<short>(HIWORD(lParam)))});
}

void Form::onMoved(HWND window, LPARAM lParam) {
    raiseEvent(EVENT_MOVED, {word(window), signedWord(static_cast<short>(LOWORD(lParam))),
                             signedWord(static_cast<short>(HIWORD(lParam)))});
}

// The event's routine is fetched by calling the item's thunk with the event number. Its result is
// taken as the routine address, with 0 meaning none.
RoutineAddress Form::itemEventRoutine(int item, int event) const {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record) return 0;
    CallbackThunk* thunk = record->itemThunk(eventRoutineThunkList, item);
    if (!thunk) return 0;
    return static_cast<RoutineAddress>(callRoutine(thunkAddress(thunk), {static_cast<std::uintptr_t>(event)}));
}

// Returns 0 for an item without tabStop or one whose direct container is disabled. If a child
// window of the form holds the keyboard focus, the form takes it back so key messages reach the
// form. The old item gets WM_KILLFOCUS unless it is the same one.
int Form::setFocusedItem(int n) {
    const ItemRecord* item = itemRecord(n);
    if (!item || !item->tabStop) return 0;
    if (item->container > 0) {
        const ItemRecord* container = itemRecord(item->container);
        if (container && container->disabled) return 0;
    }
    HWND focus = GetFocus();
    if (focus != formWindowHandle && focus && GetParent(focus) == formWindowHandle) SetFocus(formWindowHandle);
    const int old = focusedItem;
    focusedItem = n;
    if (old > 0 && old != n) sendItemMessage(old, formWindowHandle, WM_KILLFOCUS, 0, 0);
    sendItemMessage(n, formWindowHandle, WM_SETFOCUS, 0, 0);
    return 1;
}

// Forward only, wrapping to the first focusable item; an item that keeps TAB keeps it.
void Form::focusNextItem() {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record) return;
    if (const ItemRecord* focused = itemRecord(focusedItem))
        if (focused->kind == 29) return;
    int first = 0;
    // The items are copied because setFocusedItem sends messages that may change them. first holds
    // the first eligible item, even one whose container is disabled. The next eligible item with a
    // higher index gets focus: with focusable items 2, 5 and 7 and item 7 focused, focus wraps to
    // 2.
    for (const ItemRecord& item : std::vector<ItemRecord>(record->items)) {
        if (!item.tabStop || item.disabled || item.visible != 1 || item.free) continue;
        if (!first) first = item.index;
        if (item.index <= focusedItem) continue;
        if (item.container > 0) {
            const ItemRecord* container = itemRecord(item.container);
            if (container && container->disabled) continue;
        }
        setFocusedItem(item.index);
        return;
    }
    if (first) setFocusedItem(first);
}

void Form::forwardMessageToItem(HWND window, UINT, WPARAM, LPARAM) {
    // The library forwards no message to its items: its list of forwarded messages is empty.
    (void)windowRegistry.recordOf(window);
}

// Both positions are relative to the window rectangle with its frame, not to the client area.
int Form::mouseX() const {
    POINT p{};
    GetCursorPos(&p);
    RECT r{};
    GetWindowRect(formWindowHandle, &r);
    return p.x - r.left;
}

int Form::mouseY() const {
    POINT p{};
    GetCursorPos(&p);
    RECT r{};
    GetWindowRect(formWindowHandle, &r);
    return p.y - r.top;
}
