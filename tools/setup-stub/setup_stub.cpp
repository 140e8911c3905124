// Stand-in for the kX setup package, the file-type setup and the runtime installer.
// It appends a time-stamped line with its own path and command line to setup.log
// (tools/StandInLog.h), waits setup-delay milliseconds when the scenario names that
// (a slow setup holds the installing page), and ends. Like the real setups it is a window
// program that shows no window: started shown, it puts nothing on the screen.
#include "StandInLog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    standin::appendRunLine("setup.log");
    int delay = std::atoi(standin::scenarioValue("setup-delay").c_str());
    if (delay > 0) Sleep(static_cast<DWORD>(delay));
    return 0;
}
