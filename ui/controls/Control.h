#pragma once
// The base of the windowless controls: a Widget that lives as an item in its parent
// form's item table and answers the form's item messages.
#include "ui/core/Widget.h"

class Control : public Widget {
public:
    // Writes the item's entry in the parent window's record, stores the container and item
    // indexes and the seven thunks, and tells a container of kind 27. The new item index,
    // 0 when the parent carries no registry index.
    int registerItem(HWND parent, int kind, int container, int tabStop, const RECT& rect);

    // The common answer to item messages: 1 (go on) unless swallowed.
    LRESULT handleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        return handleCommonMessage(window, message, wParam, lParam);
    }
};
