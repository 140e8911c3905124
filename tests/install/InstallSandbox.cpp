#include "tests/install/InstallSandbox.h"

#include <sstream>

#include "install/DriverInstaller.h"
#include "install/InstallSteps.h"

namespace kxtest {

namespace {
// An empty name gives the root itself; otherwise a subfolder with a trailing backslash is made,
// and if it already exists it is reused.
std::string tempUnder(const ScopedTempDir& root, const std::string& name) {
    if (name.empty()) return root.path();
    std::string path = root / name + "\\";
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}
}  // namespace

InstallSandbox::InstallSandbox(const std::string& tempName)
    : temp_(tempUnder(root_, tempName)),
      tmp_("TMP", temp_),
      temp2_("TEMP", temp_),
      sim_("KXSIM_DIR", (CreateDirectoryA((root_ / "sim").c_str(), nullptr), root_ / "sim")) {
    // The shared installer is created by the first sandbox only and kept for every later one.
    if (!installer) installer = new DriverInstaller;
}

// Members are destroyed in reverse order, so TMP, TEMP and KXSIM_DIR get their old values back
// before root_ deletes the folder tree.
InstallSandbox::~InstallSandbox() = default;

void InstallSandbox::scenario(const std::string& text) { writeText(sim() + "scenario.txt", text); }

std::vector<std::string> InstallSandbox::devconLog() const {
    std::vector<std::string> lines;
    // readText gives an empty string for a missing log, so no runs means an empty vector.
    std::istringstream in(readText(sim() + "devcon.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string InstallSandbox::setupLog() const {
    std::string out;
    std::istringstream in(readText(sim() + "setup.log"));
    // Each line loses everything up to its first tab, the time stamp: "123\ta.exe\t\"a.exe\" /S"
    // becomes "a.exe\t\"a.exe\" /S\n". A line with no tab is kept whole, because npos + 1 wraps to
    // 0.
    for (std::string line; std::getline(in, line);) out += line.substr(line.find('\t') + 1) + "\n";
    return out;
}

void InstallSandbox::clearLogs() {
    DeleteFileA((sim() + "devcon.log").c_str());
    DeleteFileA((sim() + "setup.log").c_str());
}

void RecordingReporter::note(const std::string& event) {
    // Set when a report arrives from a message dispatched inside showMessage's pump.
    if (inDialog_) reportDuringDialog = true;
    events.push_back(event);
    threads_.push_back(GetCurrentThreadId());
    if (onEvent) onEvent(event);
}

void RecordingReporter::setProgress(int value) { note(std::to_string(value)); }

void RecordingReporter::showMessage(int kind, const Text& title, const Text& text) {
    note("message " + std::to_string(kind) + " " + title + " " + text);
    inDialog_ = true;
    // With dialogMs at 0 the loop does not run, and the message returns at once.
    DWORD end = GetTickCount() + dialogMs;
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // Waits up to 10 ms for new input, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    inDialog_ = false;
}

void RecordingReporter::resetStartPage() { note("first page"); }

bool RecordingReporter::allOnThread(DWORD thread) const {
    for (DWORD t : threads_)
        if (t != thread) return false;
    return true;
}

void pumpUntil(HANDLE handle) {
    // After 90 seconds it returns without a signal.
    DWORD end = GetTickCount() + 90000;
    while (GetTickCount() < end) {
        DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, 100, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
}

void runWholeInstall(RecordingReporter& reporter) {
    InstallThreads threads = startInstallThreads(reporter);
    pumpUntil(threads.install.get());
    // The runtime thread is waited on only after the install thread has ended.
    pumpUntil(threads.runtime.get());
}

}  // namespace kxtest
