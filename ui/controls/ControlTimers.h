#pragma once
// The thread timers one control runs: its fades' timer and the class's own (check
// animation, shimmer, slideshow). Their procedures are the item's thunks, so none may
// outlive the control's item: the ones still running when the control ends are killed.
#include <windows.h>

#include <vector>

class ControlTimers {
public:
    ControlTimers() = default;
    ~ControlTimers() { killAll(); }
    // A copy of a control runs none of its timers.
    ControlTimers(const ControlTimers&) {}
    ControlTimers& operator=(const ControlTimers&) { return *this; }

    // The new thread timer's id, 0 when none was made.
    UINT_PTR start(UINT period, TIMERPROC proc);
    BOOL kill(UINT_PTR id);
    void killAll();
    bool empty() const { return running_.empty(); }

private:
    std::vector<UINT_PTR> running_;
};
