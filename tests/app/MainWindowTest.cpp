// The real main window in this process: its controls' places, the pages the installation's
// reports bring, failures of every kind, a report after the window is gone, and the globals'
// build and release order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/MainWindow.h"
#include "app/WebAddresses.h"
#include "base/SystemSeams.h"
#include "payload/PayloadTable.h"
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

const std::vector<std::string> kGlobals = {
    "forwardedMessages", "checkBoxGlyphs", "auxGlyphs", "shadowRecords", "shadowImage", "mainForm",
    "installButton", "agreeCheckBox", "licenseLink", "contactLink", "installingLabel", "progressBar",
    "officialSiteButton", "joinGroupButton", "siteImageButton", "finishButton", "importEffectsCheckBox",
    "openSiteCheckBox", "rackTutorialCheckBox", "siteLink", "installer", "messageDialog"};

std::vector<std::string> names(const char* const* list, int count) { return {list, list + count}; }

class MainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        createAppGlobals();
        createLibraryGlobals();
        startWindowLibrary();
        loadWindow();
        pumpFor(300);
    }
    // The installing page as the install click leaves it, without its worker threads.
    void installingPage() {
        resetStartPage();
        installButton->visible(0);
        contactLink->visible(0);
        siteLink->visible(0);
        officialSiteButton->visible(0);
        installingLabel->visible(1);
        progressBar->visible(1);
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

TEST_F(MainWindow, GlobalsAreBuiltInTableOrder) {
    int count = 0;
    const char* const* list = appGlobalsBuilt(count);
    EXPECT_EQ(names(list, count), kGlobals);
}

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

TEST_F(MainWindow, ProgressStagesChangeTheBackgroundAndTheLastBringsTheFinishPage) {
    const std::vector<std::string> installing = {"joinGroupButton", "installingLabel", "progressBar"};
    const std::vector<std::string> finish = {"joinGroupButton", "finishButton", "importEffectsCheckBox"};
    struct Stage {
        int position;
        std::optional<PayloadId> picture;  // none: the background stays the first page's
        const std::vector<std::string>& visible;
    };
    const Stage stages[] = {
        {30, PayloadId::installingPicture, installing}, {50, PayloadId::stage50Picture, installing},
        {70, PayloadId::stage70Picture, installing},     {40, std::nullopt, installing},
        {88, std::nullopt, installing},                  {100, PayloadId::finishPagePicture, finish},
    };
    for (const Stage& st : stages) {
        SCOPED_TRACE(st.position);
        const ByteBlock want = keptFor(st.picture.value_or(PayloadId::firstPagePicture));
        installingPage();
        finishButton->visible(0);
        importEffectsCheckBox->visible(0);
        SetWindowPos(mainWindow(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        setProgress(st.position - 1);
        mainForm->setBackgroundImage({}, {}, payloadBytes(PayloadId::firstPagePicture), {}, false);
        setProgress(st.position);
        pumpFor(20);
        EXPECT_EQ(progressBar->position(), st.position);
        EXPECT_EQ(visibleControls(), st.visible);
        EXPECT_TRUE(background() == want);
        const bool topmost = (GetWindowLongA(mainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        EXPECT_EQ(topmost, st.position == 100);
    }
    SetWindowPos(mainWindow(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TEST_F(MainWindow, FailureOfNoDialogKindStillBringsTheFirstPageBackWithoutTheSiteButton) {
    for (int kind : {0, 3}) {
        SCOPED_TRACE(kind);
        installingPage();
        setProgress(80 + kind);
        showMessage(kind, "出错了", "未找到设备");  // returns at once: no dialog to close
        resetStartPage();
        pumpFor(20);
        EXPECT_EQ(visibleControls(), kAfterFailure);
        EXPECT_EQ(background(), payloadBytes(PayloadId::firstPagePicture));
        EXPECT_EQ(progressBar->position(), 80 + kind);  // kept until the next report
    }
}

// The contact area has no text: only the hand cursor and a click show that it is there. It
// is 300 wide from x 480, so only its part inside the window counts, up to the frame band
// (x 584 on, where no item is hit); an item's rectangle holds its edges, so y runs from 248
// to 268. Mouse messages as the system sends them, at client points: a move, the cursor
// question, press and release.
TEST_F(MainWindow, ContactAreaShowsTheHandAndItsClickOpensTheSupportChat) {
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordingShellExecute);
    HWND w = mainWindow();
    ASSERT_NE(w, nullptr);
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    // Whether the hand shows over the point; the click's shell calls land in shellCalls.
    auto moveAndClick = [&](int x, int y) {
        shellCalls.clear();
        const LPARAM at = MAKELPARAM(x, y);
        SendMessageA(w, WM_MOUSEMOVE, 0, at);
        SendMessageA(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(w), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const bool handShown = GetCursor() == hand;
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(w, WM_LBUTTONUP, 0, at);
        return handShown;
    };
    struct Point {
        int x, y;
        bool overArea;
    } points[] = {{533, 257, true},  {480, 248, true},  {583, 267, true},  {584, 257, false}, {300, 150, false},
                  {479, 257, false}, {533, 247, false}, {533, 268, true},  {533, 269, false}, {533, 257, true}};
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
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
    // Hidden with the first page: the installing page has no click area there.
    installingPage();
    EXPECT_FALSE(moveAndClick(533, 257));
    EXPECT_TRUE(shellCalls.empty());
}

TEST_F(MainWindow, ReportsAfterTheWindowIsGoneChangeNothing) {
    installingPage();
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
}

// Last: it releases what the other cases use.
TEST_F(MainWindow, GlobalsAreReleasedInTheOrderTheyWereBuilt) {
    freeAppGlobals();
    int count = 0;
    const char* const* list = appGlobalsReleased(count);
    EXPECT_EQ(names(list, count), kGlobals);
}

}  // namespace
