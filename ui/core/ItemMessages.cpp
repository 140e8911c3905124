/*
 * Routes library messages either to a windowless item's handler thunk or to a form's procedure
 * thunk, both found through the window registry and called with the four message words. It also
 * keeps a skinned form's followers in step with it: attached windows take its offset position or
 * its coming visibility, and the drop shadow is resized around it or shown and hidden.
 */
#include "ui/core/ItemMessages.h"

#include "ui/core/RoutineCall.h"
#include "ui/core/WindowLibrary.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"

namespace {
// Packs the words in the order the thunk adapters read them: word 0 window, 1 message, 2 wParam, 3
// lParam, with lParam converted bit for bit to an unsigned word.
ArgumentList messageWords(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return {reinterpret_cast<std::uintptr_t>(window), message, wParam, static_cast<std::uintptr_t>(lParam)};
}

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Only windows whose skinned flag property is exactly 1 get a record here, so followers of any
// other window are left alone.
WindowRecord* skinnedRecordOf(HWND window) {
    if (readProp(window, prop::skinnedWindow) != 1) return nullptr;
    return windowRegistry.recordOf(window);
}
}  // namespace

std::intptr_t sendItemMessage(int itemIndex, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Item indexes start at 1, so zero or a negative index gives the same 1 as a missing handler.
    if (itemIndex <= 0) return 1;
    WindowRecord* record = windowRegistry.recordOf(window);
    // An index past the table is treated like a missing one rather than read blindly.
    CallbackThunk* handler = record ? record->itemThunk(handleMessageThunkList, itemIndex) : nullptr;
    if (!handler) return 1;
    return callRoutine(thunkAddress(handler), messageWords(window, message, wParam, lParam), 0);
}

std::intptr_t callFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return -1;
    return callRoutine(thunkAddress(record->procedureThunk), messageWords(window, message, wParam, lParam), 0);
}

void moveAttachedWindows(HWND window, int visibilityMode) {
    RECT owner = windowRect(window);
    WindowRecord* record = skinnedRecordOf(window);
    if (!record) return;
    // The loop stops at the smaller of the starting count and the current size, so followers added
    // while it runs are not visited and a shrunk list is not read past its end; each entry is
    // copied for the same reason.
    const size_t count = record->attachedWindows.size();
    // The target is the opposite of the owner's current visibility, so this must run before the
    // owner is shown or hidden.
    const int target = isWindowVisible(window) ? 0 : 1;
    for (size_t i = 0; i < count && i < record->attachedWindows.size(); ++i) {
        const AttachedWindow entry = record->attachedWindows[i];
        if (!IsWindow(entry.window)) continue;
        if (!visibilityMode) {
            RECT r = windowRect(entry.window);
            // Example: owner at (100, 50) with offsets (20, 30) puts the follower at (120, 80),
            // keeping its own width and height.
            MoveWindow(entry.window, owner.left + entry.dx, owner.top + entry.dy, r.right - r.left, r.bottom - r.top,
                       TRUE);
        } else if (isWindowVisible(entry.window) != target) {
            ShowWindow(entry.window, target ? SW_SHOWNA : SW_HIDE);
        }
    }
}

void syncShadowWindow(HWND window, int show, int visibilityMode) {
    HWND shadow = reinterpret_cast<HWND>(readProp(window, prop::shadowWindow));
    if (!shadow) return;
    if (!visibilityMode) {
        int k = static_cast<int>(readProp(shadow, prop::shadowWidth));
        RECT r = windowRect(window);
        // Example: owner (10, 20)-(210, 120) with k 8 gives a shadow at (2, 12) sized 216 by 116;
        // no repaint is asked because the shadow window repaints itself on WM_SIZE.
        MoveWindow(shadow, r.left - k, r.top - k, r.right - r.left + 2 * k, r.bottom - r.top + 2 * k, FALSE);
    } else {
        ShowWindow(shadow, show ? SW_SHOWNA : SW_HIDE);
    }
}

int isWindowVisible(HWND window) { return IsWindowVisible(window) ? 1 : 0; }

void notifyEmbeddedChildForms(HWND window) {
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        // Only visible children whose embedded property is exactly 1 are told and descended into;
        // the rest are skipped with their subtrees.
        if (!IsWindowVisible(child) || readProp(child, prop::embeddedChild) != 1) continue;
        SendMessageA(child, MSG_BACKGROUND_CHANGED, 0, 0);
        notifyEmbeddedChildForms(child);
    }
}

void activateChildWindows(HWND window, int skipEmbedded) {
    for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(window, child, nullptr, nullptr)) {
        if (!IsWindowVisible(child)) continue;
        // Embedded children are skipped only at the top level, since the recursive call passes 0.
        if (skipEmbedded && readProp(child, prop::embeddedChild) != 0) continue;
        SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
        InvalidateRect(child, nullptr, TRUE);
        activateChildWindows(child, 0);
    }
}

void clearCaptureItem(HWND window) {
    if (WindowRecord* record = windowRegistry.recordOf(window)) record->captureItem = 0;
}

void trimWorkingSet() {
    if (workingSetTrimDisabled) return;
    // Done in-process: the same effect as a helper program, without writing and running
    // an executable from the Windows folder.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
