/*
 * Registers and creates the popup template window, and builds mainForm's controls inside its
 * WM_CREATE. The library's control callbacks are forwarded to the page functions here: the install
 * click starts the worker threads, and the threads' reports reach setProgress, showMessage and
 * resetStartPage through MainWindowReports. Each change of the bar's position runs
 * applyProgressStage, which swaps backgrounds and shows the finish page at 100. The finish click
 * hands the check boxes to finishInstallWith. The file-local window handle, windowGone flag and
 * thread handles are shared by these steps, and windowGone stops the reports once WM_DESTROY has
 * run.
 */
#include "app/MainWindow.h"

#include <cstdint>
#include <cstdlib>

#include "app/AppGlobals.h"
#include "app/FinishActions.h"
#include "app/WebAddresses.h"
#include "base/SystemSeams.h"
#include "install/InstallReporter.h"
#include "install/InstallSteps.h"
#include "payload/PayloadTable.h"

namespace {

const char kMainWindowClass[] = "KxMainWindow";

// Set in WM_CREATE, before the window-creation call returns, so buildMainWindow can already attach
// mainForm to it.
HWND window = nullptr;
// Set at the main window's WM_DESTROY: from then on a report finds no page to change.
bool windowGone = false;
// Holds the current installation's thread handles; assigning a new value, or an empty one in
// closeInstallThreads, closes the previous handles.
InstallThreads threads;

// Forwards each report to the free function of the same name. The :: qualifier is needed because
// an unqualified call inside the override would find the member itself and recurse without end.
class MainWindowReports final : public InstallReporter {
public:
    void setProgress(int value) override { ::setProgress(value); }
    void showMessage(int kind, const Text& title, const Text& text) override { ::showMessage(kind, title, text); }
    void resetStartPage() override { ::resetStartPage(); }
};
MainWindowReports reports;

// Routines the library calls with the platform's callback convention.
void WINAPI installButtonClicked(std::uintptr_t item) { startInstall(static_cast<int>(item)); }
// The library passes the item index and the new position as pointer-sized values; both are
// narrowed to int.
void WINAPI progressChanged(std::uintptr_t item, std::uintptr_t position) {
    applyProgressStage(static_cast<int>(item), static_cast<int>(position));
}
void WINAPI finishButtonClicked(std::uintptr_t item) { finishInstall(static_cast<int>(item)); }
void WINAPI siteImageButtonClicked(std::uintptr_t item) { openOfficialSite(static_cast<int>(item)); }
void WINAPI joinGroupButtonClicked(std::uintptr_t item) { openGroupJoin(static_cast<int>(item)); }
void WINAPI officialSiteButtonClicked(std::uintptr_t item) { openOfficialSiteBare(static_cast<int>(item)); }

// The two overloads let each handler's own signature, with one argument or two, pick its
// conversion to the library's routine address.
RoutineAddress routine(void(WINAPI* f)(std::uintptr_t)) { return reinterpret_cast<RoutineAddress>(f); }
RoutineAddress routine(void(WINAPI* f)(std::uintptr_t, std::uintptr_t)) { return reinterpret_cast<RoutineAddress>(f); }

ByteBlock picture(PayloadId id) { return payloadBytes(id); }

// Only the background picture is given, with the other arguments left empty; every page change
// passes true as the last argument.
void crossFadeTo(PayloadId id) { mainForm->setBackgroundImage({}, {}, picture(id), {}, true); }

// WM_CREATE stores the handle before building, because buildMainWindow attaches to it. WM_DESTROY
// sets windowGone first so that reports arriving during tear-down change nothing. PostQuitMessage
// then makes GetMessageA return 0, which ends runMessageLoop.
LRESULT CALLBACK templateWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        window = hwnd;
        onMainFormCreated();
        return 0;
    case WM_DESTROY:
        windowGone = true;
        onMainFormDestroying();
        window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

}  // namespace

// The class is registered only when GetClassInfoA cannot find it, so a second load reuses it
// instead of failing to register again. windowGone is cleared so the new window accepts reports.
// Returns false when creation fails, and in that case nothing is shown.
bool loadWindow() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    if (!GetClassInfoA(instance, kMainWindowClass, &wc)) {
        wc.lpfnWndProc = templateWindowProc;
        wc.hInstance = instance;
        wc.lpszClassName = kMainWindowClass;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
    }
    windowGone = false;
    // Created hidden: the created event builds the first page, and the first paint after
    // the show plays the flip over it.
    HWND created = seams::createWindowEx(0, kMainWindowClass, "", WS_POPUP, 50, 50, 588, 438, nullptr, nullptr,
                                         instance, nullptr);
    if (!created) return false;
    ShowWindow(created, SW_SHOW);
    UpdateWindow(created);
    return true;
}

HWND mainWindow() { return window; }

// GetMessageA returns 0 on WM_QUIT and -1 on error; the > 0 test ends the loop in both cases.
void runMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// std::exit runs static destructors and atexit handlers before the process ends, and it does not
// return to the caller.
void endProgram(int exitCode) { std::exit(exitCode); }

// Building comes before binding, so the handlers are set on controls that already exist.
void onMainFormCreated() {
    buildMainWindow();
    bindMainWindowHandlers();
}

void onMainFormDestroying() {}

// Several controls take their position from controls built earlier, so the order matters:
// agreeCheckBox before the license link and the installing label, the label before the progress
// bar, and siteImageButton before the finish button and the three check boxes.
void buildMainWindow() {
    AttachOptions a;
    a.backgroundImage = picture(PayloadId::firstPagePicture);
    a.backgroundColor = 0xFFFFFF;
    a.border = true;
    a.borderColor = 0xFF0000;
    a.roundedCorners = true;
    a.showAnimation = 10;
    a.closeAnimation = 5;
    a.showTitle = true;
    a.captionButtons = 1;
    a.captionButtonStyle = 0;
    mainForm->attachToWindow(window, a);

    installButton->createImageButton(mainForm->handle(), 0, 168, 320, 251, 62, picture(PayloadId::installButtonNormal),
                                     picture(PayloadId::installButtonHover), picture(PayloadId::installButtonPressed),
                                     picture(PayloadId::installButtonDisabled));
    agreeCheckBox->create(mainForm->handle(), 0, 24, 400, 80, 20, "同意KX驱动", 1, 1);
    {
        LinkLabelCreate c;
        c.parent = mainForm->handle();
        c.x = agreeCheckBox->left() + agreeCheckBox->width() + 2;
        c.y = agreeCheckBox->top();
        c.width = agreeCheckBox->width();
        c.height = agreeCheckBox->height();
        c.text = "用户许可协议";
        kx::NinePatchSkin none;
        c.skin = &none;
        licenseLink->create(c);
    }
    {
        LinkLabelCreate c;
        c.parent = mainForm->handle();
        c.x = 480;
        c.y = 248;
        c.width = 300;
        c.height = agreeCheckBox->height();
        c.url = supportChatUri();
        contactLink->create(c);
    }
    {
        LabelCreate c;
        c.parent = mainForm->handle();
        c.x = agreeCheckBox->left();
        c.y = installButton->top();
        c.width = agreeCheckBox->width();
        c.height = agreeCheckBox->height();
        c.text = "正在安装...";
        installingLabel->create(c);
    }
    {
        RECT client{};
        GetClientRect(mainForm->handle(), &client);
        const int left = installingLabel->left();
        ProgressBarCreate c;
        c.parent = mainForm->handle();
        c.x = left;
        c.y = installingLabel->top() + installingLabel->height() + 10;
        // Leaves the same margin on both sides. For example, on a 588-wide client with left at 24
        // the bar is 540 wide.
        c.width = client.right - 2 * left;
        c.minimum = 0;
        c.maximum = 100;
        c.position = 0;
        c.backColor = 0;
        progressBar->create(c);
    }
    officialSiteButton->setFont({}, 0xFF0090, 14, 0);
    officialSiteButton->createTextButton(mainForm->handle(), 0, 310, 285, 100, 30, "官方网站",
                                         picture(PayloadId::officialSiteIcon), 0x00FFFF, {}, 1, nullptr, "点此访问官网", 1);
    joinGroupButton->setFont({}, 0xFF0090, 14, 0);
    joinGroupButton->createTextButton(mainForm->handle(), 0, 175, 285, 100, 30, "加入QQ群",
                                      picture(PayloadId::joinGroupIcon), 0x00FFFF, {}, 1, nullptr, "点此加入官方QQ群", 1);
    siteImageButton->createImageButton(mainForm->handle(), 0, 168, 250, 251, 62, picture(PayloadId::siteButtonPicture),
                                       picture(PayloadId::siteButtonHover), picture(PayloadId::siteButtonPicture));
    finishButton->createImageButton(mainForm->handle(), 0, siteImageButton->left(),
                                    siteImageButton->top() + siteImageButton->height() + 10, siteImageButton->width(),
                                    siteImageButton->height(), picture(PayloadId::finishButtonPicture),
                                    picture(PayloadId::siteButtonPicture), picture(PayloadId::finishButtonPressed),
                                    picture(PayloadId::finishButtonPicture));
    importEffectsCheckBox->create(mainForm->handle(), 0, siteImageButton->left(), siteImageButton->top(),
                                  siteImageButton->width(), 24, "自动导入效果并启动KX", 0, 1);
    openSiteCheckBox->create(mainForm->handle(), 0, importEffectsCheckBox->left(),
                             importEffectsCheckBox->top() + importEffectsCheckBox->height(),
                             importEffectsCheckBox->width(), 24, "打开并浏览官方网站", 0, 1);
    rackTutorialCheckBox->create(mainForm->handle(), 0, importEffectsCheckBox->left(),
                                 openSiteCheckBox->top() + importEffectsCheckBox->height(),
                                 importEffectsCheckBox->width(), 24, "安装电音机架并观看视频教程", 0, 1);
    {
        LinkLabelCreate c;
        c.parent = mainForm->handle();
        c.x = 150;
        c.y = 500;
        c.width = 500;
        c.height = 20;
        c.url = officialSiteUrl();
        siteLink->create(c);
    }

    // The start page shows the install button and the contact link. The installing controls and
    // the finish-page controls stay hidden until startInstall and applyProgressStage show them.
    contactLink->visible(1);
    installingLabel->visible(0);
    progressBar->visible(0);
    agreeCheckBox->visible(0);
    licenseLink->visible(0);
    finishButton->visible(0);
    siteImageButton->visible(0);
    installButton->visible(1);
    importEffectsCheckBox->visible(0);
    openSiteCheckBox->visible(0);
    rackTutorialCheckBox->visible(0);
}

void bindMainWindowHandlers() {
    installButton->setClickRoutine(routine(installButtonClicked));
    progressBar->setPositionChangedRoutine(routine(progressChanged));
    finishButton->setClickRoutine(routine(finishButtonClicked));
    siteImageButton->setClickRoutine(routine(siteImageButtonClicked));
    joinGroupButton->setClickRoutine(routine(joinGroupButtonClicked));
    officialSiteButton->setClickRoutine(routine(officialSiteButtonClicked));
}

// The installing page is shown before the threads start, so their first progress report lands on a
// bar that is already visible.
void startInstall(int) {
    installButton->visible(0);
    agreeCheckBox->visible(0);
    licenseLink->visible(0);
    contactLink->visible(0);
    siteLink->visible(0);
    officialSiteButton->visible(0);
    crossFadeTo(PayloadId::installingPicture);
    installingLabel->visible(1);
    progressBar->visible(1);
    // Storing the new threads closes the handles of the previous installation's.
    threads = startInstallThreads(reports);
}

// Reads the bar's own position instead of the arguments. ProgressBar::position calls this routine
// only after storing the new value, so the two agree. Only the exact values 30, 50, 70 and 100
// change anything, so a jump from 45 to 60 skips the 50 picture.
void applyProgressStage(int, int) {
    if (progressBar->position() == 30) {
        crossFadeTo(PayloadId::installingPicture);
    } else if (progressBar->position() == 50) {
        crossFadeTo(PayloadId::stage50Picture);
    } else if (progressBar->position() == 70) {
        crossFadeTo(PayloadId::stage70Picture);
    } else if (progressBar->position() == 100) {
        installingLabel->visible(0);
        progressBar->visible(0);
        finishButton->visible(1);
        importEffectsCheckBox->visible(1);
        openSiteCheckBox->visible(0);
        crossFadeTo(PayloadId::finishPagePicture);
        // Brings the finish page to the top of the z-order without moving, resizing or activating
        // it.
        SetWindowPos(mainForm->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void finishInstall(int) {
    // A box counts as checked only when its stored state is exactly 1.
    finishInstallWith(importEffectsCheckBox->checked() == 1, openSiteCheckBox->checked() == 1);
}

void closeInstallThreads() { threads = InstallThreads{}; }

// Once WM_DESTROY has run, the position is not stored, so the stage routine does not run either.
void setProgress(int value) {
    if (windowGone) return;
    progressBar->position(value);
}

void showMessage(int kind, const Text& title, const Text& text) {
    // Kind 1 is shown with style 16 and kind 2 with style 32; any other kind shows nothing.
    if (windowGone || (kind != 1 && kind != 2)) return;
    MessageDialogShow args;
    args.text = text;
    args.style = kind == 1 ? 16 : 32;
    args.title = title;
    int checkState = 0;  // no check box is shown; nobody reads it
    args.stateOut = &checkState;
    messageDialog->show(mainForm->handle(), args);
}

// Puts the first page's picture back, hides the installing controls and shows the install button
// and both links again, so the install can be started anew.
void resetStartPage() {
    if (windowGone) return;
    crossFadeTo(PayloadId::firstPagePicture);
    installingLabel->visible(0);
    progressBar->visible(0);
    installButton->visible(1);
    contactLink->visible(1);
    siteLink->visible(1);
}
