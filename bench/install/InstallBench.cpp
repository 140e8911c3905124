// Time from the install thread's start to progress 100 with the instant stand-ins, split
// into our own code and the waits on child processes (start plus run of each program).
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/ScopedWin.h"
#include "bench/BenchProgram.h"
#include "install/DriverInstaller.h"
#include "install/InstallSteps.h"
#include "install/ProgramRunner.h"
#include "install/ReportRelay.h"

namespace {

long long now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}
double ms(long long ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return ticks * 1000.0 / static_cast<double>(f.QuadPart);
}

class Stopwatch final : public InstallReporter {
public:
    long long reached100 = 0;
    void setProgress(int value) override {
        if (value == 100) reached100 = now();
    }
    void showMessage(int, const Text&, const Text&) override {}
    void resetStartPage() override {}
};

void pumpUntil(HANDLE h) {
    while (MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}

}  // namespace

int main() {
    bench::useSandbox("kxbench-install", "devices=4\nupdate=success\n");
    // The tools' console lines are no figures: the programs the install starts inherit the
    // null device as their standard streams (this program's own output keeps its handle).
    win::unique_hfile nul(CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    SetStdHandle(STD_OUTPUT_HANDLE, nul.get());
    SetStdHandle(STD_ERROR_HANDLE, nul.get());
    installer = new DriverInstaller;

    const int runs = 5;
    double total = 0, children = 0;
    long long childRuns = 0;
    for (int i = 0; i < runs; ++i) {
        Stopwatch watch;
        reportRelay().open(watch);
        ChildRunTotals before = childRunTotals();
        long long start = now();
        win::unique_handle thread(CreateThread(nullptr, 0, installThreadProc, nullptr, 0, nullptr));
        pumpUntil(thread.get());
        ChildRunTotals after = childRunTotals();
        total += ms(watch.reached100 - start);
        children += after.milliseconds - before.milliseconds;
        childRuns += after.runs - before.runs;
    }
    std::printf("install_to_100 %.1f ms\n", total / runs);
    std::printf("install_child_processes %.1f ms\n", children / runs);
    std::printf("install_own_code %.1f ms\n", (total - children) / runs);
    std::printf("install_child_runs %.1f count\n", static_cast<double>(childRuns) / runs);
    return 0;
}
