#pragma once
// Messages to windowless items and to a form's own procedure, and the windows that
// follow a form (attached windows, the drop shadow) or sit inside it.
#include <windows.h>

#include <cstdint>

// Every message number of the library, in one table. Item messages go to a windowless
// item's handler directly (sendItemMessage); form messages to the form's own procedure.
enum LibraryMessage : UINT {
    // To a control.
    MSG_SET_BACKGROUND = 1150,         // wParam colour, lParam alpha
    MSG_ITEM_BACKGROUND_COLOR = 1151,  // answer: the background colour
    MSG_ITEM_BACKGROUND_ALPHA = 1152,  // answer: the background alpha
    MSG_ADD_CHILD_INDEX = 1153,        // to a container: wParam joins its children
    // Answers with the address of a rectangle that the next such answer overwrites: the
    // asker copies it at once.
    MSG_CONTAINER_ORIGIN = 1154,     // the container's rectangle in window coordinates
    MSG_ITEM_VISIBLE_FLAG = 1155,    // answer: 1 when visible
    MSG_ITEM_CLICKED = 1156,         // released over the item that took the press
    MSG_REMOVE_CHILD_INDEX = 1157,   // to a container: wParam leaves its children
    MSG_ITEM_RELATIVE_RECT = 1158,   // the item's rectangle relative to its container
    MSG_RECOMPOSE = 1162,            // compose the item's rectangle onto the window
    MSG_CONTAINER_CHILD_ADDED = 1181,    // wParam child, lParam its relative rectangle
    MSG_CONTAINER_CHILD_REMOVED = 1182,  // wParam child
    MSG_STOP_TRANSITIONS = 1183,         // end every fade at once
    MSG_GROUP_QUERY = 1185,              // to a group: non-zero keeps child wParam out of a cascade

    // To a form.
    MSG_SET_FOCUSED_ITEM = 1160,  // wParam item; 1 when it became focused
    MSG_GET_BACKGROUND_COLOR = 1163,
    MSG_GET_BACKGROUND_VALUE = 1164,
    MSG_GET_FOCUSED_ITEM = 1165,
    MSG_BACKGROUND_CHANGED = 1166,  // the background is stale; repaint it
    MSG_GET_HOVERED_ITEM = 1184,
    MSG_GET_FOCUSED_ITEM_RAW = 1186,
    MSG_SET_FOCUSED_ITEM_RAW = 1187,  // stores the focused index without focus events

    // To a host that code outside the library manages.
    MSG_FOREIGN_FOLLOWER_ADDED = 1077,
    MSG_FOREIGN_FOLLOWER_GONE = 1078,
    MSG_FOREIGN_CHILD_EMBEDDED = 1079,
    MSG_FOREIGN_CHILD_MOVED = 1080,
};

// Ctrl 1, Shift 2, Alt 4, as the keyboard state has them now.
int keyModifiers();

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
