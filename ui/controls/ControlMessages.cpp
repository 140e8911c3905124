// What every control answers to the form's item messages, the focus procedure swap, the
// control's cursor and its cached method thunks.
#include "ui/controls/Control.h"
#include "ui/controls/ToolTip.h"

#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"

namespace {

// The one record the rectangle answers point into; the asker copies it at once.
RECT sharedRectAnswer{};

// The LRESULT is the address of one static record, not the rectangle, so each answer overwrites
// the one before and an old pointer then shows the newest rectangle.
LRESULT rectAnswer(const RECT& r) {
    sharedRectAnswer = r;
    return reinterpret_cast<LRESULT>(&sharedRectAnswer);
}

// onSetFocus compares this address with savedParentProcedure_ and writes it into
// prop::previousProc.
std::uintptr_t focusProcAddress() { return reinterpret_cast<std::uintptr_t>(&focusWindowProc); }

// Numbers 1 to 12 pick a system cursor, and 0, negatives or anything above 12 give the standard
// arrow; for example, 3 gives the I-beam.
LPCSTR systemCursorName(int number) {
    switch (number) {
        case 1: return IDC_CROSS;
        case 2: return IDC_HELP;
        case 3: return IDC_IBEAM;
        case 4: return IDC_NO;
        case 5: return IDC_SIZEALL;
        case 6: return IDC_SIZENESW;
        case 7: return IDC_SIZENS;
        case 8: return IDC_SIZENWSE;
        case 9: return IDC_SIZEWE;
        case 10: return IDC_UPARROW;
        case 11: return IDC_WAIT;
        case 12: return IDC_HAND;
        default: return IDC_ARROW;
    }
}

// This is the class cursor, so every window of the same class shows the change, not only this
// control.
HCURSOR classCursor(HWND window) { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); }
void setClassCursor(HWND window, HCURSOR cursor) {
    SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

}  // namespace

// Hands every message to the default procedure; onSetFocus installs its address as the form's
// previous procedure.
LRESULT CALLBACK focusWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns without when no routine is registered for the event; otherwise the routine's result
// becomes the message result. Every caller here passes the item index first.
LRESULT Control::raise(int event, std::initializer_list<std::uintptr_t> args, LRESULT without) {
    const RoutineAddress routine = eventRoutine(event);
    if (!routine) return without;
    return static_cast<LRESULT>(callRoutine(routine, ArgumentList(args)));
}

// Messages not listed fall to the default case and get 1, the same result as handled ones.
LRESULT Control::handleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto index = static_cast<std::uintptr_t>(itemIndex());
    switch (message) {
        // The destroyed event runs before onDestroy, so its handler still sees the control's
        // state.
        case WM_DESTROY:
            raise(EVENT_DESTROYED, {index}, 0);
            onDestroy();
            return 1;
        // Both rectangle answers are pointers into sharedRectAnswer, not packed values.
        case MSG_CONTAINER_ORIGIN: return rectAnswer(absoluteRect());
        case MSG_ITEM_RELATIVE_RECT: return rectAnswer(relativeRect());
        case MSG_REMOVE_CHILD_INDEX: removeChildIndex(static_cast<int>(wParam)); return 1;
        case MSG_ADD_CHILD_INDEX: addChildIndex(static_cast<int>(wParam)); return 1;
        case MSG_SET_BACKGROUND:
            setBackground(static_cast<int>(wParam), static_cast<int>(lParam));
            return 1;
        case MSG_ITEM_BACKGROUND_COLOR: return backgroundColor();
        case MSG_ITEM_BACKGROUND_ALPHA: return currentBackgroundAlpha();
        // WM_MOVE carries this control's own wParam codes, decoded in onMoveMessage.
        case WM_MOVE: onMoveMessage(wParam, lParam); return 1;
        case WM_SIZE: paint(PAINT_NORMAL); return 1;
        case WM_SHOWWINDOW:
            // wParam 1 shows and any other value hides; each half of lParam becomes a flag that is
            // true only when it is exactly 1.
            setItemVisible(wParam == 1 ? 1 : 0, LOWORD(lParam) == 1, HIWORD(lParam) == 1);
            return 1;
        case MSG_ITEM_VISIBLE_FLAG: return visibleFlag() ? 1 : 0;
        case WM_SETFOCUS: onSetFocus(window); return 1;
        case WM_KILLFOCUS: onKillFocus(window); return 1;
        case WM_MOUSEHOVER:
            // On hover the control's own cursor, if any, becomes the class cursor; on leave the
            // one saved in prop::savedCursor comes back.
            if (cursor_) setClassCursor(window, cursor_);
            raise(EVENT_MOUSE_ENTER, {index}, 1);
            return 1;
        case WM_MOUSELEAVE:
            if (HCURSOR own = reinterpret_cast<HCURSOR>(readProp(window, prop::savedCursor))) setClassCursor(window, own);
            raise(EVENT_MOUSE_LEAVE, {index}, 1);
            return 1;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // The handler gets the item index, the virtual key and the modifiers, and its result
            // is returned; with no handler the result is 1.
            return raise(EVENT_KEY_DOWN, {index, wParam, static_cast<std::uintptr_t>(keyModifiers())}, 1);
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return raise(EVENT_KEY_UP, {index, wParam, static_cast<std::uintptr_t>(keyModifiers())}, 1);
        case MSG_RECOMPOSE: composeToWindow(); return 1;
        case MSG_STOP_TRANSITIONS: stopTransitions(); return 1;
        default: return 1;  // WM_LBUTTONUP, MSG_ITEM_CLICKED and the rest change nothing
    }
}

// wParam 3: the control has moved, a container is told. Otherwise lParam (when given) is
// the new rectangle in the container; 0 moves silently, 1 repaints, 2 also presents,
// 4 moves without repainting.
bool Control::toolTipFollows(ToolTip& tip, bool hasTip, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) {
    // On show (wParam 1) the tool gets the control's absolute rectangle, on hide an empty one;
    // false still lets the message be handled normally.
    if (message == WM_SHOWWINDOW) {
        tip.setToolRect(itemIndex(), wParam == 1 ? absoluteRect() : RECT{0, 0, 0, 0});
        return false;
    }
    // Only WM_MOVE with a tip is taken over: default handling runs first so absoluteRect reads the
    // moved position, and true tells the caller the result is set.
    if (message != WM_MOVE || !hasTip) return false;
    // The tool follows the control to where the move put it.
    result = defaultMessage(window, message, wParam, lParam);
    tip.setToolRect(itemIndex(), absoluteRect());
    return true;
}

void Control::onMoveMessage(WPARAM wParam, LPARAM lParam) {
    // wParam 3 moves nothing: it forwards lParam to the container item, and only when
    // containerIndex is at least 1 and that item is a container.
    if (wParam == 3) {
        WindowRecord* record = windowRecord();
        const ItemRecord* holder = record ? record->item(containerIndex()) : nullptr;
        if (containerIndex() >= 1 && holder && holder->kind == KIND_CONTAINER)
            sendItemMessage(containerIndex(), handle(), MSG_CONTAINER_CHILD_ADDED, static_cast<WPARAM>(itemIndex()),
                            lParam);
        return;
    }
    // Example: wParam 2 gives present 1 and repaint 1, wParam 1 gives 0 and 1, and both 0 and 4
    // give 0 and 0.
    const int present = wParam == 2 ? 1 : 0;
    const int repaint = (wParam != 0 && wParam != 4) ? 1 : 0;
    // lParam points at a RECT whose right and bottom are turned into width and height; without
    // one, only the flags are passed.
    if (lParam) {
        const RECT r = *reinterpret_cast<const RECT*>(lParam);
        applyBounds(r.left, r.top, r.right - r.left, r.bottom - r.top, present, repaint);
    } else {
        applyBounds({}, {}, {}, {}, present, repaint);
    }
}

void Control::onSetFocus(HWND window) {
    // While a native child of the form has the keyboard focus, the form passes what it does
    // not handle to the default procedure instead of the window's previous one.
    HWND focus = GetFocus();
    // The swap happens only when a direct child of this window holds the focus and the saved
    // procedure is not already focusWindowProc.
    if (savedParentProcedure_ != focusProcAddress() && focus && focus != window && GetParent(focus) == window)
        writeProp(window, prop::previousProc, static_cast<std::intptr_t>(focusProcAddress()));
    SetFocus(window);
    raise(EVENT_FOCUS_GAINED, {static_cast<std::uintptr_t>(itemIndex())}, 1);
}

void Control::onKillFocus(HWND window) {
    // Puts back the procedure saved before onSetFocus swapped it; when none was saved the property
    // stays as it is.
    if (savedParentProcedure_) writeProp(window, prop::previousProc, static_cast<std::intptr_t>(savedParentProcedure_));
    raise(EVENT_FOCUS_LOST, {static_cast<std::uintptr_t>(itemIndex())}, 1);
    const ItemRecord* item = itemRecord();
    // Only item kind 3 and check boxes repaint after losing focus.
    if (item && (item->kind == 3 || item->kind == KIND_CHECK_BOX)) repaint();  // drops its focus look
}

// With a file, a failed load returns 0 and keeps the current cursor; without one, number picks a
// system cursor. Success returns 1.
int Control::setCursor(int number, const std::optional<Text>& file) {
    HCURSOR next = nullptr;
    bool fromFile = false;
    if (file) {
        next = LoadCursorFromFileA(file->c_str());
        if (!next) return 0;
        fromFile = true;
    } else {
        next = LoadCursorA(nullptr, systemCursorName(number));
    }
    HCURSOR previous = std::exchange(cursor_, next);
    const bool previousFromFile = std::exchange(cursorFromFile_, fromFile);
    // Only a hovered control changes the class cursor now; otherwise the next WM_MOUSEHOVER
    // applies it.
    if (isHovered()) setClassCursor(handle(), next);
    // System cursors are shared: only one loaded from a file is ours to destroy.
    releaseCursor(previous, previousFromFile);
    return 1;
}

void Control::releaseCursor(HCURSOR cursor, bool fromFile) {
    // A file cursor that is still the class cursor is replaced by the saved one first, so the
    // class never holds the destroyed handle.
    if (!cursor || !fromFile) return;
    HWND window = handle();
    if (window && classCursor(window) == cursor)
        setClassCursor(window, reinterpret_cast<HCURSOR>(readProp(window, prop::savedCursor)));
    DestroyCursor(cursor);
}

// Cached per n: the first call builds a thunk for operation kClassOperationBase + n, and later
// calls return it whatever argumentCount is. When the build fails it returns nullptr and nothing
// is cached.
CallbackThunk* Control::methodThunk(int n, int argumentCount) {
    if (CallbackThunk* cached = methodThunks_.find(n)) return cached;
    unique_thunk thunk = buildMethodThunk(kClassOperationBase + n, argumentCount);
    return thunk ? methodThunks_.add(n, std::move(thunk)) : nullptr;
}
