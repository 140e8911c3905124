/*
 * Runs the installation on the install thread as one chain of calls and reports progress from 1 to
 * 100 through the relay between steps. A missing card or a failed update leaves the chain early
 * through fail. fail turns the onboard audio back on if it was turned off, shows the error and
 * returns to the first page. Each thread first enters the worker gate and does nothing once the
 * program is closing.
 */
#include "install/InstallSteps.h"

#include "install/DriverInstaller.h"
#include "install/FileAccess.h"
#include "install/ReportRelay.h"
#include "install/SystemFolders.h"
#include "install/WorkerGate.h"
#include "payload/PayloadTable.h"

namespace {

const char kFailureTitle[] = "出错了";
const char kNoCardText[] = "未找到设备";
const char kUpdateFailedText[] = "安装失败";

void report(int value) { reportRelay().setProgress(value); }

// A failed installation leaves no working driver: the onboard sound it turned off comes
// back before the user reads why.
void fail(const char* text, bool hdAudioDisabled) {
    if (hdAudioDisabled) installer->enableHdAudio();
    reportRelay().showMessage(1, kFailureTitle, text);
    reportRelay().resetStartPage();
}

}  // namespace

// Example: "03" or any other non-empty text passes; empty text, "01" and "02" fail.
bool isUpdateFailure(const Text& result) { return result.empty() || result == "01" || result == "02"; }

DWORD WINAPI installThreadProc(LPVOID) {
    WorkerScope scope(workerGate());
    if (scope.entered()) extractSetupPackage();
    return 0;
}

DWORD WINAPI runtimeThreadProc(LPVOID) {
    WorkerScope scope(workerGate());
    if (scope.entered()) ensureRuntime();
    return 0;
}

void extractSetupPackage() {
    Text temp = tempFolder();
    writePayload(PayloadId::tempMarker, temp + "qmrd.exe");
    report(1);
    writePayload(PayloadId::kxSetupPackage, temp + "KX-Setup.exe");
    report(10);
    report(15);
    runInstallSteps();
}

void runInstallSteps() {
    installer->extractDriverFiles();
    report(20);
    const bool hdAudioDisabled = installer->disableHdAudio() != 0;
    report(40);
    installer->runSilentInstaller(tempFolder() + "KX-Setup.exe");
    report(50);
    installer->runRegistrationInstaller();
    report(80);
    // Only exactly 1 continues; 0, 2 or any other value fails.
    if (installer->findCard() != 1) {
        fail(kNoCardText, hdAudioDisabled);
        return;
    }
    report(88);
    verifyDriverUpdate(hdAudioDisabled);
}

void verifyDriverUpdate(bool hdAudioDisabled) {
    Text result = installer->updateDriver();
    report(90);
    if (isUpdateFailure(result)) {
        fail(kUpdateFailedText, hdAudioDisabled);
        return;
    }
    report(100);
}

void ensureRuntime() { installer->ensureVcRuntime(); }

InstallThreads startInstallThreads(InstallReporter& target) {
    reportRelay().open(target);
    InstallThreads threads;
    // The relay is opened first because the install thread starts reporting at once. The handles
    // are only kept, and closing them does not stop the threads.
    threads.install.reset(CreateThread(nullptr, 0, installThreadProc, nullptr, 0, nullptr));
    threads.runtime.reset(CreateThread(nullptr, 0, runtimeThreadProc, nullptr, 0, nullptr));
    return threads;
}
