/*
 * Wraps one common-controls tooltip window for an owner window. create registers the class if
 * needed, creates the topmost window and caps tip width. Every later operation builds a
 * TTTOOLINFOA for the owner and a numeric id through toolInfo and passes it to send, which returns
 * 0 without sending when there is no window. Because a tool is found by owner and id, removal and
 * updates need only the id.
 */
#include "ui/controls/ToolTip.h"

namespace {

// The tooltip class comes from the common controls; registered once per process.
void registerTooltipClass() {
    // The static initialiser runs once per process, on the first create; later calls only read the
    // flag.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)registered;
}

// The record stays on the caller's stack; SendMessageA returns only after the tooltip has handled
// it.
LPARAM recordParam(TTTOOLINFOA& info) { return reinterpret_cast<LPARAM>(&info); }

}  // namespace

HWND ToolTip::create(HWND ownerWindow, int balloon) {
    registerTooltipClass();
    ownerWindow_ = ownerWindow;
    // TTS_ALWAYSTIP lets tips show even when the owner is not the active window.
    const DWORD style = balloon ? TTS_ALWAYSTIP | TTS_BALLOON : TTS_ALWAYSTIP;
    tooltipWindow_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr),
                                     nullptr);
    // Sent after creation; if creation failed, send skips it and returns 0.
    setMaxWidth(600);
    return tooltipWindow_;
}

// The handle is cleared too, so an operation after destroy reaches no window at all
// rather than whatever window later reuses the number.
void ToolTip::destroy() {
    if (tooltipWindow_) DestroyWindow(tooltipWindow_);
    tooltipWindow_ = nullptr;
}

TTTOOLINFOA ToolTip::toolInfo(int id, const RECT& rect, const char* text) const {
    TTTOOLINFOA info{};
    info.cbSize = kToolInfoSize;
    // uId holds the control's id, not a window handle, since TTF_IDISHWND is not set.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = ownerWindow_;
    info.uId = static_cast<UINT_PTR>(id);
    info.rect = rect;
    info.hinst = nullptr;
    // The record's text field is a non-const pointer; removal and rectangle updates pass nullptr
    // here.
    info.lpszText = const_cast<char*>(text);
    return info;
}

LRESULT ToolTip::send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return tooltipWindow_ ? SendMessageA(tooltipWindow_, message, wParam, lParam) : 0;
}

void ToolTip::addTool(std::optional<RECT>& rect, const Text& text, int id) {
    if (!rect) {
        RECT client{};
        GetClientRect(ownerWindow_, &client);
        // The client rectangle is written back into the caller's optional, so the caller keeps the
        // area actually used.
        rect = client;
    }
    addTool(*rect, text, id);
}

void ToolTip::addTool(const RECT& rect, const Text& text, int id) {
    TTTOOLINFOA info = toolInfo(id, rect, text.c_str());
    send(TTM_ADDTOOLA, 0, recordParam(info));
}

void ToolTip::addCallbackTool(const RECT& rect, int id) {
    TTTOOLINFOA info = toolInfo(id, rect, LPSTR_TEXTCALLBACKA);
    send(TTM_ADDTOOLA, 0, recordParam(info));
}

LRESULT ToolTip::setBackColor(COLORREF color) { return send(TTM_SETTIPBKCOLOR, color, 0); }
LRESULT ToolTip::setTextColor(COLORREF color) { return send(TTM_SETTIPTEXTCOLOR, color, 0); }
LRESULT ToolTip::setMaxWidth(int width) { return send(TTM_SETMAXTIPWIDTH, 0, width); }

void ToolTip::removeTool(int id) {
    // Deletion matches on owner and id only, so an empty rectangle and no text suffice.
    TTTOOLINFOA info = toolInfo(id, RECT{}, nullptr);
    send(TTM_DELTOOLA, 0, recordParam(info));
}

int ToolTip::toolCount() const { return static_cast<int>(send(TTM_GETTOOLCOUNT, 0, 0)); }

void ToolTip::setToolRect(int id, const RECT& rect) {
    TTTOOLINFOA info = toolInfo(id, rect, nullptr);
    send(TTM_NEWTOOLRECTA, 0, recordParam(info));
}

void ToolTip::setToolText(int id, const Text& text) {
    TTTOOLINFOA info = toolInfo(id, RECT{}, text.c_str());
    send(TTM_UPDATETIPTEXTA, 0, recordParam(info));
}
