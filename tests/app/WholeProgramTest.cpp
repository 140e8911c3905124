// The real executable under Wine with the stand-ins, driven by the mouse as a user would:
// SetCursorPos and SendInput at the centres of the pages' controls. After each page the
// screen is saved as a bitmap under build/x86_64/artifacts/pages/.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/install/InstallSandbox.h"

using kxtest::InstallSandbox;

namespace {

constexpr int kWindowX = 50, kWindowY = 50;

std::string winePath(std::string unixPath) {
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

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
};

// A visible top-level window of the process; with a title, only one of that title.
HWND topWindowOf(DWORD process, const char* title = nullptr) {
    WindowFind f{process, title, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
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
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&f));
    return f.found;
}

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

bool isTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The screen as a PNG (the screen DC carries layered windows).
void saveScreen(const std::string& name) {
    kxtest::startGdiplus();
    const std::string dir = std::string(KX_ARTIFACTS_DIR) + "/pages";
    CreateDirectoryA(winePath(KX_ARTIFACTS_DIR).c_str(), nullptr);
    CreateDirectoryA(winePath(dir).c_str(), nullptr);
    const int w = 700, h = 560;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    kx::Bitmap picture;
    picture.fromHbitmap(bmp);
    picture.saveToFile(winePath(dir + "/" + name + ".png"), kx::kImageFormatPng);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

// A left click at a point of another top-level window.
void clickInWindow(HWND w, int x, int y) {
    RECT r;
    GetWindowRect(w, &r);
    clickAt(r.left + x - kWindowX, r.top + y - kWindowY);
}

}  // namespace

TEST(WholeProgram, InstallTickAndFinishImportsThroughTheCardsLayout) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\ndrivers=10k2\n");
    RunningProgram program;
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, kWindowX);
    EXPECT_EQ(r.top, kWindowY);
    EXPECT_EQ(r.right - r.left, 588);
    EXPECT_EQ(r.bottom - r.top, 438);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    Sleep(2500);  // the flip
    saveScreen("T1-first");
    clickCentre(kInstallButton);
    ASSERT_TRUE(waitFor([&] { return devconHas(box, "disable "); }, 60000));
    saveScreen("T1-installing");
    // Topmost comes with the finish page.
    ASSERT_TRUE(waitFor([&] { return isTopmost(window); }, 90000));
    Sleep(1200);  // the cross-fade
    saveScreen("T1-finish");
    EXPECT_EQ(devconCount(box, "driverfiles"), 0);
    clickCentre(kImportBox);
    clickCentre(kFinishButton);
    EXPECT_EQ(program.exitCode(30000), 0);
    // The import path asked the card's layout once, after the update.
    EXPECT_EQ(devconCount(box, "driverfiles"), 1);
    ASSERT_FALSE(box.devconLog().empty());
    EXPECT_NE(box.devconLog().back().find("driverfiles"), std::string::npos);
}

TEST(WholeProgram, ClosingDuringASlowSetupEndsWithZeroAndNoDialog) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\nsetup-delay=8000\n");
    RunningProgram program;
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    Sleep(2500);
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
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    Sleep(2500);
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
    Sleep(1200);  // the cross-fade back
    saveScreen("T2-after-failure");
    const std::vector<std::string> firstRun = box.devconLog();
    clickCentre(kInstallButton);
    // The second run starts from the beginning: the same commands again.
    ASSERT_NE(program.window("出错了", 60000), nullptr);
    const std::vector<std::string> all = box.devconLog();
    ASSERT_EQ(all.size(), 2 * firstRun.size()) << log;
    EXPECT_TRUE(std::equal(firstRun.begin(), firstRun.end(), all.begin() + firstRun.size()));
}
