#pragma once
// The installation on its two worker threads. The install thread runs the steps in a
// fixed order and reports after each; the runtime thread makes sure the Visual C++ 2008
// runtime is there. Both work through the global installer and report only through
// reportRelay(), never touching a user-interface object themselves.
#include <windows.h>

#include "base/ByteBlock.h"
#include "base/ScopedWin.h"
#include "install/InstallReporter.h"

// Thread entries; the parameter is ignored.
DWORD WINAPI installThreadProc(LPVOID);
DWORD WINAPI runtimeThreadProc(LPVOID);

// Steps 1 and 2 (markers and the kX setup package), then runInstallSteps.
void extractSetupPackage();
// Steps 3 to 7; on a card found, verifyDriverUpdate.
void runInstallSteps();
// Steps 8 and 9: the driver update and its result. A failure turns the onboard HD-audio
// devices back on when step 4 disabled them.
void verifyDriverUpdate(bool hdAudioDisabled);
// The runtime thread's one step.
void ensureRuntime();

// The update results that fail the installation: empty, "01" and "02".
bool isUpdateFailure(const Text& result);

struct InstallThreads {
    win::unique_handle install;
    win::unique_handle runtime;
};
// On the user-interface thread: opens the relay to target and starts the install thread,
// then the runtime thread. Returns at once; nothing waits for either.
InstallThreads startInstallThreads(InstallReporter& target);
