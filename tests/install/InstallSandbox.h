#pragma once
// A private temporary folder (TMP/TEMP point there, so GetTempPath does too) and a private
// folder for the simulated device console's scenario and the stand-ins' logs.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "install/InstallReporter.h"
#include "tests/support/TestSupport.h"

namespace kxtest {

class InstallSandbox {
public:
    // tempName: a folder below the private one to serve as the temporary folder ("" = it).
    explicit InstallSandbox(const std::string& tempName = "");
    ~InstallSandbox();
    const std::string& temp() const { return temp_; }
    std::string sim() const { return root_ / "sim\\"; }
    void scenario(const std::string& text);
    // The tool's command lines as received, "<line>\t<file|console>" each.
    std::vector<std::string> devconLog() const;
    // The setups' runs, "<path>\t<command line>" a line, without their time stamps.
    std::string setupLog() const;
    void clearLogs();

private:
    ScopedTempDir root_{"inst"};
    std::string temp_;
    ScopedEnv tmp_, temp2_, sim_;
};

// Records every report with the thread it arrived on.
class RecordingReporter final : public InstallReporter {
public:
    void setProgress(int value) override;
    void showMessage(int kind, const Text& title, const Text& text) override;
    void resetStartPage() override;
    std::vector<std::string> events;
    bool allOnThread(DWORD thread) const;
    // Pumps messages this long inside showMessage, as a modal dialog would.
    DWORD dialogMs = 0;
    bool reportDuringDialog = false;
    // Called with each event as it is recorded, while the worker waits for it.
    std::function<void(const std::string& event)> onEvent;

private:
    std::vector<DWORD> threads_;
    bool inDialog_ = false;
    void note(const std::string& event);
};

// Starts both worker threads against the reporter and pumps this thread's messages
// until they have ended.
void runWholeInstall(RecordingReporter& reporter);
// Pumps messages until the handle is signalled.
void pumpUntil(HANDLE handle);

}  // namespace kxtest
