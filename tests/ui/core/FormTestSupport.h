#pragma once
// Plain test windows whose own procedure logs what reaches it, and logging windowless items.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/core/Form.h"
#include "ui/controls/CaptionButtonBar.h"

namespace formtest {

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the plain windows' own procedure received, in order.
std::vector<LoggedMessage>& plainLog();
int countPlain(HWND window, UINT message);

// A top-level popup of its own class, which the library does not know; visible when asked.
HWND makePlainWindow(int x, int y, int w, int h, const char* text = "plain",
                     bool visible = true, DWORD style = WS_POPUP);

// Processes the queue until it is empty (and at most the given time).
void pumpMessages(DWORD ms = 50);

// A windowless item that logs every message the form sends it and answers `answer`.
class LoggingItem : public Widget {
public:
    struct Entry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Entry> log;
    LRESULT answer = 1;
    LRESULT handleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
        log.push_back({message, wParam, lParam});
        return answer;
    }
    int count(UINT message) const;
    std::vector<UINT> messages() const;
};

// Registers the item in the window's item table at the rectangle; returns its index.
int addItem(HWND window, LoggingItem& item, RECT rect, bool tabStop, int container = 0);

}  // namespace formtest
