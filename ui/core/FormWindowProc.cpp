// The window procedure of every skinned form: a switch over the messages that hands each
// one to a small handler and passes the rest on to the window's previous procedure.
#include "ui/core/Form.h"
#include "ui/paint/FormPaintStub.h"

LRESULT Form::defaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (className.empty()) {
        auto previous = reinterpret_cast<WNDPROC>(propValue(window, "Fc_hProc"));
        if (previous) return CallWindowProcA(previous, window, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Form::onCloseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!onClose(window, message, wParam, lParam)) return 0;
    if (fallbackProcedure && className.empty())
        setPropValue(formWindow, "Fc_hProc", static_cast<std::intptr_t>(fallbackProcedure));
    if (modal) restoreDisabledWindows();
    return defaultHandling(window, message, wParam, lParam);
}

// Items inside containers are left to their containers.
void Form::destroyItems(HWND window) {
    WindowRecord* record = recordOfWindow(window);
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

void Form::onShowWindowMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    moveAttachedWindows(window, 1);
    onShowWindow(window, wParam, lParam);
    if (wParam > 0) {
        if (propValue(ownerWindow, "Fc_Ckscxswc") == 1) syncShadowWindow(window, 1, 1);
    } else {
        syncShadowWindow(window, 0, 1);
    }
}

LRESULT Form::onPaintMessage(HWND window, LPARAM lParam) {
    if (repaintNeeded) {
        {
            win::PaintDC dc(window);
            if (!deferredFirstPaint) {
                if (lParam == 5)
                    present(window);
                else
                    presentFirstFrame(window, dc.get(), 1);
            }
        }
        repaintNeeded = 0;
        return 0;
    }
    win::PaintDC dc(window);
    RECT client{};
    GetClientRect(window, &client);
    HDC target = windowDCExcludingChildren(window, dc.get());
    if (HDC composed = reinterpret_cast<HDC>(propValue(window, "Fcsx_gycj")))
        BitBlt(target, 0, 0, client.right, client.bottom, composed, 0, 0, SRCCOPY);
    return 0;
}

LRESULT Form::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onCreate(window);
        if (createdRoutine) callRoutine(createdRoutine, {reinterpret_cast<std::uintptr_t>(window)});
        break;
    case WM_CLOSE:
        return onCloseMessage(window, message, wParam, lParam);
    case WM_DESTROY:
        raiseEvent(EVENT_DESTROYED, {reinterpret_cast<std::uintptr_t>(window)});
        destroyItems(window);
        break;
    case WM_NCDESTROY:
        onNcDestroy();
        break;
    case WM_SHOWWINDOW:
        onShowWindowMessage(window, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return 1;
    case WM_PAINT:
        return onPaintMessage(window, lParam);
    case MSG_GET_BACKGROUND_COLOR:
        return backgroundColor;
    case MSG_GET_BACKGROUND_VALUE:
        return backgroundAlpha;
    case MSG_BACKGROUND_CHANGED:
        repaintNeeded = 1;
        return 0;
    case MSG_GET_HOVERED_ITEM:
        return hoveredItem;
    case MSG_GET_FOCUSED_ITEM_RAW:
        return focusedItem;
    case MSG_SET_FOCUSED_ITEM_RAW:
        focusedItem = static_cast<int>(wParam);
        break;
    default:
        break;
    }
    return defaultHandling(window, message, wParam, lParam);
}

std::uintptr_t Form::raiseEvent(int event, std::initializer_list<std::uintptr_t> args) {
    Routine routine = eventRoutine(event);
    return routine ? callRoutine(routine, args) : 1;
}
