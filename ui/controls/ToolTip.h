#pragma once
// One system tooltip window over which windowless controls show their tips: each tool is
// a rectangle of the owner window with a numeric id (the control's item index). Tools are
// subclassing tools, so the tooltip watches the owner's mouse messages itself.
#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <optional>

#include "base/ByteBlock.h"

// The version-1 record size: the tooltip accepts no other layout from an old caller.
constexpr UINT kToolInfoSize = static_cast<UINT>(offsetof(TTTOOLINFOA, lpszText) + sizeof(LPSTR));
#if defined(__i386__)
static_assert(kToolInfoSize == 40, "32-bit version-1 tool record");
#endif

class ToolTip {
public:
    // Copies name the same tooltip window; only destroy() ends it.
    ToolTip() = default;

    // The tooltip window, 0 when it could not be made; every tip line is at most 600
    // pixels wide.
    HWND create(HWND ownerWindow, int balloon = 0);
    void destroy();
    // With no rectangle the owner's client rectangle is used and written into `rect`.
    void addTool(std::optional<RECT>& rect, const Text& text, int id);
    void addTool(const RECT& rect, const Text& text, int id);
    // The tooltip asks the owner for the text each time it shows.
    void addCallbackTool(const RECT& rect, int id);
    LRESULT setBackColor(COLORREF color);
    LRESULT setTextColor(COLORREF color);
    // The previous maximum width.
    LRESULT setMaxWidth(int width);
    void removeTool(int id);
    int toolCount() const;
    void setToolRect(int id, const RECT& rect);
    void setToolText(int id, const Text& text);
    HWND handle() const { return tooltipWindow_; }
    HWND owner() const { return ownerWindow_; }

private:
    TTTOOLINFOA toolInfo(int id, const RECT& rect, const char* text) const;
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND tooltipWindow_ = nullptr;
    HWND ownerWindow_ = nullptr;
};
