#include "install/ProgramMain.h"

#include <cstdlib>

#include "install/CreditFile.h"
#include "install/DriverInstaller.h"
#include "install/MainWindowServices.h"
#include "install/ReportRelay.h"
#include "install/WorkerGate.h"
#include "ui/core/WindowLibrary.h"

namespace {
void exitCleanUp() { releaseGlobals(); }
}  // namespace

void initGlobals() {
    createAppGlobals();
    createLibraryGlobals();
}

void releaseGlobals() {
    // From here no report reaches the window objects, even if the loop below this
    // thread's last message wait delivers one.
    reportRelay().close();
    // A worker still running (the window was closed during an installation) keeps using
    // the installer and matchedHardwareId: everything is then left to the process end.
    if (!workerGate().closeWhenIdle()) return;
    freeAppGlobals();
    freeLibraryGlobals();
    releaseMatchedHardwareId();
}

int programMain() {
    initGlobals();
    std::atexit(&exitCleanUp);
    startWindowLibrary();
    writeCreditFile();
    // Without its window the program has nothing to show and the loop nothing to end it.
    if (!loadWindow()) return 1;
    runMessageLoop();
    return 0;
}
