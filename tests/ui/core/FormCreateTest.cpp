/*
 * Exercises Form::create, which registers a class for its record and makes its own window, then
 * runs the optional created routine with that window. The created routines are plain callbacks
 * that note what they see in file-level globals, because a modal create returns only once its
 * window is gone and the test can check only afterwards. Tests cover default and owner-centred
 * placement, bordered variants, the modal disabling and re-enabling of the thread's windows,
 * failure and quit during the modal loop, and reuse of freed records with class names registered
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FormTestSupport.h"

using namespace formtest;

namespace {

// Written by the callbacks and read by the tests; probeVisibleThenClose reuses the index and
// enabled slots as plain flags.
HWND g_createdWindow = nullptr;
std::intptr_t g_indexAtCreated = 0;
BOOL g_ownerEnabledAtCreated = TRUE;
HWND g_owner = nullptr;

std::uintptr_t CALLBACK noteCreated(std::uintptr_t window) {
    g_createdWindow = reinterpret_cast<HWND>(window);
    g_indexAtCreated = readProp(g_createdWindow, prop::registryIndex);
    return 1;
}

// A modal form closes itself the way its close button does: a null message to its loop.
std::uintptr_t CALLBACK closeSoon(std::uintptr_t window) {
    noteCreated(window);
    // The owner's state is taken here because it is disabled only while the modal form lives.
    g_ownerEnabledAtCreated = IsWindowEnabled(g_owner);
    PostMessageA(reinterpret_cast<HWND>(window), WM_NULL, 0, 0);
    return 1;
}

std::uintptr_t CALLBACK quitSoon(std::uintptr_t window) {
    noteCreated(window);
    // The code 7 lets the test tell this quit apart from any other.
    PostQuitMessage(7);
    return 1;
}

std::string classOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST(FormCreate, AWindowOfItsOwnIsCentredInTheWorkArea) {
    Form form;
    CreateOptions o;
    o.title = "dialog";
    o.createdRoutine = reinterpret_cast<RoutineAddress>(&noteCreated);
    HWND window = form.create(o);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_createdWindow, window);
    EXPECT_EQ(g_indexAtCreated, 1);  // the creation event ran before the created routine
    EXPECT_EQ(classOf(window), "VantorWindow_1");
    EXPECT_EQ(form.className, "VantorWindow_1");

    RECT r{};
    GetWindowRect(window, &r);
    // Without an owner the default 420 x 300 window is centred on the work area.
    EXPECT_EQ(r.left, (workAreaWidth() - 420) / 2);
    EXPECT_EQ(r.top, (workAreaHeight() - 300) / 2);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 300);
    EXPECT_TRUE(IsWindowVisible(window));

    const LONG_PTR ex = GetWindowLongPtrA(window, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_APPWINDOW);
    EXPECT_FALSE(ex & WS_EX_TOPMOST);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & 0x40);

    EXPECT_EQ(readProp(window, prop::layeredMode), 1);
    EXPECT_EQ(readProp(window, prop::skinnedWindow), 1);
    WindowRecord& record = *windowRegistry.at(1);
    EXPECT_EQ(record.window, window);
    EXPECT_EQ(record.form, &form);
    EXPECT_EQ(record.modal, 0);
    EXPECT_EQ(readProp(window, prop::previousProc), static_cast<std::intptr_t>(thunkAddress(record.procedureThunk)));
    EXPECT_EQ(form.textCopy(), "dialog");
    // With no modal form open the counter reads -1.
    EXPECT_EQ(Form::openModalCount(), -1);
    EXPECT_EQ(form.create(o), nullptr);  // one window per form
    DestroyWindow(window);
}

TEST(FormCreate, CentredOnItsOwnerWhenItHasOne) {
    HWND owner = makePlainWindow(100, 50, 301, 200, "owner");
    Form form;
    CreateOptions o;
    o.ownerWindow = owner;
    o.width = 400;
    o.height = 100;
    HWND window = form.create(o);
    ASSERT_NE(window, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    // 100 + (301 - 400) / 2 = 50.5, truncated after the addition.
    EXPECT_EQ(r.left, 50);
    // Vertically 50 + (200 - 100) / 2 = 100.
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
    DestroyWindow(window);
    DestroyWindow(owner);
}

TEST(FormCreate, CreatedBorderedFormsKeepTheirCornerProperties) {
    Form layered, plain;
    CreateOptions o;
    o.border = true;
    o.roundedCorners = true;
    HWND a = layered.create(o);
    o.layered = false;
    HWND b = plain.create(o);
    ASSERT_TRUE(a && b);
    // Created forms differ from attached ones: border width 2 and inset 1 even when layered,
    // corner still 8, and the non-layered one does not defer its first paint.
    EXPECT_EQ(layered.borderWidth, 2);
    EXPECT_EQ(readProp(a, prop::clipInset), 1);
    EXPECT_EQ(readProp(a, prop::clipCorner), 8);
    EXPECT_EQ(readProp(b, prop::clipCorner), 5);
    EXPECT_EQ(plain.deferredFirstPaint, 0);
    // The second form claims record 2, so its class name carries 2.
    EXPECT_EQ(classOf(b), "VantorWindow_2");
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(FormCreate, ModalFormDisablesTheThreadsWindowsAndEnablesThemWhenClosed) {
    g_owner = makePlainWindow(100, 100, 300, 200, "owner");
    HWND other = makePlainWindow(150, 150, 300, 200, "other");
    HWND disabled = makePlainWindow(200, 200, 300, 200, "disabled");
    // Disabled before the modal form, this window stays disabled afterwards: only windows the
    // modal form itself disabled are enabled again.
    EnableWindow(disabled, FALSE);
    g_ownerEnabledAtCreated = TRUE;

    Form form;
    CreateOptions o;
    o.ownerWindow = g_owner;
    o.modal = true;
    o.visible = false;
    o.createdRoutine = reinterpret_cast<RoutineAddress>(&closeSoon);
    EXPECT_NE(form.create(o), nullptr);  // returns once the window is gone

    EXPECT_FALSE(g_ownerEnabledAtCreated);
    EXPECT_FALSE(IsWindow(g_createdWindow));
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_FALSE(IsWindowEnabled(disabled));
    EXPECT_EQ(form.formWindowHandle, nullptr);
    // Closing frees record 1 and clears its modal flag.
    EXPECT_EQ(windowRegistry.at(1)->free, 1);
    EXPECT_EQ(windowRegistry.at(1)->modal, 0);
    EXPECT_EQ(Form::openModalCount(), -1);
    DestroyWindow(g_owner);
    DestroyWindow(other);
    DestroyWindow(disabled);
}

// Checked once the modal loop runs, when creation has shown the window.
void CALLBACK probeVisibleThenClose(HWND, UINT, UINT_PTR id, DWORD) {
    // Killed first so the probe runs once, inside the modal loop that create is still running.
    KillTimer(nullptr, id);
    const LONG_PTR style = GetWindowLongPtrA(g_createdWindow, GWL_STYLE);
    g_indexAtCreated = (style & WS_VISIBLE) && (style & 0x40) ? 1 : 0;
    g_ownerEnabledAtCreated = Form::openModalCount() == 1;
    PostMessageA(g_createdWindow, WM_NULL, 0, 0);
}

std::uintptr_t CALLBACK probeLater(std::uintptr_t window) {
    g_createdWindow = reinterpret_cast<HWND>(window);
    // A thread timer with id 0 is given an id by the system, which the callback receives; the
    // delay moves the check past creation into the modal loop.
    SetTimer(nullptr, 0, 10, probeVisibleThenClose);
    return 1;
}

TEST(FormCreate, ModalFormIsCreatedVisibleEvenWhenAskedHidden) {
    Form form;
    CreateOptions o;
    o.modal = true;
    o.visible = false;
    o.createdRoutine = reinterpret_cast<RoutineAddress>(&probeLater);
    g_indexAtCreated = 0;
    g_ownerEnabledAtCreated = FALSE;
    // create blocks until the probe's WM_NULL closes the window.
    form.create(o);
    EXPECT_EQ(g_indexAtCreated, 1);
    EXPECT_TRUE(g_ownerEnabledAtCreated);  // one modal form open while its loop ran
    EXPECT_EQ(Form::openModalCount(), -1);
}

// The owner goes away while it is being disabled, so the window cannot be created.
LRESULT CALLBACK vanishOnDisable(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Destroying itself on a disable makes the owner vanish during the modal form's disabling
    // step.
    if (m == WM_ENABLE && !wp) DestroyWindow(w);
    return DefWindowProcA(w, m, wp, lp);
}

TEST(FormCreate, AFailedModalCreationGivesTheWindowsTheirInputBack) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = vanishOnDisable;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KxVanishingOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "KxVanishingOwner", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200,
                                 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND other = makePlainWindow(150, 150, 300, 200, "other");
    Form form;
    CreateOptions o;
    o.ownerWindow = owner;
    o.modal = true;
    // Creation fails, yet the other window ends up enabled again.
    EXPECT_EQ(form.create(o), nullptr);
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_EQ(form.formWindowHandle, nullptr);
    // The record claimed for the window that never came goes to the next form.
    EXPECT_EQ(windowRegistry.findFreeWindowRecord(), 1);
    EXPECT_EQ(Form::openModalCount(), -1);
    Form next;
    HWND window = next.create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(readProp(window, prop::registryIndex), 1);
    DestroyWindow(window);
    DestroyWindow(other);
}

TEST(FormCreate, AQuitDuringAModalLoopStillEndsTheOuterLoop) {
    g_owner = makePlainWindow(100, 100, 300, 200, "owner");
    Form form;
    CreateOptions o;
    o.ownerWindow = g_owner;
    o.modal = true;
    o.createdRoutine = reinterpret_cast<RoutineAddress>(&quitSoon);
    form.create(o);
    // The modal loop has ended and re-enabled the owner even though it was left through a quit.
    EXPECT_TRUE(IsWindowEnabled(g_owner));

    bool quit = false;
    WPARAM code = 0;
    const DWORD end = GetTickCount() + 3000;
    MSG msg;
    // The signed difference keeps the 3-second deadline right across a tick-count wrap; the loop
    // ends on WM_QUIT, whose wParam must be the 7 quitSoon posted.
    while (!quit && static_cast<LONG>(GetTickCount() - end) < 0) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                code = msg.wParam;
                break;
            }
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(code, 7u);
    DestroyWindow(form.formWindowHandle);
    DestroyWindow(g_owner);
}

TEST(FormCreate, AReusedRecordUnregistersAndRegistersItsClassAgain) {
    Form form;
    HWND first = form.create();
    ASSERT_NE(first, nullptr);
    // Destroying the window frees record 1.
    DestroyWindow(first);
    EXPECT_EQ(windowRegistry.at(1)->free, 1);
    Form other;
    HWND second = other.create();
    ASSERT_NE(second, nullptr);
    // The freed record's class is registered again under the same name.
    EXPECT_EQ(classOf(second), "VantorWindow_1");
    EXPECT_EQ(windowRegistry.count(), 1);
    // The same form creates again after its window is gone.
    HWND third = form.create();
    ASSERT_NE(third, nullptr);
    // Record 1 now belongs to other, so the first form's new window takes record 2.
    EXPECT_EQ(classOf(third), "VantorWindow_2");
    DestroyWindow(second);
    DestroyWindow(third);
}

TEST(FormCreate, ThreadTopLevelWindowsListsOnlyThisThreadsWindows) {
    // The thread's first window brings the system's own helper windows with it.
    HWND first = makePlainWindow(0, 0, 10, 10, "first", false);
    std::vector<HWND> list;
    // The returned count matches the list filled; the thread's helper windows are in it too, so
    // only the difference is checked.
    const int before = threadTopLevelWindows(list);
    EXPECT_EQ(static_cast<int>(list.size()), before);
    EXPECT_NE(std::find(list.begin(), list.end(), first), list.end());
    HWND hidden = makePlainWindow(0, 0, 10, 10, "hidden", false);
    std::vector<HWND> again;
    // A hidden window still counts.
    EXPECT_EQ(threadTopLevelWindows(again), before + 1);
    EXPECT_NE(std::find(again.begin(), again.end(), hidden), again.end());
    // isWindowDisabled reports the enabled state as 0 or 1.
    EXPECT_EQ(isWindowDisabled(hidden), 0);
    EnableWindow(hidden, FALSE);
    EXPECT_EQ(isWindowDisabled(hidden), 1);
    DestroyWindow(hidden);
    DestroyWindow(first);
}

}  // namespace
