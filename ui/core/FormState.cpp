// What a form does when its window is shown, hidden and destroyed, and its settings.
#include "ui/core/Form.h"

#include <algorithm>

#include "ui/paint/SurfaceHelpers.h"

namespace {

template <typename Fn>
void forEachChildWindow(HWND window, Fn fn) {
    // Starting from a parent, FindWindowExA visits that parent's direct children only, not their
    // children.
    for (HWND c = FindWindowExA(window, nullptr, nullptr, nullptr); c;
         c = FindWindowExA(window, c, nullptr, nullptr))
        fn(c);
}

}  // namespace

void Form::onShowWindow(HWND window, WPARAM show, LPARAM) {
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!show) {
        if (record) {
            // The loop walks a copy of the item list, so it is unaffected if handling a message
            // changes the record.
            for (const ItemRecord& item : std::vector<ItemRecord>(record->items)) {
                // Only items with container 0 and a positive index are told. On hide, items that
                // are not hidden get lParam 0x10000.
                if (item.container != 0 || item.index <= 0) continue;
                sendItemMessage(item.index, window, WM_SHOWWINDOW, 0, item.hidden ? 0 : 0x10000);
            }
        }
        forEachChildWindow(window, [](HWND c) {
            if (readProp(c, prop::embeddedChild) == 1) ShowWindow(c, SW_HIDE);
        });
        // On hide, the background surface is released.
        releaseSurfaceProperty(window, prop::backgroundSurface);
        return;
    }
    if (record) {
        for (const ItemRecord& item : std::vector<ItemRecord>(record->items)) {
            // Items marked hidden stay hidden when the form is shown.
            if (item.container != 0 || item.index <= 0 || item.hidden) continue;
            sendItemMessage(item.index, window, WM_SHOWWINDOW, 1, 0);
        }
    }
    if (embedded) {
        forEachChildWindow(window, [](HWND c) {
            // Embedded children not marked as hidden come back. SW_SHOWNA shows them without
            // activating them.
            if (readProp(c, prop::embeddedChild) == 1 && readProp(c, prop::embeddedHidden) == 0) ShowWindow(c, SW_SHOWNA);
        });
    }
    // The first show of an embedded form marks firstFrameShown and renders with the second flag
    // set; every later show renders with both flags false.
    if (embedded && firstPaintPending) {
        firstPaintPending = 0;
        writeProp(window, prop::firstFrameShown, 1);
        renderBackground(false, true);
    } else {
        renderBackground(false, false);
    }
    repaintNeeded = 1;
    // A layered form gets a posted WM_PAINT rather than waiting for the system to send one.
    if (readProp(window, prop::layeredMode) == 1) PostMessageA(window, WM_PAINT, 0, 0);
}

void Form::onNcDestroy() {
    HWND window = formWindowHandle;
    // The id is killed both as a timer of this window and as a thread timer, so it stops whichever
    // kind it is.
    if (fadeTimerId) {
        KillTimer(window, fadeTimerId);
        KillTimer(nullptr, fadeTimerId);
    }
    fadePreviousDC.reset();
    pictureSurface.reset();
    pictureWidth = pictureHeight = 0;
    fadeTimerId = 0;

    // An embedded window leaves its host's list with it: the host refreshes that list on
    // every resize, and a stale handle could by then name a stranger's window.
    if (embedded && ownerWindow) {
        if (WindowRecord* host = windowRegistry.recordOf(ownerWindow)) {
            auto& list = host->embeddedWindows;
            list.erase(std::remove(list.begin(), list.end(), window), list.end());
        }
    }

    // A skinned owner keeps the slot but marks it free, so firstFlaggedAttachedWindow hands it to
    // the next follower. A foreign owner is sent a message instead.
    if (ownerWindow) {
        WindowRecord* ownerRecord =
            readProp(ownerWindow, prop::skinnedWindow) == 1 ? windowRegistry.recordOf(ownerWindow) : nullptr;
        if (ownerRecord) {
            for (AttachedWindow& a : ownerRecord->attachedWindows) {
                if (a.window != window) continue;
                a.free = 1;
                break;
            }
        } else if (readProp(ownerWindow, prop::foreignRegistryIndex) > 0) {
            SendMessageA(ownerWindow, MSG_FOREIGN_FOLLOWER_GONE, 0, reinterpret_cast<LPARAM>(window));
        }
    }

    releaseSurfaceProperty(window, prop::backgroundSurface);
    releaseSurfaceProperty(window, prop::imageCache);
    titleBackground.reset();
    titleBand = RECT{};

    // The procedure saved by attach or create is put back before the record is released for reuse.
    SetWindowLongPtrA(window, GWLP_WNDPROC, readProp(window, prop::previousProc));

    if (WindowRecord* record = windowRegistry.recordOf(window)) record->releaseForReuse();
    resetFormFields();
    reset();
}

// Every field goes back to its state before the window, except what outlives one window:
// the previous procedure, the class name (unregistered at the next create or attach), the
// caption bar object, the disabled-window list, the deferred-paint flag and the press zone.
void Form::resetFormFields() {
    // A default-constructed form supplies the reset values, with the kept fields copied into it.
    // The Widget base part is saved and restored around the assignment, so only the form's own
    // fields are reset.
    Form fresh;
    fresh.fallbackProcedure = fallbackProcedure;
    fresh.className = className;
    fresh.captionBar = captionBar;
    fresh.disabledWindows = disabledWindows;
    fresh.deferredFirstPaint = deferredFirstPaint;
    fresh.maximizeButtonItem = maximizeButtonItem;
    fresh.pressZone = pressZone;
    Widget base = static_cast<const Widget&>(*this);
    *this = fresh;
    static_cast<Widget&>(*this) = base;
}

int Form::moveToGeometry(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                        std::optional<int> height) {
    // The result is 0 without a live window; otherwise it is MoveWindow's result.
    if (!IsWindow(formWindowHandle)) return 0;
    RECT r{};
    if (GetParent(formWindowHandle))
        r = windowRectInParent(formWindowHandle);
    else
        GetWindowRect(formWindowHandle, &r);
    // A value that is not given keeps the current one, measured in the parent for a child window.
    const int nx = x.value_or(r.left), ny = y.value_or(r.top);
    const int nw = width.value_or(r.right - r.left), nh = height.value_or(r.bottom - r.top);
    GeometryUpdate g;
    g.absoluteX = r.left;
    g.absoluteY = r.top;
    g.relativeX = nx;
    g.relativeY = ny;
    g.width = nw;
    g.height = nh;
    setGeometry(g);
    if (readProp(formWindowHandle, prop::layeredMode) == 0) repaintNeeded = 1;
    if (ownerWindow && followOwner) {
        // For a skinned owner, the offset in the owner's follower list is updated too, but only
        // when the stored slot number lies inside that list.
        if (readProp(ownerWindow, prop::skinnedWindow) == 1 && ownerListIndex >= 1) {
            WindowRecord* ownerRecord = windowRegistry.recordOf(ownerWindow);
            if (ownerRecord && ownerListIndex <= static_cast<int>(ownerRecord->attachedWindows.size())) {
                AttachedWindow& a = ownerRecord->attachedWindows[static_cast<size_t>(ownerListIndex - 1)];
                a.dx = nx;
                a.dy = ny;
            }
        }
        RECT owner{};
        GetWindowRect(ownerWindow, &owner);
        // For a following form, x and y are an offset: an owner at (200,100) with x 10 and y 20
        // puts the window at (210,120).
        return MoveWindow(formWindowHandle, owner.left + nx, owner.top + ny, nw, nh, TRUE);
    }
    return MoveWindow(formWindowHandle, nx, ny, nw, nh, TRUE);
}

void Form::close() {
    if (formWindowHandle) postClose();
}

namespace {
LPCSTR stockCursorId(int number) {
    static const WORD ids[] = {32515, 32651, 32513, 32648, 32646, 32643,
                               32645, 32642, 32644, 32516, 32514, 32649};
    // Numbers 1 to 12 pick an entry from the table; any other number falls back to the last id.
    if (number >= 1 && number <= 12) return MAKEINTRESOURCEA(ids[number - 1]);
    return MAKEINTRESOURCEA(32512);
}
}  // namespace

int Form::setCursor(int number, const Text& cursorFile) {
    HCURSOR old = cursor;
    if (cursorFile.empty()) {
        cursor = LoadCursorA(nullptr, stockCursorId(number));
        if (!cursor) return 0;
    } else {
        cursor = LoadCursorFromFileA(cursorFile.c_str());
        if (!cursor) {
            cursor = old;
            return 0;
        }
    }
    // Stock cursors are shared and never destroyed; only a cursor loaded from a file is ours.
    auto releaseCursor = [](HCURSOR c) {
        if (c && c != LoadCursorA(nullptr, IDC_ARROW)) DestroyCursor(c);
    };
    // With no item hovered, the class cursor is replaced now and the previous one released unless
    // it is the same. Otherwise only the form's old cursor is released. Either way the property
    // carries the new cursor.
    if (hoveredItem == 0) {
        HCURSOR previous = reinterpret_cast<HCURSOR>(
            SetClassLongPtrA(formWindowHandle, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor)));
        if (previous != cursor) releaseCursor(previous);
    } else if (old && old != cursor) {
        releaseCursor(old);
    }
    writeProp(formWindowHandle, prop::savedCursor, reinterpret_cast<std::intptr_t>(cursor));
    return 1;
}

int Form::topmost() const {
    if (embedded) return 0;
    return (GetWindowLongPtrA(formWindowHandle, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0;
}

int Form::topmost(bool on) {
    if (embedded) return 0;
    // The style bit alone does not change the z-order; the window manager keeps a window
    // above the others only when it is placed in the topmost band.
    SetWindowPos(formWindowHandle, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The requested state is returned, not read back from the window.
    return on ? 1 : 0;
}

void Form::setMaximizedBounds(int minWidth, int minHeight, std::optional<int> maxWidth,
                              std::optional<int> maxHeight) {
    sizeLimitsSet = 1;
    minTrackWidth = minWidth;
    minTrackHeight = minHeight;
    // A missing maximum takes the work area's width or height.
    maxTrackWidth = maxWidth.value_or(workAreaWidth());
    maxTrackHeight = maxHeight.value_or(workAreaHeight());
}

int Form::firstFlaggedAttachedWindow(HWND owner) const {
    if (readProp(owner, prop::skinnedWindow) != 1) return 0;
    WindowRecord* record = windowRegistry.recordOf(owner);
    if (!record) return 0;
    for (size_t i = 0; i < record->attachedWindows.size(); ++i)
        if (record->attachedWindows[i].free) return static_cast<int>(i) + 1;
    return 0;
}

int Form::isTransparentAt(int x, int y) const {
    HDC dc = surfaceProperty(formWindowHandle, prop::imageCache);
    // Only a pixel that is exactly 0 in the cached image counts as transparent.
    return GetPixel(dc, x, y) == 0 ? 1 : 0;
}

Form* Form::fromWindow(HWND window) {
    WindowRecord* record = windowRegistry.recordOf(window);
    return record ? static_cast<Form*>(record->form) : nullptr;
}

int Form::openModalCount() {
    WindowRegistry& registry = windowRegistry;
    int count = 0;
    // Registry numbers run from 1 to count. Two open modal forms give 2; none gives -1, not 0.
    for (int i = 1; i <= registry.count(); ++i)
        if (!registry.at(i)->free && registry.at(i)->modal) ++count;
    return count ? count : -1;
}
