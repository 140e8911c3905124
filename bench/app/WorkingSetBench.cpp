// Peak working set of the real program through a whole install with the stand-ins
// (4 cards, update succeeds): the install button clicked as a user would, read at the
// finish page (and on the first page before the click). Beside it an empty window
// program's, the floor under Wine. Goal: at most 40 MiB.
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "bench/BenchProgram.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kWindowX = 50, kWindowY = 50;

// A left click at a point of the main window's client area, with the pointer arriving first.
void clickAt(int x, int y) {
    SetCursorPos(kWindowX + x, kWindowY + y);
    Sleep(150);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in[0], sizeof(INPUT));
    Sleep(80);
    SendInput(1, &in[1], sizeof(INPUT));
}

bool isTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool printMemory(const char* name, HANDLE process) {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    if (!GetProcessMemoryInfo(process, &m, sizeof m)) return false;
    std::printf("%s_peak_working_set %.1f MiB\n", name, m.PeakWorkingSetSize / kMiB);
    std::printf("%s_working_set %.1f MiB\n", name, m.WorkingSetSize / kMiB);
    return true;
}

}  // namespace

int main() {
    bench::useSandbox("kxbench-memory", "devices=4\nupdate=success\n");
    {
        bench::BenchProgram program(KX_INSTALLER_EXE);
        HWND window = program.window(20000);
        if (!window) {
            std::printf("# %s: no window\n", KX_INSTALLER_EXE);
            return 1;
        }
        Sleep(2500);  // the flip
        // The first page's figure tells the window's own share from the install's.
        if (!printMemory("first_page", program.process())) return 1;
        clickAt(168 + 251 / 2, 320 + 62 / 2);  // the install button's centre
        // The finish page makes the window topmost; its cross-fade runs on after that.
        for (DWORD end = GetTickCount() + 90000; !isTopmost(window) && GetTickCount() < end;) Sleep(50);
        if (!isTopmost(window)) {
            std::printf("# no finish page within 90 s\n");
            return 1;
        }
        Sleep(1200);
        if (!printMemory("install", program.process())) return 1;
    }
    bench::BenchProgram empty(KX_EMPTY_WINDOW_EXE);
    if (!empty.window(20000)) {
        std::printf("# %s: no window\n", KX_EMPTY_WINDOW_EXE);
        return 1;
    }
    Sleep(500);
    return printMemory("empty_window", empty.process()) ? 0 : 1;
}
