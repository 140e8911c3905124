#pragma once
// Starts outside programs the one way the installer does: the whole command line as one
// text, no creation flags, the caller's environment and folder, and no inherited handles
// but the one standard output a caller may hand over.
// Command lines name their program by a full, quoted path, so nothing is found through
// the search path (the current folder or the folder beside the exe).
#include <windows.h>

#include "base/ByteBlock.h"

enum class WaitFor {
    exit,       // until the process has ended, however long that takes
    inputIdle,  // until it is ready for input, at most 1000 ms
};

// A start that fails is not retried; the caller goes on as if the program had run.
// Returns whether the process was started. With output (an inheritable handle), the
// program's standard output goes there.
bool runProgram(const Text& commandLine, int showCommand, WaitFor wait, HANDLE output = nullptr);

// Totals over every run of this process: how many programs were started and how long
// the callers spent in runProgram (start plus wait). For the benchmarks.
struct ChildRunTotals {
    long long runs;
    double milliseconds;
};
ChildRunTotals childRunTotals();
