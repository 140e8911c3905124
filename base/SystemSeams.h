#pragma once
// Calls whose effect a test cannot observe, or whose failure it cannot bring about, on the
// platform: the shell, the beep, the thread timers and the main window's creation. Each is
// a function pointer that defaults to the real call; a test swaps in a recording one and
// puts it back.
#include <windows.h>
#include <shellapi.h>

namespace seams {

using ShellExecuteFn = decltype(&::ShellExecuteA);
using MessageBeepFn = decltype(&::MessageBeep);
using SetTimerFn = decltype(&::SetTimer);
using KillTimerFn = decltype(&::KillTimer);
using CreateWindowExFn = decltype(&::CreateWindowExA);

inline ShellExecuteFn shellExecute = &::ShellExecuteA;
inline MessageBeepFn messageBeep = &::MessageBeep;
inline SetTimerFn setTimer = &::SetTimer;
inline KillTimerFn killTimer = &::KillTimer;
inline CreateWindowExFn createWindowEx = &::CreateWindowExA;

// Points one seam elsewhere for a scope.
template <typename Fn>
class Override {
public:
    Override(Fn& slot, Fn replacement) : slot_(slot), saved_(slot) { slot_ = replacement; }
    ~Override() { slot_ = saved_; }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

private:
    Fn& slot_;
    Fn saved_;
};

}  // namespace seams
