// Stand-in for the programs the finish page and the web buttons start: copied to
// kxmixer.exe and to system32\control.exe, and registered in HKCR as the handler of .kx
// files and of tencent:// addresses. It appends a time-stamped line with its own path
// and command line to launch.log (tools/StandInLog.h) and ends. A window program with no
// window, so its runs open no console window over the installer.
#include "StandInLog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    standin::appendRunLine("launch.log");
    return 0;
}
