// The real executable under Wine with the stand-ins, driven by the mouse as a user would:
// SetCursorPos and SendInput at the centres of the pages' controls. Each page is recognised
// on the screen by its picture at a point no control covers, and the screen is saved as a
// PNG under build/x86_64/artifacts/pages/ after each page and dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/WebAddresses.h"
#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "payload/PayloadTable.h"
#include "tests/app/LaunchStandIns.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/install/InstallSandbox.h"

using kxtest::InstallSandbox;
using kxtest::LaunchRun;
using kxtest::LaunchStandIns;
using kxtest::winePath;

namespace {

constexpr int kWindowX = 50, kWindowY = 50;

template <typename Pred>
bool waitFor(Pred pred, DWORD ms) {
    for (DWORD end = GetTickCount() + ms; GetTickCount() < end; Sleep(50))
        if (pred()) return true;
    return pred();
}

struct WindowFind {
    DWORD process;
    const char* title;
    HWND found;
    int count;
};

BOOL CALLBACK findWindowOf(HWND w, LPARAM p) {
    auto* f = reinterpret_cast<WindowFind*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != f->process || !IsWindowVisible(w)) return TRUE;
    if (f->title) {
        char text[64] = {};
        GetWindowTextA(w, text, sizeof text);
        if (std::string(text) != f->title) return TRUE;
    }
    f->found = w;
    ++f->count;
    return TRUE;
}

// A visible top-level window of the process; with a title, one of that title.
HWND topWindowOf(DWORD process, const char* title = nullptr) {
    WindowFind f{process, title, nullptr, 0};
    EnumWindows(findWindowOf, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

int topWindowCount(DWORD process) {
    WindowFind f{process, nullptr, nullptr, 0};
    EnumWindows(findWindowOf, reinterpret_cast<LPARAM>(&f));
    return f.count;
}

class RunningProgram {
public:
    // flags: DETACHED_PROCESS starts it with no console, as the shell does; Wine hands a
    // program started without it this test's console, and the console programs it runs share it.
    explicit RunningProgram(DWORD flags = 0) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string line = "\"" + winePath(KX_INSTALLER_EXE) + "\"";
        started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &si, &pi_);
        process_.reset(pi_.hProcess);
        thread_.reset(pi_.hThread);
    }
    ~RunningProgram() {
        if (started_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 9);
            WaitForSingleObject(process_.get(), 5000);
        }
    }
    bool started() const { return started_; }
    DWORD id() const { return pi_.dwProcessId; }
    HWND window(const char* title = nullptr, DWORD ms = 20000) {
        HWND w = nullptr;
        waitFor([&] { return (w = topWindowOf(pi_.dwProcessId, title)) != nullptr; }, ms);
        return w;
    }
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

// A left click at a point of the main window's client area.
void clickAt(int x, int y) {
    SetCursorPos(kWindowX + x, kWindowY + y);
    Sleep(150);  // the window sees the pointer arrive (hover) before the press
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in[0], sizeof(INPUT));
    Sleep(80);
    SendInput(1, &in[1], sizeof(INPUT));
    Sleep(150);
}

void clickCentre(const RECT& r) { clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

const RECT kInstallButton{168, 320, 168 + 251, 320 + 62};
const RECT kImportBox{168, 250, 168 + 251, 250 + 24};
const RECT kFinishButton{168, 322, 168 + 251, 322 + 62};
const RECT kJoinGroupButton{175, 285, 175 + 100, 285 + 30};

bool devconHas(const InstallSandbox& box, const std::string& part) {
    for (const std::string& l : box.devconLog())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

int devconCount(const InstallSandbox& box, const std::string& part) {
    int n = 0;
    for (const std::string& l : box.devconLog())
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// The numbers of the single-card probes the tool was asked, in order (the wildcard search
// for every card is not one of them).
std::vector<int> probesAsked(const InstallSandbox& box) {
    const std::string probe = "find \"PCI\\VEN_1102&DEV_000";
    std::vector<int> out;
    for (const std::string& l : box.devconLog()) {
        size_t at = l.find(probe);
        if (at != std::string::npos && l[at + probe.size()] != '*') out.push_back(std::atoi(l.c_str() + at + probe.size()));
    }
    return out;
}

bool isTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The screen as a PNG (the screen DC carries layered windows).
void saveScreen(const std::string& name) {
    kxtest::startGdiplus();
    const std::string dir = std::string(KX_ARTIFACTS_DIR) + "/pages";
    CreateDirectoryA(winePath(KX_ARTIFACTS_DIR).c_str(), nullptr);
    CreateDirectoryA(winePath(dir).c_str(), nullptr);
    const int w = 700, h = 560;
    win::WindowDC screen(nullptr);
    win::unique_hdc mem(CreateCompatibleDC(screen.get()));
    win::unique_hbitmap bmp(CreateCompatibleBitmap(screen.get(), w, h));
    {
        win::SelectObjectScope select(mem.get(), bmp.get());
        BitBlt(mem.get(), 0, 0, w, h, screen.get(), 0, 0, SRCCOPY);
    }
    kx::Bitmap picture;
    picture.fromHbitmap(bmp.get());
    picture.saveToFile(winePath(dir + "/" + name + ".png"), kx::kImageFormatPng);
}

// A page is recognised at a client point that no control of any page covers.
constexpr POINT kPagePoint{300, 150};
// JPEG pictures drawn at alpha 255 arrive nearly exact; a running fade does not.
constexpr int kPageTolerance = 6;

COLORREF pagePictureColor(PayloadId picture) {
    kxtest::startGdiplus();
    kx::Bitmap decoded;
    decoded.loadFromBytes(payloadBytes(picture));
    const kx::ArgbColor c = decoded.getPixel(kPagePoint.x, kPagePoint.y);
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

COLORREF screenColor() {
    win::WindowDC screen(nullptr);
    return GetPixel(screen.get(), kWindowX + kPagePoint.x, kWindowY + kPagePoint.y);
}

bool sameColor(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kPageTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kPageTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kPageTolerance;
}

// Waits for the page's picture to be on the screen at the point, and still there once a
// flip or cross-fade would have ended; then saves the screen as <shot>.png.
testing::AssertionResult showsPage(PayloadId picture, const std::string& shot, DWORD ms = 20000) {
    const COLORREF want = pagePictureColor(picture);
    const bool arrived = waitFor([&] { return sameColor(screenColor(), want); }, ms);
    Sleep(700);
    const COLORREF seen = screenColor();
    saveScreen(shot);
    if (arrived && sameColor(seen, want)) return testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "screen %06lX, picture %06lX", seen, want);
    return testing::AssertionFailure() << shot << ": " << text;
}

// The program's main window, checked as the start-up leaves it, once its first page shows;
// null when it has none.
HWND firstPage(RunningProgram& program, const std::string& shot) {
    if (!program.started()) return nullptr;
    HWND window = program.window();
    if (!window) return nullptr;
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, kWindowX);
    EXPECT_EQ(r.top, kWindowY);
    EXPECT_EQ(r.right - r.left, 588);
    EXPECT_EQ(r.bottom - r.top, 438);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_TRUE(showsPage(PayloadId::firstPagePicture, shot));
    return window;
}

// A left click at a point of another top-level window.
void clickInWindow(HWND w, int x, int y) {
    RECT r;
    GetWindowRect(w, &r);
    clickAt(r.left + x - kWindowX, r.top + y - kWindowY);
}

std::string quotedPath(const std::string& path) { return "\"" + path + "\""; }

// The import path's three runs once the program has ended: the mixer, then the preset's
// handler and the control panel in either order (the shell does not wait for its handler).
// Returns the preset's run.
LaunchRun importRuns(const LaunchStandIns& standIns, const std::string& preset) {
    const std::vector<LaunchRun> runs = standIns.runsWhenThere(3);
    if (runs.size() != 3) {
        ADD_FAILURE() << "runs:\n" << standIns.log();
        return {};
    }
    EXPECT_EQ(runs[0].program, standIns.mixer);
    EXPECT_EQ(runs[0].commandLine, quotedPath(standIns.mixer));
    const int control = runs[1].program == standIns.handler ? 2 : 1;
    EXPECT_EQ(runs[control].program, standIns.control);
    EXPECT_EQ(runs[control].commandLine, quotedPath(standIns.control) + " Mmsys.cpl");
    const LaunchRun& opened = runs[3 - control];
    EXPECT_EQ(opened.program, standIns.handler);
    EXPECT_NE(opened.commandLine.find("\\基础效果\\" + preset), std::string::npos) << opened.commandLine;
    return opened;
}

// Milliseconds since 1970: the stand-ins' clock.
unsigned long long clockMs() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return ((static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) / 10000 - 11644473600000ULL;
}

// The program file of a running process, for failure messages.
std::string programOf(DWORD process) {
    win::unique_handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
        if (entry.th32ProcessID == process) return entry.szExeFile;
    return "?";
}

struct ScreenWindows {
    DWORD own = 0;                    // the installer's process
    int ownCount = 0;                 // its visible top-level windows
    std::vector<std::string> others;  // those of every other process but this test's: program, class, title
};

BOOL CALLBACK noteScreenWindow(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<ScreenWindows*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (!IsWindowVisible(w) || pid == GetCurrentProcessId()) return TRUE;
    if (pid == s->own) {
        ++s->ownCount;
        return TRUE;
    }
    char cls[64] = {}, text[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, text, sizeof text);
    s->others.push_back(programOf(pid) + " " + cls + " \"" + text + "\"");
    return TRUE;
}

// The visible top-level windows on the screen, of every process of the prefix.
ScreenWindows screenWindows(DWORD installer) {
    ScreenWindows s;
    s.own = installer;
    EnumWindows(noteScreenWindow, reinterpret_cast<LPARAM>(&s));
    return s;
}

// The setups' start times, as their log lines stamp them.
std::vector<unsigned long long> setupStarts(const InstallSandbox& box) {
    std::vector<unsigned long long> out;
    std::istringstream in(kxtest::readText(box.sim() + "setup.log"));
    for (std::string line; std::getline(in, line);) out.push_back(std::stoull(line));
    return out;
}

}  // namespace

// T1: a 10k2 card updated, the box ticked: the 7.1 preset.
TEST(WholeProgram, InstallTickAndFinishImportsThroughTheCardsLayout) {
    InstallSandbox box;
    LaunchStandIns standIns(box);
    standIns.writePresets();
    // Each setup holds its page for the screenshots.
    box.scenario("devices=4\nupdate=success\ndrivers=10k2\nsetup-delay=2500\n");
    RunningProgram program;
    HWND window = firstPage(program, "T1-first");
    ASSERT_NE(window, nullptr);
    clickCentre(kInstallButton);
    EXPECT_TRUE(showsPage(PayloadId::installingPicture, "T1-installing"));
    EXPECT_TRUE(showsPage(PayloadId::stage50Picture, "T1-stage50", 30000));
    // Topmost comes with the finish page.
    ASSERT_TRUE(waitFor([&] { return isTopmost(window); }, 90000));
    EXPECT_TRUE(showsPage(PayloadId::finishPagePicture, "T1-finish"));
    EXPECT_EQ(devconCount(box, "driverfiles"), 0);
    EXPECT_EQ(probesAsked(box), (std::vector<int>{1, 2, 3, 4})) << joined(box.devconLog());
    EXPECT_NE(box.setupLog().find("vcredist_x86.exe\" /q"), std::string::npos) << box.setupLog();
    clickCentre(kImportBox);
    clickCentre(kFinishButton);
    EXPECT_EQ(program.exitCode(30000), 0);
    // The import path asked the card's layout once, after the update.
    EXPECT_EQ(devconCount(box, "driverfiles"), 1);
    ASSERT_FALSE(box.devconLog().empty());
    EXPECT_NE(box.devconLog().back().find("driverfiles"), std::string::npos);
    // The mixer once, the preset a second later, the control panel.
    const LaunchRun preset = importRuns(standIns, "7.1唱歌聊天.kx");
    // Each run stamps its line once it has started: the two starts' costs blur the second.
    if (!preset.program.empty()) {
        EXPECT_GE(preset.ms + 100, standIns.runs()[0].ms + 1000);
    }
}

// T3: a failed, an empty and an unmatched update each end in the dialog over the installing
// page. Card 11 answers to DEV_000B: the search for every card finds it, no probe names it.
TEST(WholeProgram, FailedUpdatesShowTheDialog) {
    struct Row {
        const char* name;
        const char* scenario;
        std::vector<int> probes;
    } rows[] = {
        {"T3-update-fail", "devices=4\nupdate=fail\n", {1, 2, 3, 4}},
        {"T3-update-empty", "devices=4\nupdate=empty\n", {1, 2, 3, 4}},
        {"T3-card-11", "devices=11\nupdate=success\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InstallSandbox box;
        box.scenario(row.scenario);
        RunningProgram program;
        HWND window = firstPage(program, std::string(row.name) + "-first");
        ASSERT_NE(window, nullptr);
        clickCentre(kInstallButton);
        HWND dialog = program.window("出错了", 60000);
        ASSERT_NE(dialog, nullptr);
        Sleep(1500);  // the dialog's show animation
        saveScreen(std::string(row.name) + "-dialog");
        EXPECT_NE(dialog, window);
        EXPECT_EQ(topWindowCount(program.id()), 2);
        EXPECT_FALSE(isTopmost(window));
        const std::vector<std::string> log = box.devconLog();
        EXPECT_EQ(probesAsked(box), row.probes) << joined(log);
        // The update, then the onboard sound back on, which the card had turned off.
        ASSERT_GE(log.size(), 2u);
        EXPECT_NE(log[log.size() - 2].find(" update "), std::string::npos) << joined(log);
        EXPECT_NE(log.back().find(" enable \"HDAUDIO\\FUNC_01\""), std::string::npos) << joined(log);
        EXPECT_EQ(devconCount(box, "driverfiles"), 0);
        // What the dialog's OK does next is another test's; the program is ended here.
    }
}

// T3 and T5: the success phrase in upper case still installs; a 10k1 card takes the 5.1 preset.
TEST(WholeProgram, UpperCaseSuccessFinishesAndA10k1ImportsFiveOne) {
    InstallSandbox box;
    LaunchStandIns standIns(box);
    standIns.writePresets();
    box.scenario("devices=4\nupdate=case\ndrivers=10k1\n");
    RunningProgram program;
    HWND window = firstPage(program, "T3-upper-case-first");
    ASSERT_NE(window, nullptr);
    clickCentre(kInstallButton);
    ASSERT_TRUE(waitFor([&] { return isTopmost(window); }, 90000));
    EXPECT_TRUE(showsPage(PayloadId::finishPagePicture, "T3-upper-case-finish"));
    EXPECT_EQ(topWindowOf(program.id(), "出错了"), nullptr);
    clickCentre(kImportBox);
    clickCentre(kFinishButton);
    EXPECT_EQ(program.exitCode(30000), 0);
    importRuns(standIns, "5.1唱歌聊天.kx");
}

// T5 and T6: the runtime's product key present, so its installer never runs; a card whose
// driver names none of the three chips takes the 5.1 preset.
TEST(WholeProgram, PresentRuntimeIsNotInstalledAndNoLayoutImportsFiveOne) {
    kxtest::ScopedClassKey runtime("Installer\\Products\\6471EC68FFE9C9C3785518AE9830CA43", "VC 2008", "ProductName");
    InstallSandbox box;
    LaunchStandIns standIns(box);
    standIns.writePresets();
    box.scenario("devices=4\nupdate=success\ndrivers=\n");
    RunningProgram program;
    HWND window = firstPage(program, "T6-first");
    ASSERT_NE(window, nullptr);
    clickCentre(kInstallButton);
    ASSERT_TRUE(waitFor([&] { return isTopmost(window); }, 90000));
    EXPECT_TRUE(showsPage(PayloadId::finishPagePicture, "T6-finish"));
    const std::string setups = box.setupLog();
    EXPECT_NE(setups.find("KX-Setup.dll\" /S"), std::string::npos) << setups;
    EXPECT_EQ(setups.find("vcredist_x86.exe"), std::string::npos) << setups;
    EXPECT_FALSE(kxtest::fileExists(box.temp() + "vcredist_x86.exe"));
    clickCentre(kImportBox);
    clickCentre(kFinishButton);
    EXPECT_EQ(program.exitCode(30000), 0);
    importRuns(standIns, "5.1唱歌聊天.kx");
}

// T8 and T4: the join-group button during a slow setup opens exactly its address and the
// installation goes on to the finish page; finishing with the box unticked starts the mixer only.
TEST(WholeProgram, JoinGroupDuringInstallThenFinishUntickedStartsTheMixerOnly) {
    InstallSandbox box;
    LaunchStandIns standIns(box);
    standIns.writePresets();
    box.scenario("devices=4\nupdate=success\nsetup-delay=4000\n");
    RunningProgram program;
    HWND window = firstPage(program, "T8-first");
    ASSERT_NE(window, nullptr);
    clickCentre(kInstallButton);
    EXPECT_TRUE(showsPage(PayloadId::installingPicture, "T8-installing"));
    clickCentre(kJoinGroupButton);
    std::vector<LaunchRun> runs = standIns.runsWhenThere(1);
    ASSERT_EQ(runs.size(), 1u) << standIns.log();
    EXPECT_EQ(runs[0].program, standIns.handler);
    EXPECT_EQ(runs[0].commandLine, quotedPath(standIns.handler) + " " + quotedPath(groupJoinUri()));
    EXPECT_FALSE(devconHas(box, " update "));  // still installing
    ASSERT_TRUE(waitFor([&] { return isTopmost(window); }, 90000));
    EXPECT_TRUE(showsPage(PayloadId::finishPagePicture, "T8-finish"));
    clickCentre(kFinishButton);
    EXPECT_EQ(program.exitCode(30000), 0);
    runs = standIns.runsWhenThere(2);
    ASSERT_EQ(runs.size(), 2u) << standIns.log();
    EXPECT_EQ(runs[1].program, standIns.mixer);
    EXPECT_EQ(runs[1].commandLine, quotedPath(standIns.mixer));
    EXPECT_EQ(devconCount(box, "driverfiles"), 0);
}

// T7: closing the window while a setup runs.
TEST(WholeProgram, ClosingDuringASlowSetupEndsWithZeroAndNoDialog) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\nsetup-delay=8000\n");
    RunningProgram program;
    ASSERT_NE(firstPage(program, "T7-first"), nullptr);
    clickCentre(kInstallButton);
    ASSERT_TRUE(waitFor([&] { return devconHas(box, "disable "); }, 60000));
    clickAt(566, 11);  // the caption's close button
    EXPECT_EQ(program.exitCode(20000), 0);
    EXPECT_EQ(topWindowOf(program.id(), "出错了"), nullptr);
}

TEST(WholeProgram, NoCardShowsTheDialogAndAFreshStartAfterIt) {
    InstallSandbox box;
    box.scenario("devices=\n");
    RunningProgram program;
    ASSERT_NE(firstPage(program, "T2-first"), nullptr);
    clickCentre(kInstallButton);
    HWND dialog = program.window("出错了", 60000);
    ASSERT_NE(dialog, nullptr);
    Sleep(1500);  // the dialog's show animation
    saveScreen("T2-dialog");
    std::string log;
    for (const std::string& l : box.devconLog()) log += l + "\n";
    EXPECT_FALSE(devconHas(box, "update ")) << log;
    RECT d;
    GetWindowRect(dialog, &d);
    clickInWindow(dialog, d.right - d.left - 51, d.bottom - d.top - 19);  // OK
    ASSERT_TRUE(waitFor([&] { return topWindowOf(program.id(), "出错了") == nullptr; }, 10000));
    EXPECT_TRUE(showsPage(PayloadId::firstPagePicture, "T2-after-failure"));
    const std::vector<std::string> firstRun = box.devconLog();
    clickCentre(kInstallButton);
    // The second run starts from the beginning: the same commands again.
    ASSERT_NE(program.window("出错了", 60000), nullptr);
    const std::vector<std::string> all = box.devconLog();
    ASSERT_EQ(all.size(), 2 * firstRun.size()) << log;
    EXPECT_TRUE(std::equal(firstRun.begin(), firstRun.end(), all.begin() + firstRun.size()));
}

// T9: the setups are silent window programs, as the real ones are: while each of them is
// held by its delay, the screen shows the installer's window and no other (no console).
TEST(WholeProgram, HeldSetupsPutNoWindowOverTheInstaller) {
    constexpr unsigned long long kHoldMs = 3000;
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\nsetup-delay=" + std::to_string(kHoldMs) + "\n");
    RunningProgram program(DETACHED_PROCESS);
    HWND window = firstPage(program, "T9-first");
    ASSERT_NE(window, nullptr);
    clickCentre(kInstallButton);
    std::vector<unsigned long long> looked;  // when the screen was looked at
    std::set<std::string> others;
    int mostOwn = 0;
    const bool finished = waitFor(
        [&] {
            looked.push_back(clockMs());
            const ScreenWindows seen = screenWindows(program.id());
            mostOwn = std::max(mostOwn, seen.ownCount);
            others.insert(seen.others.begin(), seen.others.end());
            return isTopmost(window);
        },
        90000);
    ASSERT_TRUE(finished);
    // The device console tool is a console program, run hidden through cmd; Wine's console
    // host at times shows that hidden console for a moment (Windows keeps it hidden). It
    // is not a setup's window and is let pass.
    others.erase("conhost.exe WineConsoleClass \"" + kxtest::systemFolder() + "devcon.dll\"");
    std::string named;
    for (const std::string& o : others) named += o + "\n";
    EXPECT_TRUE(others.empty()) << named;
    EXPECT_EQ(mostOwn, 1);
    // The kX setup, the file-type setup and the runtime installer each ran, and the screen
    // was looked at often while each was held.
    const std::vector<unsigned long long> starts = setupStarts(box);
    ASSERT_EQ(starts.size(), 3u) << box.setupLog();
    for (unsigned long long start : starts) {
        const auto during = std::count_if(looked.begin(), looked.end(),
                                          [&](unsigned long long t) { return t > start + 500 && t < start + kHoldMs; });
        EXPECT_GE(during, 10) << start;
    }
}
