// The real main window in this process: its controls' places, the pages that the install
// click and the installation's reports bring, failures of every kind, reports after the
// window is gone, and a start whose window cannot be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/MainWindow.h"
#include "app/WebAddresses.h"
#include "base/ScopedWin.h"
#include "base/SystemSeams.h"
#include "install/CreditFile.h"
#include "install/ProgramMain.h"
#include "install/WorkerGate.h"
#include "payload/PayloadTable.h"
#include "tests/install/InstallSandbox.h"
#include "tests/support/TestSupport.h"
#include "ui/core/WindowLibrary.h"

namespace {

using kxtest::pumpFor;

struct ShellCall {
    HWND owner;
    std::string operation, file, parameters, directory;
    int show;
};
std::vector<ShellCall> shellCalls;

HINSTANCE WINAPI recordingShellExecute(HWND w, LPCSTR op, LPCSTR file, LPCSTR params, LPCSTR dir, INT show) {
    auto text = [](LPCSTR s) { return s ? std::string(s) : std::string("(none)"); };
    shellCalls.push_back({w, text(op), text(file), text(params), text(dir), show});
    return reinterpret_cast<HINSTANCE>(42);
}

struct Place {
    const char* name;
    Control* control;
    int x, y, w, h;
};

// Which of the pages' controls are visible, by name.
std::vector<std::string> visibleControls() {
    const std::pair<const char*, Control*> all[] = {
        {"installButton", installButton},       {"officialSiteButton", officialSiteButton},
        {"joinGroupButton", joinGroupButton},   {"contactLink", contactLink},
        {"siteLink", siteLink},                 {"installingLabel", installingLabel},
        {"progressBar", progressBar},           {"finishButton", finishButton},
        {"importEffectsCheckBox", importEffectsCheckBox}, {"agreeCheckBox", agreeCheckBox},
        {"licenseLink", licenseLink},           {"siteImageButton", siteImageButton},
        {"openSiteCheckBox", openSiteCheckBox}, {"rackTutorialCheckBox", rackTutorialCheckBox}};
    std::vector<std::string> out;
    for (const auto& [name, c] : all)
        if (c->visible()) out.push_back(name);
    return out;
}

const std::vector<std::string> kFirstPage = {"installButton", "officialSiteButton", "joinGroupButton", "contactLink",
                                             "siteLink"};
const std::vector<std::string> kAfterFailure = {"installButton", "joinGroupButton", "contactLink", "siteLink"};

const std::vector<std::string> kInstalling = {"joinGroupButton", "installingLabel", "progressBar"};

// Mouse messages as the system sends them, at a client point of the main window: a move,
// the cursor question, press and release. True when the hand showed over the point.
bool moveAndClick(int x, int y) {
    HWND w = mainWindow();
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageA(w, WM_MOUSEMOVE, 0, at);
    SendMessageA(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    const bool handShown = GetCursor() == LoadCursorA(nullptr, IDC_HAND);
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(w, WM_LBUTTONUP, 0, at);
    return handShown;
}

void click(Control& c) { moveAndClick(c.left() + c.width() / 2, c.top() + c.height() / 2); }

// The error dialogs shown, "title: text" each. Each is closed with its OK button once it
// is up, as a user would; until then the install thread waits in its report.
std::vector<std::string> dialogsSeen;

void CALLBACK pressDialogOk(HWND, UINT, UINT_PTR, DWORD) {
    HWND d = messageDialog->window();
    if (!d || !IsWindowVisible(d)) return;
    char title[64] = {};
    GetWindowTextA(d, title, sizeof title);
    dialogsSeen.push_back(std::string(title) + ": " + messageDialog->messageLabel().textCopy());
    RECT r;
    GetWindowRect(d, &r);
    const LPARAM ok = MAKELPARAM(r.right - r.left - 51, r.bottom - r.top - 19);
    SendMessageA(d, WM_MOUSEMOVE, 0, ok);
    SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, ok);
    SendMessageA(d, WM_LBUTTONUP, 0, ok);
}

class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        createAppGlobals();
        createLibraryGlobals();
        startWindowLibrary();
        loadWindow();
        pumpFor(300);
    }
    // The workers write into this test's own folders; the simulated tool answers from box.
    kxtest::InstallSandbox box;

    // Lets the installation that a click started run to its end on this thread's messages,
    // pressing OK in each error dialog. The install thread is surely counted once its first
    // file is there: it waits in its first report until this thread takes messages.
    bool runToTheEnd() {
        const DWORD start = GetTickCount();
        while (!kxtest::fileExists(box.temp() + "qmrd.exe") && GetTickCount() - start < 20000) Sleep(5);
        const UINT_PTR timer = SetTimer(nullptr, 0, 300, pressDialogOk);
        while (workerGate().running() > 0 && GetTickCount() - start < 90000) pumpFor(20);
        KillTimer(nullptr, timer);
        return workerGate().running() == 0;
    }
    // Takes the reports until the bar shows the value; false after a minute.
    bool reportsUntil(int position) {
        const DWORD start = GetTickCount();
        while (progressBar->position() != position && GetTickCount() - start < 60000) pumpFor(20);
        return progressBar->position() == position;
    }
    ByteBlock background() const { return mainForm->backgroundImage; }
    // The bytes the form keeps for a picture it is given (it may prepare them).
    ByteBlock keptFor(PayloadId id) {
        mainForm->setBackgroundImage({}, {}, payloadBytes(id), {}, false);
        ByteBlock kept = background();
        mainForm->setBackgroundImage({}, {}, payloadBytes(PayloadId::firstPagePicture), {}, false);
        return kept;
    }
};

TEST_F(MainWindow, ControlsTakeTheirPlacesFromTheOnesBeforeThem) {
    ASSERT_NE(mainWindow(), nullptr);
    RECT r;
    GetWindowRect(mainWindow(), &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 588);
    const Place places[] = {
        {"installButton", installButton, 168, 320, 251, 62},
        {"licenseLink", licenseLink, 106, 400, 80, 20},
        {"contactLink", contactLink, 480, 248, 300, 20},
        {"installingLabel", installingLabel, 24, 320, 80, 20},
        {"progressBar", progressBar, 24, 350, 540, 16},
        {"finishButton", finishButton, 168, 322, 251, 62},
        {"importEffectsCheckBox", importEffectsCheckBox, 168, 250, 251, 24},
        {"openSiteCheckBox", openSiteCheckBox, 168, 274, 251, 24},
        {"rackTutorialCheckBox", rackTutorialCheckBox, 168, 298, 251, 24},
        {"siteLink", siteLink, 150, 500, 500, 20},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_GT(p.control->itemIndex(), 0);
        EXPECT_EQ(p.control->left(), p.x);
        EXPECT_EQ(p.control->top(), p.y);
        EXPECT_EQ(p.control->width(), p.w);
        EXPECT_EQ(p.control->height(), p.h);
    }
    EXPECT_EQ(officialSiteButton->fontSpec().size, 14);
    EXPECT_EQ(officialSiteButton->fontSpec().color, 0xFF0090u);
    EXPECT_EQ(installButton->fontSpec().size, 12);
}

TEST_F(MainWindow, FirstPageShowsItsFiveControlsOverItsPicture) {
    EXPECT_EQ(visibleControls(), kFirstPage);
    EXPECT_EQ(background(), payloadBytes(PayloadId::firstPagePicture));
    EXPECT_EQ(agreeCheckBox->checked(), 1);
    EXPECT_EQ(importEffectsCheckBox->checked(), 0);
}

// The install click as the user makes it: the real button, its routine and the two worker
// threads, which the stand-in setups hold while the page is looked at. No card is found:
// the dialog, then the first page without the site button. A second click brings the
// installing page again, the bar at the failed run's last value until the new run reports.
TEST_F(MainWindow, InstallClickShowsTheInstallingPageAndAFailureTheFirstPageWithoutTheSiteButton) {
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordingShellExecute);
    const ByteBlock installing = keptFor(PayloadId::installingPicture);
    box.scenario("devices=\nsetup-delay=1500\n");
    click(*installButton);
    EXPECT_EQ(visibleControls(), kInstalling);
    EXPECT_TRUE(background() == installing);
    shellCalls.clear();
    EXPECT_FALSE(moveAndClick(533, 257)) << "the support-chat area is gone with the first page";
    EXPECT_TRUE(shellCalls.empty());
    // The reports up to the first setup change only the bar.
    ASSERT_TRUE(reportsUntil(40));
    EXPECT_EQ(visibleControls(), kInstalling);
    EXPECT_TRUE(background() == installing);

    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(dialogsSeen, std::vector<std::string>{"出错了: 未找到设备"});
    EXPECT_EQ(visibleControls(), kAfterFailure);
    EXPECT_TRUE(background() == payloadBytes(PayloadId::firstPagePicture));
    EXPECT_EQ(progressBar->position(), 80);

    dialogsSeen.clear();
    std::remove((box.temp() + "qmrd.exe").c_str());
    box.scenario("devices=\n");
    click(*installButton);
    EXPECT_EQ(visibleControls(), kInstalling);
    EXPECT_TRUE(background() == installing);
    EXPECT_EQ(progressBar->position(), 80);
    ASSERT_TRUE(runToTheEnd());
    EXPECT_EQ(dialogsSeen, std::vector<std::string>{"出错了: 未找到设备"});
    EXPECT_EQ(visibleControls(), kAfterFailure);
}

// From the installing page that the real click left and the real reports up to 40: each
// stage's picture, and the finish page last. The install thread, held by the stand-in setup
// until this thread has seen 40, then waits in its next report: no message is taken here
// until the end.
TEST_F(MainWindow, ProgressStagesChangeTheBackgroundAndTheLastBringsTheFinishPage) {
    const std::vector<std::string> finish = {"joinGroupButton", "finishButton", "importEffectsCheckBox"};
    struct Stage {
        int position;
        std::optional<PayloadId> picture;  // none: the background stays the first page's
        const std::vector<std::string>& visible;
    };
    const Stage stages[] = {
        {30, PayloadId::installingPicture, kInstalling}, {50, PayloadId::stage50Picture, kInstalling},
        {70, PayloadId::stage70Picture, kInstalling},     {40, std::nullopt, kInstalling},
        {88, std::nullopt, kInstalling},                  {100, PayloadId::finishPagePicture, finish},
    };
    box.scenario("devices=\nsetup-delay=1000\n");
    click(*installButton);
    ASSERT_TRUE(reportsUntil(40));
    for (const Stage& st : stages) {
        SCOPED_TRACE(st.position);
        const ByteBlock want = keptFor(st.picture.value_or(PayloadId::firstPagePicture));
        setProgress(st.position - 1);
        mainForm->setBackgroundImage({}, {}, payloadBytes(PayloadId::firstPagePicture), {}, false);
        setProgress(st.position);
        EXPECT_EQ(progressBar->position(), st.position);
        EXPECT_EQ(visibleControls(), st.visible);
        EXPECT_TRUE(background() == want);
        const bool topmost = (GetWindowLongA(mainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        EXPECT_EQ(topmost, st.position == 100);
    }
    SetWindowPos(mainWindow(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(runToTheEnd());
}

// The install thread never reports these kinds; they show nothing and return at once. The
// workers wait in their first report meanwhile: this thread takes no message until the end.
TEST_F(MainWindow, FailureOfNoDialogKindStillBringsTheFirstPageBackWithoutTheSiteButton) {
    box.scenario("devices=\n");
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        std::remove((box.temp() + "qmrd.exe").c_str());
        click(*installButton);
        ASSERT_EQ(visibleControls(), kInstalling);
        setProgress(80 + kind);
        showMessage(kind, "出错了", "未找到设备");  // returns at once: no dialog to close
        resetStartPage();
        EXPECT_EQ(visibleControls(), kAfterFailure);
        EXPECT_TRUE(background() == payloadBytes(PayloadId::firstPagePicture));
        EXPECT_EQ(progressBar->position(), 80 + kind);  // kept until the next report
        dialogsSeen.clear();
        ASSERT_TRUE(runToTheEnd());
        EXPECT_EQ(dialogsSeen, std::vector<std::string>{"出错了: 未找到设备"});
    }
}

// The contact area has no text: only the hand cursor and a click show that it is there. It
// is 300 wide from x 480, so only its part inside the window counts, up to the frame band
// (x 584 on, where no item is hit); an item's rectangle holds its edges, so y runs from 248
// to 268.
TEST_F(MainWindow, ContactAreaShowsTheHandAndItsClickOpensTheSupportChat) {
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordingShellExecute);
    ASSERT_NE(mainWindow(), nullptr);
    struct Point {
        int x, y;
        bool overArea;
    } points[] = {{533, 257, true},  {480, 248, true},  {583, 267, true},  {584, 257, false}, {300, 150, false},
                  {479, 257, false}, {533, 247, false}, {533, 268, true},  {533, 269, false}, {533, 257, true}};
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        shellCalls.clear();
        EXPECT_EQ(moveAndClick(p.x, p.y), p.overArea);
        if (!p.overArea) {
            EXPECT_TRUE(shellCalls.empty());
            continue;
        }
        ASSERT_EQ(shellCalls.size(), 1u);
        const ShellCall& c = shellCalls[0];
        EXPECT_EQ(c.owner, nullptr);
        EXPECT_EQ(c.operation, "open");
        EXPECT_EQ(c.file, supportChatUri());
        EXPECT_EQ(c.file.rfind("tencent://message/?uin=", 0), 0u) << c.file;
        EXPECT_EQ(c.parameters, "");
        EXPECT_EQ(c.directory, "");
        EXPECT_EQ(c.show, SW_SHOWNORMAL);
    }
}

// The window closed during an installation: neither the workers' reports nor later ones
// change the controls, and no dialog comes up.
TEST_F(MainWindow, ReportsAfterTheWindowIsGoneChangeNothing) {
    box.scenario("devices=\n");
    click(*installButton);
    setProgress(40);
    DestroyWindow(mainWindow());
    EXPECT_EQ(mainWindow(), nullptr);
    // The controls as the window's end left them.
    const int position = progressBar->position();
    const std::vector<std::string> visible = visibleControls();
    const ByteBlock picture = background();
    setProgress(100);
    showMessage(1, "出错了", "安装失败");  // would block on a dialog
    resetStartPage();
    EXPECT_EQ(progressBar->position(), position);
    EXPECT_EQ(visibleControls(), visible);
    EXPECT_TRUE(background() == picture);
    dialogsSeen.clear();
    ASSERT_TRUE(runToTheEnd());
    EXPECT_TRUE(dialogsSeen.empty());
    EXPECT_EQ(progressBar->position(), position);
    EXPECT_EQ(visibleControls(), visible);
    EXPECT_TRUE(background() == picture);
}

HWND WINAPI refusedWindow(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// A start whose main window cannot be made has no window whose end would end the message
// loop: the program ends at once, with a code that says it failed. It runs on a thread of
// its own, so that a loop waiting for a window that never comes fails the case in time.
TEST(MainWindowStart, WithoutItsWindowTheProgramEndsAtOnceWithAFailureCode) {
    kxtest::InstallSandbox box("tmp");
    seams::Override<seams::CreateWindowExFn> refuse(seams::createWindowEx, &refusedWindow);
    static int code = -1;
    win::unique_handle thread(CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            code = programMain();
            return 0;
        },
        nullptr, 0, nullptr));
    ASSERT_EQ(WaitForSingleObject(thread.get(), 10000), WAIT_OBJECT_0) << "still in its message loop";
    EXPECT_NE(code, 0);
    EXPECT_EQ(mainWindow(), nullptr);
    // The credit file, written before the window, is all it left.
    std::vector<std::string> written;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((box.temp() + "*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..") written.push_back(found.cFileName);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    EXPECT_EQ(written, std::vector<std::string>{creditFileName});
}

}  // namespace
