#pragma once
// Calling a routine address (an event routine of the program or a thunk) with a list of
// pointer-sized argument words: word 1 becomes the first argument. Routines use the
// platform's callback convention (32-bit: stdcall, the callee removes its words).
#include <cstdint>
#include <vector>

using RoutineAddress = std::uintptr_t;
using ArgumentList = std::vector<std::uintptr_t>;

// The routine's result. callerCleans is kept for callers that pass it; the frame restores
// the stack either way. A zero routine is not called and gives 0.
std::intptr_t callRoutine(RoutineAddress routine, const ArgumentList& args, int callerCleans = 0);
