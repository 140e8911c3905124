#pragma once
// Messages to windowless items and to a form's own procedure, and the windows that
// follow a form (attached windows, the drop shadow) or sit inside it.
#include <windows.h>

#include <cstdint>

constexpr UINT MSG_BACKGROUND_CHANGED = 1166;

// Calls item `itemIndex`'s message-handler thunk with (window, message, wParam, lParam);
// 1 without a call when the window has no record or the item has no handler.
std::intptr_t sendItemMessage(int itemIndex, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the form's procedure thunk directly; -1 when the window has no record.
std::intptr_t callFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// visibilityMode 0: move every follower to the owner's origin plus its offsets, keeping
// its size; otherwise give each the visibility the owner is about to take.
void moveAttachedWindows(HWND window, int visibilityMode);
void syncShadowWindow(HWND window, int show, int visibilityMode);
int isWindowVisible(HWND window);
void notifyEmbeddedChildForms(HWND window);
void activateChildWindows(HWND window, int skipEmbedded);
void clearCaptureItem(HWND window);
// Empties the process's working set when the library's switch allows it.
void trimWorkingSet();
