#pragma once
// What the benchmarks that run the installation share: a private temporary folder for the
// installer and its stand-ins, and a started program with its window and, if asked, its
// standard output.
#include <windows.h>

#include <string>

#include "base/ScopedWin.h"

namespace bench {

// A unix path of the build as the Windows path Wine maps it to.
std::string winePath(std::string unixPath);

// Points TMP, TEMP and KXSIM_DIR of this process (and so of every program it starts) at a
// new private folder, and writes the device console stand-in's scenario there.
void useSandbox(const char* name, const std::string& scenario);

class BenchProgram {
public:
    // captureOutput: the program's standard output goes to a pipe that output() reads.
    explicit BenchProgram(const std::string& exe, bool captureOutput = false);
    ~BenchProgram();  // ends the program if it still runs
    bool started() const { return started_; }
    HANDLE process() const { return process_.get(); }
    // A visible top-level window of the program, or null after ms.
    HWND window(DWORD ms) const;
    // Waits up to ms for the program to end, then returns all it wrote ("" if it did not end).
    std::string output(DWORD ms);

private:
    PROCESS_INFORMATION pi_{};
    win::unique_handle process_, thread_, outputRead_;
    bool started_ = false;
};

}  // namespace bench
