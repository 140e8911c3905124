// Windows that the library creates itself: one class per registry record.
#include <string>

#include "ui/core/Form.h"

namespace {

// Centred in real arithmetic, truncated toward zero only at the end.
int centred(double origin, double extent, double size) {
    return static_cast<int>(origin + (extent - size) / 2.0);
}

DWORD createdExStyle(const CreateOptions& o) {
    DWORD ex = 0;
    if (o.layered) ex |= WS_EX_LAYERED;
    if (o.clickThrough) ex |= WS_EX_TRANSPARENT;
    ex |= o.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (o.topmost) ex |= WS_EX_TOPMOST;
    return ex;
}

DWORD createdStyle(bool modal, bool visible) {
    DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU;
    if (modal) return style | 0x40;  // the class-specific bit that marks a modal form
    if (!visible) style &= ~static_cast<DWORD>(WS_VISIBLE);
    return style;
}

}  // namespace

HWND Form::create(const CreateOptions& o) {
    if (formWindowHandle) return nullptr;
    if (!className.empty()) unregisterWindowClass(className);
    ownerWindow = IsWindow(o.ownerWindow) ? o.ownerWindow : nullptr;
    embedded = 0;

    const int width = o.width, height = o.height;
    int x, y;
    if (ownerWindow) {
        RECT r{};
        GetWindowRect(ownerWindow, &r);
        x = o.x ? *o.x : centred(r.left, r.right - r.left, width);
        y = o.y ? *o.y : centred(r.top, r.bottom - r.top, height);
    } else {
        // The work area's own origin is not added: a task bar at the top or left is ignored.
        x = o.x ? *o.x : centred(0, workAreaWidth(), width);
        y = o.y ? *o.y : centred(0, workAreaHeight(), height);
    }

    takeOptions(o, width, height);
    modal = o.modal;
    createdRoutine = o.createdRoutine;
    roundedCorners = o.roundedCorners;
    disabledWindowsRestored = 0;
    if (!layered) deferredFirstPaint = 1;
    fadePlainBackground(false);
    setBackgroundBitmap(backgroundImage);
    if (ownerWindow) followOwner = o.followOwner;
    const bool skinLoaded = o.skin.isLoaded();
    frameSkinLoaded = skinLoaded;
    setBorderWidth(o.skin, false);

    const DWORD exStyle = createdExStyle(o);
    const int index = claimWindowRecord();
    WindowRecord& record = *windowRegistry.at(index);
    className = "VantorWindow_" + std::to_string(index);
    unregisterWindowClass(className);
    registerWindowClass(className.c_str(), reinterpret_cast<WNDPROC>(thunkAddress(record.procedureThunk)));
    fallbackProcedure = thunkAddress(record.procedureThunk);

    GeometryUpdate g;
    g.relativeX = x;
    g.relativeY = y;
    g.width = width;
    g.height = height;
    g.skinLoaded = skinLoaded;
    g.skin = &o.skin;
    setGeometry(g);
    storeText(o.title);

    if (modal) {
        std::vector<HWND> windows;
        threadTopLevelWindows(windows);
        for (HWND w : windows) {
            if (isWindowDisabled(w)) continue;
            disabledWindows.push_back(w);
            EnableWindow(w, FALSE);
        }
    }

    HWND window = CreateWindowExA(exStyle, className.c_str(), o.title.c_str(),
                                  createdStyle(modal, o.visible), x, y, width, height, ownerWindow,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) {
        // Nothing else would ever give the windows back their input, nor the record its
        // freedom: the window that would close and destroy does not exist.
        restoreDisabledWindows();
        releaseUnusedRecord(index);
    }
    buildCaptionBar(index, o.captionButtons);
    if (window) {
        WindowRecord& created = *windowRegistry.at(index);
        created.modal = modal ? 1 : 0;
    }
    if (modal) runModalLoop();
    return window;
}

// Only a modal create fills the list, so it serves every way out of a modal form.
void Form::restoreDisabledWindows() {
    if (disabledWindowsRestored) return;
    disabledWindowsRestored = 1;
    for (HWND w : disabledWindows) EnableWindow(w, TRUE);
    disabledWindows.clear();
}

// A record claimed for a window that never came to exist goes back to the registry.
void Form::releaseUnusedRecord(int index) {
    WindowRecord& record = *windowRegistry.at(index);
    if (record.free || record.window) return;
    record.procedureThunk.reset();
    record.free = 1;
    record.modal = 0;
    unregisterWindowClass(className);
    setItemIndex(0);
}
