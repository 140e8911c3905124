// The program's entry: the credit file, the exit clean-up against a running worker, and
// the whole executable started under Wine.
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

std::string winePath(std::string unixPath) {
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

struct WindowFind {
    DWORD process;
    HWND found;
};

HWND topWindowOf(DWORD process) {
    WindowFind f{process, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<WindowFind*>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != f->process || !IsWindowVisible(w)) return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

template <typename Pred>
bool waitFor(Pred pred, DWORD ms) {
    for (DWORD end = GetTickCount() + ms; GetTickCount() < end; Sleep(50))
        if (pred()) return true;
    return pred();
}

// The executable, started with the sandbox's environment.
class RunningProgram {
public:
    RunningProgram() {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string line = "\"" + winePath(KX_INSTALLER_EXE) + "\"";
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
        process_.reset(pi_.hProcess);
        thread_.reset(pi_.hThread);
    }
    ~RunningProgram() {
        if (started_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 9);
    }
    bool started() const { return started_; }
    HWND window() {
        HWND w = nullptr;
        waitFor([&] { return (w = topWindowOf(pi_.dwProcessId)) != nullptr; }, 20000);
        return w;
    }
    // Exit code after the process ended, -1 when it did not end in time.
    int exitCode(DWORD ms) {
        if (WaitForSingleObject(process_.get(), ms) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        return static_cast<int>(code);
    }

private:
    PROCESS_INFORMATION pi_{};
    win::unique_handle process_, thread_;
    bool started_ = false;
};

bool logHas(const InstallSandbox& box, const std::string& part) {
    for (const std::string& l : box.devconLog())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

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
    EXPECT_EQ(installer, nullptr);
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

TEST(WholeProgram, OpensItsWindowWritesTheCreditInstallsAndEnds) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\n");
    RunningProgram program;
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 588);
    EXPECT_EQ(r.bottom - r.top, 438);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_EQ(kxtest::readText(box.temp() + creditFileName), creditText());
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(waitFor([&] { return logHas(box, "update "); }, 60000));
    EXPECT_TRUE(waitFor([&] { return kxtest::fileExists(box.temp() + "vcredist_x86.exe"); }, 20000));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(20000), 0);
}

TEST(WholeProgram, ClosingDuringTheInstallationEndsCleanly) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\n");
    RunningProgram program;
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    ASSERT_TRUE(waitFor([&] { return logHas(box, "disable "); }, 60000));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(20000), 0);
}
