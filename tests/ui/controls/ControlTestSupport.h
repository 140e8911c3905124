#pragma once
// What the control tests share: a probe control whose face says which paint state drew
// it, routines that record their calls and a recorder of the control timers.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/SystemSeams.h"
#include "ui/controls/Control.h"
#include "ui/core/Form.h"

namespace controltest {

// The face colour (premultiplied 0xAARRGGBB) each paint state fills with: opaque, except
// the transparent face after a leave; 0 for unknown states.
std::uint32_t probeFace(int state);

// A control with one face colour per paint state. It composes after every paint but one
// in state 0, and records the states it painted and the item messages it got.
class ProbeControl : public Control {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<int> paints;
    std::vector<Message> messages;
    int ownCalls = 0;  // calls of its one own class operation (method 1)

    // The control at (x, y) of the container with the given size, kind and tab stop.
    int createAt(HWND parent, int x, int y, int width, int height, int kind = KIND_PLAIN_BUTTON,
                 int tabStop = 0, int container = 0);
    void paint(int state) override;
    ThunkOperation thunkOperation(int n) const override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int count(UINT message) const;
    void clearLogs() {
        paints.clear();
        messages.clear();
    }
};

// Routines that record the words they are called with; each call's words in order.
std::vector<std::vector<std::uintptr_t>>& routineCalls();
RoutineAddress recordOneWord();
RoutineAddress recordThreeWords();  // answers 7

// Every control timer call while it lives; the real calls still run.
class TimerRecorder {
public:
    struct Started {
        UINT period;
        TIMERPROC proc;
        UINT_PTR id;
    };
    TimerRecorder();
    ~TimerRecorder();
    TimerRecorder(const TimerRecorder&) = delete;
    TimerRecorder& operator=(const TimerRecorder&) = delete;
    std::vector<Started> started;
    std::vector<UINT_PTR> killed;

private:
    seams::Override<seams::SetTimerFn> setTimer_;
    seams::Override<seams::KillTimerFn> killTimer_;
};


}  // namespace controltest
