// Process start to the main window's first present, warm (one start first, then the median
// of five), and to programMain's entry beside it: the bench build of the program notes both
// against its process's creation time. Goal: at most 150 ms to the first present.
#include <cstdio>
#include <sstream>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchProgram.h"

int main() {
    bench::useSandbox("kxbench-startup", "devices=4\nupdate=success\n");
    const int warmUps = 1, runs = 5;
    std::vector<double> entry, present, launched;
    for (int i = 0; i < warmUps + runs; ++i) {
        const double t0 = bench::now();
        bench::BenchProgram program(KX_STARTUP_EXE, /*captureOutput*/ true);
        std::istringstream line(program.output(30000));
        const double t1 = bench::now();
        double entered = 0, presented = 0;
        int visible = 0;
        if (!(line >> entered >> presented >> visible)) {
            std::printf("# %s: no first present within 30 s\n", KX_STARTUP_EXE);
            return 1;
        }
        if (i < warmUps) continue;
        entry.push_back(entered);
        present.push_back(presented);
        launched.push_back((t1 - t0) * 1e3);
        if (!visible) std::printf("# run %d: the first present was made while the window was hidden\n", i);
    }
    std::printf("# first presents:");
    for (double ms : present) std::printf(" %.0f", ms);
    std::printf(" ms\n");
    std::printf("start_to_program_main %.1f ms\n", bench::median(entry));
    std::printf("start_to_first_present %.1f ms\n", bench::median(present));
    // Seen from here: CreateProcess to the program's end right after its first present.
    std::printf("create_process_to_first_present_exit %.1f ms\n", bench::median(launched));
    return 0;
}
