// The program's entry: the credit file and the exit clean-up against a running worker.
#include <gtest/gtest.h>

#include "install/CreditFile.h"
#include "install/DriverInstaller.h"
#include "install/InstallSteps.h"
#include "install/MainWindowServices.h"
#include "install/ProgramMain.h"
#include "install/WorkerGate.h"
#include "tests/install/InstallSandbox.h"

using kxtest::InstallSandbox;

namespace {

}  // namespace

TEST(CreditFile, ExactBytesRewrittenNotAppended) {
    InstallSandbox box;
    const std::string path = box.temp() + creditFileName;
    // "制作" "站长：" "授权于" in code page 936, spelled out so the encoding is checked too.
    const std::string expected = std::string("Dranholt Orsk \xD6\xC6\xD7\xF7QQ:") + KX_CREDIT_ACCOUNT_1 + " /" +
                                 KX_CREDIT_ACCOUNT_2 + "\xD5\xBE\xB3\xA4\xA3\xBAPellam//////\xCA\xDA\xC8\xA8\xD3\xDAqq" +
                                 KX_CREDIT_ACCOUNT_3;
    EXPECT_EQ(std::string(creditFileName), "Dranholt Orsk \xD6\xC6\xD7\xF7.txt");
    kxtest::writeText(path, std::string(300, 'x'));
    EXPECT_EQ(writeCreditFile(), 0);
    EXPECT_EQ(kxtest::readText(path), expected);
    EXPECT_EQ(writeCreditFile(), 0);
    EXPECT_EQ(kxtest::readText(path), expected);
}

TEST(ExitCleanUp, ReleasesEverythingWhenNoWorkerRuns) {
    createAppGlobals();
    setMatchedHardwareId("\"x\"");
    releaseGlobals();
    EXPECT_EQ(matchedHardwareId(), "");
}

TEST(ExitCleanUp, LeavesWhatARunningWorkerUsesAndStopsNewOnes) {
    InstallSandbox box;
    box.scenario("devices=4\n");
    createAppGlobals();
    setMatchedHardwareId("\"PCI\\VEN_1102&DEV_0004&CC_040100\"");
    struct Worker {
        win::unique_handle go{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        win::unique_handle inside{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
        Text seenId;
        int seen64 = -1;
    } w;
    win::unique_handle thread(CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* w = static_cast<Worker*>(p);
            WorkerScope scope(workerGate());
            SetEvent(w->inside.get());
            WaitForSingleObject(w->go.get(), 30000);
            // After the clean-up ran: what a real worker would touch next.
            w->seen64 = installer->is64BitWindows();
            w->seenId = matchedHardwareId();
            return 0;
        },
        &w, 0, nullptr));
    WaitForSingleObject(w.inside.get(), 30000);
    releaseGlobals();
    EXPECT_NE(installer, nullptr);
    SetEvent(w.go.get());
    WaitForSingleObject(thread.get(), 30000);
    EXPECT_EQ(w.seen64, 1);
    EXPECT_EQ(w.seenId, "\"PCI\\VEN_1102&DEV_0004&CC_040100\"");
    // A worker started once the program is ending does nothing at all.
    kxtest::RecordingReporter reporter;
    kxtest::runWholeInstall(reporter);
    EXPECT_TRUE(reporter.events.empty());
    EXPECT_TRUE(box.devconLog().empty());
    EXPECT_FALSE(kxtest::fileExists(box.temp() + "qmrd.exe"));
}
