// The real program with a bench-only entry (kxinstaller_startup, never the shipped exe):
// it notes how long after the process's creation programMain starts and the main window's
// first frame reaches the screen, writes both to standard output and ends the process.
#include <windows.h>

#include <cstdio>

#include "app/MainWindow.h"
#include "graphics/LayeredDrawing.h"
#include "install/ProgramMain.h"

// Declared by the SDK only from Windows 8 on; the build targets 7, Wine has it.
extern "C" WINBASEAPI VOID WINAPI GetSystemTimePreciseAsFileTime(LPFILETIME);

namespace {

ULONGLONG ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// The process's creation time is kept by the system in the same clock as the system time.
double msSinceProcessCreation() {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    return static_cast<double>(ticks(now) - ticks(created)) / 1e4;
}

double programMainEntered = 0;

// The observer sees the frame before the presenter puts it up: it is put up here, so the
// figure includes the first present itself. The rest (the flip's other frames, the loop,
// the exit clean-up) is no part of the start, so the process ends at once.
void onFrame(const kx::LayeredFrame& frame, void*) {
    if (frame.window != mainWindow()) return;
    POINT dst{frame.rect.left, frame.rect.top};
    SIZE size{frame.rect.right - frame.rect.left, frame.rect.bottom - frame.rect.top};
    POINT src = frame.source;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(frame.alpha), AC_SRC_ALPHA};
    UpdateLayeredWindow(frame.window, nullptr, &dst, &size, frame.surface, &src, 0, &blend, ULW_ALPHA);
    const double presented = msSinceProcessCreation();
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%.2f %.2f %d\n", programMainEntered, presented,
                                IsWindowVisible(frame.window) ? 1 : 0);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(n), &written, nullptr);
    TerminateProcess(GetCurrentProcess(), 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // What the shipped entry does first is programMain's first line: no global of the
    // program is built before it.
    programMainEntered = msSinceProcessCreation();
    kx::setLayeredFrameObserver(&onFrame, nullptr);
    return programMain();
}
