#pragma once
// The system calls whose effect a test cannot observe from outside: the shell, the beep and
// the thread timers. Each is a pointer to the real call; a test points it at a recorder for
// its scope and puts the real one back.
#include <windows.h>

#include <shellapi.h>

namespace seam {

using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using MessageBeepFn = BOOL(WINAPI*)(UINT);
using SetTimerFn = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
using KillTimerFn = BOOL(WINAPI*)(HWND, UINT_PTR);

inline ShellExecuteFn shellExecute = &::ShellExecuteA;
inline MessageBeepFn messageBeep = &::MessageBeep;
inline SetTimerFn setTimer = &::SetTimer;
inline KillTimerFn killTimer = &::KillTimer;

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

}  // namespace seam

// The installer's code names the same seams by this name.
namespace seams = seam;
