// The window procedure of every skinned form: a switch over the messages that hands each
// one to a small handler and passes the rest on to the window's previous procedure.
#include "ui/core/Form.h"
#include "ui/controls/CaptionButtonBar.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

// forwardMessageToItem is called first for every message that reaches here. With an empty
// className the procedure saved in the previousProc property, if there is one, gets the message.
// With no saved procedure, or with a className set, DefWindowProcA gets it.
LRESULT Form::defaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    forwardMessageToItem(window, message, wParam, lParam);
    if (className.empty()) {
        auto previous = reinterpret_cast<WNDPROC>(readProp(window, prop::previousProc));
        if (previous) return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A false result from onClose swallows WM_CLOSE: 0 is returned and defaultHandling never runs, so
// the window stays open. Otherwise fallbackProcedure is stored as previousProc before
// defaultHandling runs, because that call reads the property. A modal form then restores the
// windows it disabled before the default close goes on.
LRESULT Form::onCloseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!onClose(window, message, wParam, lParam)) return 0;
    if (fallbackProcedure && className.empty())
        writeProp(formWindowHandle, prop::previousProc, static_cast<std::intptr_t>(fallbackProcedure));
    if (modal) restoreDisabledWindows();
    return defaultHandling(window, message, wParam, lParam);
}

// Items inside containers are left to their containers.
void Form::destroyItems(HWND window) {
    // The loop bound is checked against the live size and the item is copied, so that WM_DESTROY
    // sent to an item may change the items vector. The face DC is then reached again by index
    // rather than through the copy. Indices of 0 or less are skipped.
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return;
    const size_t count = record->items.size();
    for (size_t i = 0; i < count && i < record->items.size(); ++i) {
        const ItemRecord item = record->items[i];
        if (item.container != 0 || item.index <= 0) continue;
        sendItemMessage(item.index, window, WM_DESTROY, 0, 0);
        if (i < record->items.size() && record->items[i].faceDC) {
            deleteMemoryDC(record->items[i].faceDC);
            record->items[i].faceDC = nullptr;
        }
    }
}

// moveAttachedWindows runs before the onShowWindow hook. A non-zero wParam means the form is being
// shown, and its shadow is synced then only once the owner's firstFrameShown property is 1. A hide
// always syncs the shadow with 0.
void Form::onShowWindowMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    moveAttachedWindows(window, 1);
    onShowWindow(window, wParam, lParam);
    if (wParam > 0) {
        if (readProp(ownerWindow, prop::firstFrameShown) == 1) syncShadowWindow(window, 1, 1);
    } else {
        syncShadowWindow(window, 0, 1);
    }
}

// There are two paths. With repaintNeeded set the frame is presented anew, unless
// deferredFirstPaint holds it back; an lParam of 5 picks present and any other value picks
// presentFirstFrame. Without repaintNeeded the image in the imageCache property is copied over the
// client area, and nothing is drawn if there is no cache.
LRESULT Form::onPaintMessage(HWND window, LPARAM lParam) {
    if (repaintNeeded) {
        // Cleared before presenting: a repaint asked for during this one (a show animation
        // that falls back to a redraw) sets it again and is not lost.
        repaintNeeded = 0;
        win::PaintDC dc(window);
        if (!deferredFirstPaint) {
            if (lParam == 5)
                present(window);
            else
                presentFirstFrame(window, dc.get(), 1);
        }
        return 0;
    }
    win::PaintDC dc(window);
    RECT client{};
    GetClientRect(window, &client);
    HDC target = windowDCExcludingChildren(window, dc.get());
    if (HDC composed = surfaceProperty(window, prop::imageCache))
        BitBlt(target, 0, 0, client.right, client.bottom, composed, 0, 0, SRCCOPY);
    return 0;
}

namespace {

std::uintptr_t word(HWND w) { return reinterpret_cast<std::uintptr_t>(w); }
// signedLow and signedHigh sign-extend the 16-bit halves, so a point left of or above the client
// area stays negative: a low word of 0xFFF6 gives -10, not 65526.
int signedLow(LPARAM v) { return static_cast<short>(LOWORD(v)); }
int signedHigh(LPARAM v) { return static_cast<short>(HIWORD(v)); }

}  // namespace

// Returning 1 tells Windows the background is erased, so no default fill paints over the form. The
// cached image is copied in only for a form that is not layered and is coming back from minimized.
// The copy uses the stored formWidth and formHeight rather than the client rectangle.
LRESULT Form::onEraseBackground(HWND window, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    if (readProp(window, prop::layeredMode) != 1 && restoredFromMinimized) {
        HDC target = windowDCExcludingChildren(window, dc);
        if (HDC composed = surfaceProperty(window, prop::imageCache))
            BitBlt(target, 0, 0, formWidth, formHeight, composed, 0, 0, SRCCOPY);
    }
    return 1;
}

// A maximized form is fitted to the work area so it stops at the taskbar: a work area from 0,0 to
// 1920,1040 gives a maximum of 1920 by 1040 placed at 0,0. Otherwise the stored limits apply only
// when sizeLimitsSet is true; with neither, the system's values stay.
void Form::onGetMinMaxInfo(LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (maximized) {
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        info->ptMaxPosition = {work.left, work.top};
        info->ptMinTrackSize = {minTrackWidth, minTrackHeight};
        info->ptMaxTrackSize = {work.right - work.left, work.bottom - work.top};
        info->ptMaxSize = info->ptMaxTrackSize;
    } else if (sizeLimitsSet) {
        info->ptMinTrackSize = {minTrackWidth, minTrackHeight};
        info->ptMaxTrackSize = {maxTrackWidth, maxTrackHeight};
        info->ptMaxSize = info->ptMaxTrackSize;
    }
}

// Runs before each move or resize, and sizeChanged is worked out before formWidth and formHeight
// take the new size. A size change on a visible form calls the resizing routine and re-renders the
// background. A pure move, or a size change while hidden, calls the moving routine instead.
void Form::onWindowPosChanging(HWND window, LPARAM lParam) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // A change with cx or cy of 0 or less leaves all stored values as they are.
    if (pos->cx <= 0 || pos->cy <= 0) return;
    const bool sizeChanged = pos->cx != formWidth || pos->cy != formHeight;
    if (pos->y < 0 && dragMoving) {
        // A drag above the top screen edge keeps the height.
        RECT client{};
        GetClientRect(window, &client);
        pos->cy = client.bottom;
    }
    formWidth = pos->cx;
    formHeight = pos->cy;
    if (sizeChanged && ::isWindowVisible(window)) {
        if (resizingRoutine)
            callRoutine(resizingRoutine, {word(window), static_cast<std::uintptr_t>(pos->cx),
                                          static_cast<std::uintptr_t>(pos->cy)});
        if (!embedded) {
            renderBackground(false, false);
        } else {
            // An embedded form re-renders only when its owner's foreignRegistryIndex is negative,
            // or is 0 while the owner's registryIndex is non-zero.
            HWND host = ownerWindow;
            std::intptr_t foreign = readProp(host, prop::foreignRegistryIndex);
            if ((foreign < 0 || (foreign == 0 && readProp(host, prop::registryIndex) != 0)) &&
                isWindowVisible(window))
                renderBackground(false, false);
        }
    } else if (movingRoutine) {
        callRoutine(movingRoutine, {word(window), static_cast<std::uintptr_t>(pos->x),
                                    static_cast<std::uintptr_t>(pos->y)});
    }
}

// The WINDOWPOS is copied. When there is no followed owner, owner stays all zero, so the relative
// position equals the absolute one.
void Form::onWindowPosChanged(HWND window, LPARAM lParam) {
    const WINDOWPOS pos = *reinterpret_cast<const WINDOWPOS*>(lParam);
    RECT owner{};
    if (ownerWindow && followOwner) {
        GetWindowRect(ownerWindow, &owner);
        WindowRecord* ownerRecord =
            readProp(ownerWindow, prop::skinnedWindow) == 1 ? windowRegistry.recordOf(ownerWindow) : nullptr;
        // ownerListIndex is 1-based into the owner's attachedWindows. The offset from the owner's
        // top-left corner is stored in that entry.
        if (ownerRecord && ownerListIndex > 0 &&
            ownerListIndex <= static_cast<int>(ownerRecord->attachedWindows.size())) {
            AttachedWindow& a = ownerRecord->attachedWindows[static_cast<size_t>(ownerListIndex - 1)];
            a.dx = pos.x - owner.left;
            a.dy = pos.y - owner.top;
        } else if (readProp(ownerWindow, prop::foreignRegistryIndex) > 0 && dragPending) {
            // The offset is packed with y in the high word and x in the low word, so dx 10 and dy
            // 20 give 0x0014000A. A negative x fills only the low word: -5 becomes 0xFFFB.
            SendMessageA(ownerWindow, MSG_FOREIGN_CHILD_MOVED,
                         (static_cast<WPARAM>(pos.y - owner.top) << 16) |
                             static_cast<WORD>(pos.x - owner.left),
                         reinterpret_cast<LPARAM>(window));
        }
    }
    GeometryUpdate g;
    g.absoluteX = pos.x;
    g.absoluteY = pos.y;
    g.relativeX = pos.x - owner.left;
    g.relativeY = pos.y - owner.top;
    g.width = pos.cx;
    g.height = pos.cy;
    setGeometry(g);
    if (embedded && readProp(ownerWindow, prop::foreignRegistryIndex) > 0) repaintNeeded = 1;
    moveAttachedWindows(window, 0);
    syncShadowWindow(window, 0, 0);
}

// The moved event fires first. Only an embedded form whose owner has shown its first frame goes
// on. A layered owner is told its background changed and gets a WM_PAINT posted; otherwise the
// form marks itself for a repaint and invalidates without erasing.
void Form::onMoveMessage(HWND window, LPARAM lParam) {
    onMoved(window, lParam);
    if (!embedded || readProp(ownerWindow, prop::firstFrameShown) != 1) return;
    if (readProp(ownerWindow, prop::layeredMode) == 1) {
        SendMessageA(ownerWindow, MSG_BACKGROUND_CHANGED, 0, 0);
        PostMessageA(ownerWindow, WM_PAINT, 0, 0);
    } else {
        repaintNeeded = 1;
        InvalidateRect(window, nullptr, FALSE);
    }
}

// Re-lays the title and rounded region, moves the caption buttons and fires the resized event. It
// then picks one repaint path by layering, visibility and embedding.
void Form::onSizeMessage(HWND window, LPARAM lParam) {
    layoutTitle();
    updateRoundedRegion();
    if (captionBar->hasHandle()) {
        const int b = borderWidth;
        // The caption bar sits against the right edge inside the border: client width 400, bar
        // width 90 and border 3 give x = 400 - 90 - 3 + 2 = 309. With border 3, y is 1 for style 0
        // and 0 for other styles; with no border, y is 0 and -1.
        const int x = signedLow(lParam) - captionBar->width() - b + (b > 0 ? 2 : 0);
        const int y = captionButtonStyle == 0 ? b - (b > 0 ? 2 : 0) : b - (b > 0 ? 3 : 1);
        captionBar->move(x, y);  // silently: the next present shows it
    }
    onResized(window, lParam);
    const bool visible = ::isWindowVisible(window) != 0;
    const bool layeredNow = readProp(window, prop::layeredMode) == 1;
    if (layeredNow && visible) {
        repaintNeeded = 1;
        PostMessageA(window, WM_PAINT, 0, 0);
    } else if (visible && !layeredNow && !embedded) {
        repaintNeeded = 1;
        if (WindowRecord* record = windowRegistry.recordOf(window)) {
            // The list is copied because SendMessageA lets children change the record while the
            // loop runs. After a restore from minimized, only direct children are reactivated;
            // otherwise each visible embedded window is told its background changed.
            for (HWND child : std::vector<HWND>(record->embeddedWindows)) {
                if (!IsWindowVisible(child)) continue;
                if (restoredFromMinimized) {
                    if (GetParent(child) == window) activateChildWindows(child, 1);
                } else {
                    SendMessageA(child, MSG_BACKGROUND_CHANGED, 0, 0);
                    InvalidateRect(child, nullptr, FALSE);
                }
            }
        }
        // restoredFromMinimized is used only once here. deferredFirstPaint is cleared before the
        // WM_PAINT is posted, so onPaintMessage no longer holds the frame back.
        restoredFromMinimized = 0;
        if (deferredFirstPaint) {
            deferredFirstPaint = 0;
            PostMessageA(window, WM_PAINT, 0, 0);
        }
    } else if (embedded && readProp(ownerWindow, prop::layeredMode) != 1 && isWindowVisible(window)) {
        repaintNeeded = 1;
    } else if (embedded && readProp(ownerWindow, prop::layeredMode) == 1 && visible) {
        repaintNeeded = 1;
        if (readProp(ownerWindow, prop::firstFrameShown) == 1) {
            SendMessageA(ownerWindow, MSG_BACKGROUND_CHANGED, 0, 0);
            PostMessageA(ownerWindow, WM_PAINT, 0, 0);
        }
    }
}

// Hover and leave tracking is requested on each move until WM_MOUSEHOVER sets mouseTracking. A
// hover time of 1 ms makes that message arrive almost at once.
void Form::onMouseMoveMessage(HWND window, LPARAM lParam) {
    if (!mouseTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;  // the record's size differs between the builds
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = window;
        track.dwHoverTime = 1;
        TrackMouseEvent(&track);
    }
    // hoveredItem is updated before onMouseMove, which compares it with lastHoveredItem to send
    // hover and leave notices. Drag-move or resize is tried only after a press has set
    // dragPending.
    hoveredItem = itemAt(signedLow(lParam), signedHigh(lParam));
    updateSizingCursor(window, lParam);
    onMouseMove(window, lParam);
    if (windowRegistry.recordOf(window) && dragPending) dragMoveOrSize(window, lParam);
}

// Setting mouseTracking stops further tracking requests. The form's cursor is written into the
// window class only when it differs; Windows uses the class cursor for each window of that class.
void Form::onMouseHoverMessage(HWND window) {
    mouseTracking = 1;
    if (cursor && cursor != reinterpret_cast<HCURSOR>(GetClassLongPtrA(formWindowHandle, GCLP_HCURSOR)))
        SetClassLongPtrA(formWindowHandle, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
    onMouseEnter(window);
}

// Clearing mouseTracking re-arms tracking on the next move, and dragPending is dropped so a later
// move cannot start a drag. hoveredItem is zeroed before onMouseMove, so the item last under the
// mouse gets WM_MOUSELEAVE.
void Form::onMouseLeaveMessage(HWND window, LPARAM lParam) {
    mouseTracking = 0;
    dragPending = 0;
    clearCaptureItem(formWindowHandle);
    onMouseLeave(window);
    hoveredItem = 0;
    onMouseMove(window, lParam);
}

// Only the low word of wParam holds the activation state. On deactivation the focused item loses
// focus, the focus-lost event fires and the working set is trimmed unless that is disabled. On
// activation the window takes keyboard focus before the focused item gets WM_SETFOCUS.
void Form::onActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        if (focusedItem > 0) sendItemMessage(focusedItem, window, WM_KILLFOCUS, wParam, lParam);
        raiseEvent(EVENT_FOCUS_LOST, {word(window)});
        if (!workingSetTrimDisabled) trimWorkingSet();
        return;
    }
    if (focusedItem > 0) {
        SetFocus(window);
        sendItemMessage(focusedItem, window, WM_SETFOCUS, wParam, lParam);
    }
    raiseEvent(EVENT_FOCUS_GAINED, {word(window)});
}

// A key routine that returns 0 consumes the key before anything else. TAB acts on key-up only,
// moving focus forward. After that, a focused item returning 0 consumes the key; otherwise
// defaultHandling runs.
LRESULT Form::onKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool down) {
    if (RoutineAddress r = eventRoutine(down ? EVENT_KEY_DOWN : EVENT_KEY_UP)) {
        if (callRoutine(r, {word(window), wParam, static_cast<std::uintptr_t>(keyModifiers())}) == 0)
            return 0;
    }
    if (!down && wParam == VK_TAB) focusNextItem();
    if (focusedItem > 0 && sendItemMessage(focusedItem, window, message, wParam, lParam) == 0) return 0;
    return defaultHandling(window, message, wParam, lParam);
}

// Only caption styles 0 and 1 have a maximize button to change. Style 1 passes three numbers and
// std::nullopt where style 0 passes four.
void Form::showMaximizeGlyph(bool restoreGlyph) {
    if (!captionBar->hasHandle() || (captionButtonStyle != 0 && captionButtonStyle != 1)) return;
    if (restoreGlyph) {
        if (captionButtonStyle == 0)
            captionBar->setItem(maximizeButtonItem, 23, 24, 25, 26, Text(), Text("还原"));
        else
            captionBar->setItem(maximizeButtonItem, 7, 8, 9, std::nullopt, Text(), Text("还原"));
    } else {
        if (captionButtonStyle == 0)
            captionBar->setItem(maximizeButtonItem, 19, 20, 21, 22, Text(), Text("最大化"));
        else
            captionBar->setItem(maximizeButtonItem, 4, 5, 6, std::nullopt, Text(), Text("最大化"));
    }
}

// Only the flags change here; the message then goes on to defaultHandling, which carries out the
// command. maximizedBeforeMinimize keeps the maximized state across a minimize, so a restore
// brings it back.
void Form::onSysCommand(HWND window, WPARAM command) {
    switch (command) {
    case SC_MAXIMIZE:
        minimized = 0;
        maximized = 1;
        showMaximizeGlyph(true);
        syncShadowWindow(window, 0, 1);
        break;
    case SC_RESTORE:
        minimized = 0;
        maximized = maximizedBeforeMinimize;
        showMaximizeGlyph(false);
        syncShadowWindow(window, 1, 1);
        break;
    case SC_MINIMIZE:
        maximizedBeforeMinimize = maximized;
        minimized = 1;
        maximized = 0;
        syncShadowWindow(window, 0, 1);
        break;
    default:
        break;
    }
}

// WM_QUERYOPEN goes on to defaultHandling afterwards. For a form that is not embedded,
// restoredFromMinimized is set for the next WM_SIZE and WM_ERASEBKGND. Each visible embedded
// window also gets a WM_PAINT posted.
void Form::onQueryOpen(HWND window) {
    minimized = 0;
    maximized = maximizedBeforeMinimize;
    if (!embedded) {
        restoredFromMinimized = 1;
        if (WindowRecord* record = windowRegistry.recordOf(window))
            for (HWND child : record->embeddedWindows)
                if (IsWindowVisible(child)) PostMessageA(child, WM_PAINT, 0, 0);
    }
    syncShadowWindow(window, 1, 1);
}

// Ten ticks from alpha 25 to 250; the last one ends the fade. WM_TIMER carries the id given
// to SetTimer, while Windows promises only a non-zero return for a window timer, so the id
// is compared with the constant. A tick after the end (a message already queued) finds no
// fade running and does nothing: it would compose at 275 over no old background.
void Form::onFadeTimer(WPARAM timerId) {
    if (timerId != kCrossFadeTimerId || readProp(formWindowHandle, prop::crossFading) != 1) return;
    crossFadeStep(fadeAlpha);
    if (fadeAlpha >= 250) {
        writeProp(formWindowHandle, prop::crossFading, 0);
        writeProp(formWindowHandle, prop::crossFadeSource, 0);
        writeProp(formWindowHandle, prop::crossFadeAlpha, 0);
        KillTimer(formWindowHandle, kCrossFadeTimerId);
        fadePreviousDC.reset();
    }
    fadeAlpha += 25;
}

// r starts at 1, so an unlisted button message goes on to defaultHandling; a handler's 0 ends
// handling there. A left press recomputes hoveredItem, because a press can arrive with no move
// before it. A left release puts fallbackProcedure back into previousProc when another procedure
// is stored, and ends any pending drag.
LRESULT Form::onButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 1;
    switch (message) {
    case WM_LBUTTONDOWN:
        hoveredItem = itemAt(signedLow(lParam), signedHigh(lParam));
        r = onLeftButtonDown(window, message, wParam, lParam);
        break;
    case WM_LBUTTONUP:
        if (fallbackProcedure &&
            readProp(window, prop::previousProc) != static_cast<std::intptr_t>(fallbackProcedure))
            writeProp(window, prop::previousProc, static_cast<std::intptr_t>(fallbackProcedure));
        dragPending = 0;
        r = onLeftButtonUp(window, message, wParam, lParam);
        break;
    case WM_LBUTTONDBLCLK: r = onDoubleClick(window, message, wParam, lParam); break;
    case WM_RBUTTONDOWN: r = onRightButtonDown(window, message, wParam, lParam); break;
    case WM_RBUTTONUP: r = onRightButtonUp(window, message, wParam, lParam); break;
    case WM_RBUTTONDBLCLK: r = onRightDoubleClick(window, message, wParam, lParam); break;
    default: break;
    }
    if (r == 0) return 0;
    return defaultHandling(window, message, wParam, lParam);
}

// The focused item sees the message first, but its result is ignored: defaultHandling runs as
// well.
LRESULT Form::sendToFocusedItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (focusedItem > 0) sendItemMessage(focusedItem, window, message, wParam, lParam);
    return defaultHandling(window, message, wParam, lParam);
}

// Cases that break go on to defaultHandling. Cases that return, including the custom MSG_ queries,
// skip it.
LRESULT Form::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_IME_COMPOSITION:
    case WM_SETCURSOR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CHAR:
    case WM_HOTKEY:
        return sendToFocusedItem(window, message, wParam, lParam);
    case WM_CREATE:
        onCreate(window);
        if (createdRoutine) callRoutine(createdRoutine, {word(window)});
        break;
    case WM_CLOSE:
        return onCloseMessage(window, message, wParam, lParam);
    case WM_DESTROY:
        raiseEvent(EVENT_DESTROYED, {word(window)});
        destroyItems(window);
        break;
    case WM_NCDESTROY:
        // Before the window goes, a layered owner is told its background changed and gets a
        // WM_PAINT posted.
        if (embedded && readProp(ownerWindow, prop::layeredMode) == 1) {
            SendMessageA(ownerWindow, MSG_BACKGROUND_CHANGED, 0, 0);
            PostMessageA(ownerWindow, WM_PAINT, 0, 0);
        }
        onNcDestroy();
        break;
    case WM_SHOWWINDOW:
        onShowWindowMessage(window, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        return onEraseBackground(window, wParam);
    case WM_PAINT:
        return onPaintMessage(window, lParam);
    case WM_SETTEXT:
        drawTitle(nullptr, false);
        break;
    case WM_GETMINMAXINFO:
        onGetMinMaxInfo(lParam);
        break;
    case WM_EXITSIZEMOVE:
        dragPending = 0;
        break;
    case WM_WINDOWPOSCHANGING:
        onWindowPosChanging(window, lParam);
        break;
    case WM_WINDOWPOSCHANGED:
        onWindowPosChanged(window, lParam);
        break;
    case WM_MOVE:
        onMoveMessage(window, lParam);
        break;
    case WM_SIZE:
        onSizeMessage(window, lParam);
        break;
    case WM_MOUSEMOVE:
        onMouseMoveMessage(window, lParam);
        break;
    case WM_MOUSEHOVER:
        onMouseHoverMessage(window);
        break;
    case WM_MOUSELEAVE:
        onMouseLeaveMessage(window, lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return onButtonMessage(window, message, wParam, lParam);
    case WM_ACTIVATE:
        onActivate(window, wParam, lParam);
        break;
    // With a focused item, WM_IME_CHAR is handed to it and 1 is returned, so defaultHandling never
    // sees the message.
    case WM_IME_CHAR:
        if (focusedItem > 0) {
            sendItemMessage(focusedItem, window, message, wParam, lParam);
            return 1;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return onKey(window, message, wParam, lParam, true);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return onKey(window, message, wParam, lParam, false);
    case WM_SYSCOMMAND:
        onSysCommand(window, wParam);
        break;
    case WM_QUERYOPEN:
        onQueryOpen(window);
        break;
    case WM_MOUSEWHEEL:
        onMouseWheel(window, message, wParam, lParam);
        break;
    case WM_TIMER:
        onFadeTimer(wParam);
        break;
    case MSG_SET_FOCUSED_ITEM:
        return setFocusedItem(static_cast<int>(wParam)) ? 1 : 0;
    case MSG_GET_FOCUSED_ITEM:
        return focusedItemIndex();
    case MSG_GET_HOVERED_ITEM:
        return hoveredItem;
    case MSG_GET_FOCUSED_ITEM_RAW:
        return focusedItem;
    case MSG_SET_FOCUSED_ITEM_RAW:
        focusedItem = static_cast<int>(wParam);
        break;
    case MSG_GET_BACKGROUND_COLOR:
        return backgroundColor;
    case MSG_GET_BACKGROUND_VALUE:
        return backgroundAlpha;
    // This only marks the form for a repaint; the next WM_PAINT presents it.
    case MSG_BACKGROUND_CHANGED:
        repaintNeeded = 1;
        return 0;
    default:
        break;
    }
    return defaultHandling(window, message, wParam, lParam);
}

// An event with no routine yields 1 rather than 0.
std::uintptr_t Form::raiseEvent(int event, std::initializer_list<std::uintptr_t> args) {
    RoutineAddress routine = eventRoutine(event);
    return routine ? callRoutine(routine, args) : 1;
}
