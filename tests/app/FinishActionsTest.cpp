// The finish actions and the web buttons: what they start and open, run for real under
// Wine against the logging stand-in (as kxmixer.exe, system32\control.exe and the HKCR
// handler of .kx files and tencent:// addresses), with the shell calls recorded on the way.
// Wine starts a system32\control.exe of its own unless this process began with
// WINEDLLOVERRIDES=control.exe=n (set by the test's environment; setting it later does not count).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/AppGlobals.h"
#include "app/FinishActions.h"
#include "app/MainWindow.h"
#include "app/WebAddresses.h"
#include "base/ScopedWin.h"
#include "base/SystemSeams.h"
#include "install/SystemFolders.h"
#include "tests/app/LaunchStandIns.h"
#include "ui/core/WindowLibrary.h"

using kxtest::LaunchRun;
using kxtest::PlantedFile;
using kxtest::pumpFor;
using kxtest::ScopedEnv;

namespace {

unsigned long long nowMs() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return (((unsigned long long)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / 10000 - 11644473600000ULL;
}

struct ShellCall {
    std::string operation, file;
    int show;
    unsigned long long ms;
};
std::vector<ShellCall> shellCalls;
bool shellPassesOn = true;  // off for addresses no stand-in handles (http)

HINSTANCE WINAPI recordingShellExecute(HWND w, LPCSTR op, LPCSTR file, LPCSTR params, LPCSTR dir, INT show) {
    shellCalls.push_back({op ? op : "(none)", file ? file : "", show, nowMs()});
    return shellPassesOn ? ShellExecuteA(w, op, file, params, dir, show) : reinterpret_cast<HINSTANCE>(42);
}

class FinishActions : public testing::Test {
protected:
    kxtest::InstallSandbox box;
    kxtest::LaunchStandIns standIns{box};
    const std::string& programFiles = standIns.programFiles;
    const std::string& launcher = standIns.launcherBytes;
    const std::string& handler = standIns.handler;

    void SetUp() override {
        ASSERT_FALSE(launcher.empty());
        shellCalls.clear();
        shellPassesOn = true;
        seams::shellExecute = &recordingShellExecute;
    }
    void TearDown() override { seams::shellExecute = &::ShellExecuteA; }
};

}  // namespace

TEST(WebAddresses, MessengerAddressesFromTheirNumbers) {
    EXPECT_EQ(groupJoinUriFor(1, 2),
              "tencent://groupwpa/?subcmd=all&param=7B2267726F757055696E223A312C2274696D655374616D70223A327D0A");
    // Numbers beyond 32 bits stay whole; every byte is two upper-case digits.
    Text big = groupJoinUriFor(98765432109ULL, 1700000000);
    Text param = big.substr(big.find("param=") + 6);
    Text decoded;
    for (size_t i = 0; i + 1 < param.size(); i += 2) decoded += (char)std::stoi(param.substr(i, 2), nullptr, 16);
    EXPECT_EQ(decoded, "{\"groupUin\":98765432109,\"timeStamp\":1700000000}\n");
    EXPECT_EQ(param.find_first_of("abcdef"), Text::npos) << param;
    EXPECT_EQ(supportChatUriFor(4294967297ULL, "www.example.org"),
              "tencent://message/?uin=4294967297&Site=www.example.org&Menu=yes");
    EXPECT_EQ(officialSiteUrl(), KX_OFFICIAL_SITE_URL);
    EXPECT_EQ(officialSiteBareUrl(), KX_OFFICIAL_SITE_BARE_URL);
}

TEST(FinishPaths, PresetByExactLayoutAndProgramFilesReadEachTime) {
    ScopedEnv pf("programFiles", "C:\\pf");
    struct Row {
        const char* layout;
        const char* preset;
    } rows[] = {{"7.1", "7.1唱歌聊天.kx"}, {"5.1", "5.1唱歌聊天.kx"}, {"", "5.1唱歌聊天.kx"},
                {"7.1x", "5.1唱歌聊天.kx"}, {" 7.1", "5.1唱歌聊天.kx"}};
    for (const Row& r : rows)
        EXPECT_EQ(presetFileFor(r.layout), Text("C:\\pf\\kX Project\\基础效果\\") + r.preset) << r.layout;
    EXPECT_EQ(mixerCommandLine(), "\"C:\\pf\\kX Project\\kxmixer.exe\"");
    EXPECT_EQ(controlPanelCommandLine(), "\"" + systemFolder() + "control.exe\" Mmsys.cpl");
    SetEnvironmentVariableA("programFiles", nullptr);
    EXPECT_EQ(mixerCommandLine(), "\"\\kX Project\\kxmixer.exe\"");
}

// Plants where an unquoted or bare command line would find a program first: kX.exe
// where "...\Program Files\kX Project\kxmixer.exe" splits, control.exe beside the exe and
// in the current folder. Only the real mixer and system32\control.exe may run.
TEST_F(FinishActions, ImportStartsMixerWaitsOpensPresetAndControlPanelByFullPaths) {
    char exe[MAX_PATH];
    std::string beside(exe, GetModuleFileNameA(nullptr, exe, sizeof exe));
    beside.resize(beside.rfind('\\') + 1);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    std::string current = std::string(cwd) + "\\";
    PlantedFile kx(programFiles + "\\kX.exe", launcher), besideControl(beside + "control.exe", launcher),
        currentControl(current + "control.exe", launcher);
    const std::string preset = presetFileFor("7.1");
    kxtest::writeText(preset, "preset");

    unsigned long long started = nowMs();
    importEffects("7.1");
    std::vector<LaunchRun> r = standIns.runsWhenThere(3);
    ASSERT_EQ(r.size(), 3u) << standIns.log();
    EXPECT_EQ(r[0].program, programFiles + "\\kX Project\\kxmixer.exe");
    EXPECT_EQ(r[0].commandLine, "\"" + programFiles + "\\kX Project\\kxmixer.exe\"");
    // The control panel is started after the shell open returned; the preset's handler may
    // log before or after it.
    int c = r[1].program == handler ? 2 : 1;
    EXPECT_EQ(r[c].program, systemFolder() + "control.exe");
    EXPECT_EQ(r[c].commandLine, "\"" + systemFolder() + "control.exe\" Mmsys.cpl");
    EXPECT_EQ(r[3 - c].program, handler);
    EXPECT_NE(r[3 - c].commandLine.find(preset), std::string::npos) << r[3 - c].commandLine;
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].operation, "(none)");
    EXPECT_EQ(shellCalls[0].file, preset);
    EXPECT_EQ(shellCalls[0].show, SW_SHOWMINIMIZED);
    EXPECT_GE(shellCalls[0].ms, started + 1000);
}

TEST_F(FinishActions, WebButtonsOpenTheirAddresses) {
    openGroupJoin(0);
    std::vector<LaunchRun> r = standIns.runsWhenThere(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].program, handler);
    EXPECT_NE(r[0].commandLine.find(groupJoinUri()), std::string::npos) << r[0].commandLine;
    shellPassesOn = false;
    openOfficialSite(0);
    openOfficialSiteBare(0);
    ASSERT_EQ(shellCalls.size(), 3u);
    const Text expected[] = {groupJoinUri(), officialSiteUrl(), officialSiteBareUrl()};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shellCalls[i].operation, "open");
        EXPECT_EQ(shellCalls[i].file, expected[i]);
        EXPECT_EQ(shellCalls[i].show, SW_SHOWNORMAL);
    }
}

TEST_F(FinishActions, MixerAloneByItsQuotedPath) {
    PlantedFile kx(programFiles + "\\kX.exe", launcher);
    startMixer();
    std::vector<LaunchRun> r = standIns.runsWhenThere(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].program, programFiles + "\\kX Project\\kxmixer.exe");
    EXPECT_TRUE(shellCalls.empty());
}

namespace {

// The stand-in's layout with text appended, as a tool answer longer than "7.1" would read.
class LongerLayout final : public DriverInstaller {
public:
    explicit LongerLayout(Text tail) : tail_(std::move(tail)) {}
    Text detectChannelLayout() override { return DriverInstaller::detectChannelLayout() + tail_; }

private:
    Text tail_;
};

// In the child that the click ends, each shell call goes to standard error for the parent.
HINSTANCE WINAPI reportingShellExecute(HWND, LPCSTR op, LPCSTR file, LPCSTR, LPCSTR, INT show) {
    Text name = file ? file : "";
    const Text folder = kxProjectFolder();
    if (name.rfind(folder, 0) == 0) name = "<kX Project>\\" + name.substr(folder.size());
    std::fprintf(stderr, "shell %s %s %d\n", op ? op : "(none)", name.c_str(), show);
    std::fflush(stderr);
    return reinterpret_cast<HINSTANCE>(42);
}

void clickAt(HWND w, Control& c) {
    const LPARAM centre = MAKELPARAM(c.left() + c.width() / 2, c.top() + c.height() / 2);
    SendMessageA(w, WM_MOUSEMOVE, 0, centre);
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageA(w, WM_LBUTTONUP, 0, centre);
}

// The main window on its finish page, the import box ticked by a click or left, and the
// finish button clicked: its own click routine runs and ends the process.
void finishOnTheMainWindow(bool tickImport, const Text& layoutTail) {
    createAppGlobals();
    createLibraryGlobals();
    startWindowLibrary();
    if (!layoutTail.empty()) {
        delete installer;
        installer = new LongerLayout(layoutTail);
    }
    loadWindow();
    pumpFor(300);
    setProgress(100);
    pumpFor(800);  // the cross-fade to the finish picture
    if (tickImport) clickAt(mainWindow(), *importEffectsCheckBox);
    pumpFor(200);
    if (importEffectsCheckBox->checked() != (tickImport ? 1 : 0)) std::fprintf(stderr, "import box not as asked\n");
    seams::shellExecute = &reportingShellExecute;
    clickAt(mainWindow(), *finishButton);
}

}  // namespace

// The finish click ends the process with 0, so every row runs in a death test's child,
// which builds its own main window; what it opened comes back on its standard error. Only
// the exact "7.1" opens the 7.1 preset; without the tick nothing is opened.
TEST_F(FinishActions, FinishClickOnTheMainWindowOpensThePresetOfTheExactLayout) {
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::Not;
    DriverInstaller().extractDriverFiles();
    const std::string opened7 = "shell (none) <kX Project>\\基础效果\\7.1唱歌聊天.kx 2\n";
    const std::string opened5 = "shell (none) <kX Project>\\基础效果\\5.1唱歌聊天.kx 2\n";
    struct Row {
        const char* what;
        const char* scenario;
        bool tickImport;
        const char* layoutTail;
        testing::Matcher<const std::string&> shell;
    } rows[] = {
        {"10k2 card: 7.1", "devices=4\ndrivers=10k2\n", true, "", AllOf(HasSubstr(opened7), Not(HasSubstr(opened5)))},
        {"7.1x", "devices=4\ndrivers=10k2\n", true, "x", AllOf(HasSubstr(opened5), Not(HasSubstr(opened7)))},
        {"no card answer: empty", "devices=\n", true, "", AllOf(HasSubstr(opened5), Not(HasSubstr(opened7)))},
        {"import box left", "devices=4\ndrivers=10k2\n", false, "", Not(HasSubstr("shell "))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        box.scenario(r.scenario);
        EXPECT_EXIT(finishOnTheMainWindow(r.tickImport, r.layoutTail), testing::ExitedWithCode(0),
                    AllOf(r.shell, Not(HasSubstr("import box not as asked"))));
    }
}
