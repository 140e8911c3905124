/*
 * Support for the form tests. Plain windows have a class whose procedure appends every message to
 * one process-wide log and then does default handling. A message pump runs for a set time, and
 * LoggingItem has counters over its log. addItem writes an item into the record of a window that
 * is already attached, and wires the item's two thunks. The order is makePlainWindow, then
 * attaching a Form, then addItem; addItem gives 0 when the window has no record yet.
 */
#include "FormTestSupport.h"

namespace formtest {

// Forms cut their caption strips with GDI+, which the program starts before any form.
const bool gdiplusStarted = (gdiplusToken = gdiplusToken ? gdiplusToken : startGdiplus(), true);

std::vector<LoggedMessage>& plainLog() {
    // A function-local static exists from its first use, so windows made during other static
    // initialisation can log safely.
    static std::vector<LoggedMessage> log;
    return log;
}

int countPlain(HWND window, UINT message) {
    int n = 0;
    for (const LoggedMessage& m : plainLog())
        if (m.window == window && m.message == message) ++n;
    return n;
}

namespace {
LRESULT CALLBACK plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    plainLog().push_back({w, m, wp, lp});
    return DefWindowProcA(w, m, wp, lp);
}
}  // namespace

HWND makePlainWindow(int x, int y, int w, int h, const char* text, bool visible, DWORD style) {
    // The class is registered on the first call only; later windows reuse it.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = plainProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "KxPlainTestWindow";
        // CS_DBLCLKS lets real double clicks arrive as WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        RegisterClassA(&wc);
        registered = true;
    }
    HWND window = CreateWindowExA(0, "KxPlainTestWindow", text, style | WS_CLIPCHILDREN, x, y, w, h,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (visible) ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

void pumpMessages(DWORD ms) {
    // The loop body runs at least once, so pumpMessages(0) still drains the queue a single time.
    DWORD end = GetTickCount() + ms;
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

int LoggingItem::count(UINT message) const {
    int n = 0;
    for (const Entry& e : log)
        if (e.message == message) ++n;
    return n;
}

std::vector<UINT> LoggingItem::messages() const {
    std::vector<UINT> v;
    for (const Entry& e : log) v.push_back(e.message);
    return v;
}

int addItem(HWND window, LoggingItem& item, RECT rect, bool tabStop, int container) {
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return 0;
    // Writes the item as a plain button into the record's table; the returned index starts at 1.
    const int index = record->writeItem(KIND_PLAIN_BUTTON, container, tabStop, rect, &item, 0, 0);
    // Both thunks are stored under the new index, so the form can reach the item's handleMessage
    // and its event routine.
    record->setItemThunk(handleMessageThunkList, index, item.handleMessageThunk());
    record->setItemThunk(eventRoutineThunkList, index, item.eventRoutineThunk());
    item.setHandle(window);
    item.setItemIndex(index);
    return index;
}

}  // namespace formtest
