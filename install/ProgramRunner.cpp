/*
 * Starts a child process from one command line and optionally waits for it. Each call adds one run
 * and its elapsed performance-counter ticks to two process-wide atomic totals, which
 * childRunTotals converts to milliseconds.
 */
#include "install/ProgramRunner.h"

#include <atomic>

#include "base/ScopedWin.h"

namespace {
std::atomic<long long> runCount{0};
std::atomic<long long> runTicks{0};

long long now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}
}  // namespace

bool runProgram(const Text& commandLine, int showCommand, WaitFor wait, HANDLE output) {
    long long start = now();
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(showCommand);
    if (output) {
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdOutput = output;
    }
    PROCESS_INFORMATION pi{};
    Text line = commandLine;  // CreateProcessA may write into its command line
    bool started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr, &si, &pi);
    if (started) {
        // Both handles close when this block ends; the child keeps running.
        win::unique_handle process(pi.hProcess), thread(pi.hThread);
        if (wait == WaitFor::exit) WaitForSingleObject(process.get(), INFINITE);
        else WaitForInputIdle(process.get(), 1000);
    }
    runCount.fetch_add(1);
    runTicks.fetch_add(now() - start);
    return started;
}

ChildRunTotals childRunTotals() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    // Example: 3,000,000 ticks at a frequency of 10,000,000 per second give 300 ms.
    return {runCount.load(), runTicks.load() * 1000.0 / static_cast<double>(f.QuadPart)};
}
