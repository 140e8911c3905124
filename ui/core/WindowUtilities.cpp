// Small window utilities shared by attaching, creating and the creation event.
#include <cstdlib>

#include "ui/core/Form.h"

// The offset uses the parent's outer window rectangle, not its client area. With no parent the
// offset is zero, so the screen rectangle comes back unchanged.
RECT windowRectInParent(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    RECT parent{};
    if (HWND p = GetParent(window)) GetWindowRect(p, &parent);
    OffsetRect(&r, -parent.left, -parent.top);
    return r;
}

// Click-through adds both bits only when neither is set yet, so an already layered window does not
// gain WS_EX_TRANSPARENT. The style is written only when it changes.
void addLayeredStyle(HWND window, bool clickThrough) {
    LONG_PTR ex = GetWindowLongPtrA(window, GWL_EXSTYLE);
    LONG_PTR next = ex;
    if (!clickThrough) {
        next |= WS_EX_LAYERED;
    } else if (!(ex & WS_EX_LAYERED) && !(ex & WS_EX_TRANSPARENT)) {
        next |= WS_EX_LAYERED | WS_EX_TRANSPARENT;
    }
    if (next != ex) SetWindowLongPtrA(window, GWL_EXSTYLE, next);
}

Text windowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    Text text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    // When GetWindowTextA yields nothing, the window is asked directly through WM_GETTEXTLENGTH
    // and WM_GETTEXT. Each buffer has one extra byte for the terminator and is trimmed to the
    // count actually copied, with a negative count giving an empty text.
    if (!text.empty()) return text;
    LRESULT asked = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    if (asked <= 0) return Text();
    text.assign(static_cast<size_t>(asked) + 1, '\0');
    LRESULT copied = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(asked) + 1,
                                  reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void stripFrameStyles(HWND window) {
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_BORDER);
    LONG_PTR ex = GetWindowLongPtrA(window, GWL_EXSTYLE) &
                  ~static_cast<LONG_PTR>(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
    SetWindowLongPtrA(window, GWL_STYLE, style);
    SetWindowLongPtrA(window, GWL_EXSTYLE, ex);
}

void reparentAttachedWindow(HWND window, HWND parent) {
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    // A popup loses WS_POPUP and WS_CLIPCHILDREN; every window gains WS_CHILD before SetParent
    // moves it under parent.
    if (style & WS_POPUP) style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CLIPCHILDREN);
    SetWindowLongPtrA(window, GWL_STYLE, style | WS_CHILD);
    SetParent(window, parent);
}

HWND createShadowWindow(HWND ownerWindow, const kx::NinePatchSkin& skin) {
    // The owner, the shadow sizes and a copy of the skin go into the shared pending variables
    // before CreateWindowExA, so they already hold this skin while the window is created.
    pendingShadowOwner = ownerWindow;
    pendingShadowWidth = skin.shadowWidth();
    pendingShadowRadius = skin.cornerRadius();
    shadowImage = skin.copy();
    return CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, "FCckyy", "",
                           WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX |
                               WS_SYSMENU | WS_DISABLED,
                           0, 0, 100, 100, ownerWindow, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void unregisterWindowClass(const Text& className) {
    UnregisterClassA(className.c_str(), GetModuleHandleA(nullptr));
}

namespace {
RECT workArea() {
    RECT r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}
}  // namespace

// SPI_GETWORKAREA gives the primary monitor's work area, which excludes the taskbar.
int workAreaWidth() {
    RECT r = workArea();
    return r.right - r.left;
}

int workAreaHeight() {
    RECT r = workArea();
    return r.bottom - r.top;
}

// Appends to list without clearing it, and returns only how many windows it added. Windows
// belonging to other threads are skipped.
int threadTopLevelWindows(std::vector<HWND>& list) {
    DWORD thread = GetCurrentThreadId();
    int added = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, nullptr, nullptr); w;
         w = FindWindowExA(nullptr, w, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) != thread) continue;
        list.push_back(w);
        ++added;
    }
    return added;
}

int isWindowDisabled(HWND window) {
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_DISABLED) ? 1 : 0;
}
