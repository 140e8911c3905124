/*
 * Starts and kills thread timers that have no window, and keeps each live id so that killAll,
 * which the destructor runs, stops every timer still running.
 */
#include "ui/controls/ControlTimers.h"

#include <algorithm>
#include <utility>

#include "base/SystemSeams.h"

UINT_PTR ControlTimers::start(UINT period, TIMERPROC proc) {
    const UINT_PTR id = seams::setTimer(nullptr, 0, period, proc);
    if (id) running_.push_back(id);
    return id;
}

// Zero is never a live id, so it returns FALSE without calling the system.
BOOL ControlTimers::kill(UINT_PTR id) {
    if (!id) return FALSE;
    running_.erase(std::remove(running_.begin(), running_.end(), id), running_.end());
    return seams::killTimer(nullptr, id);
}

void ControlTimers::killAll() {
    for (UINT_PTR id : std::exchange(running_, {})) seams::killTimer(nullptr, id);
}
