/*
 * Tests of a form's window state, run against plain popups that the library does not know. The
 * states covered are topmost order, show and hide notices to windowless items, cursors, partial
 * geometry moves, followers that keep an offset from their owner, size limits, lookup from a
 * window handle, and copying. Each test makes windows with the support helpers, attaches a Form,
 * then checks the form's fields and also what Windows itself reports. Several tests read
 * windowRegistry.at(1) as the record of the first window they attached, so they rely on that slot
 * being the one in use.
 */
#include <gtest/gtest.h>

#include "FormTestSupport.h"

using namespace formtest;

namespace {

// Walks the top-level windows from the top of the z-order, so 0 is the highest window and a
// smaller number means higher; gives -1 if the window is not found.
int zOrderOf(HWND window) {
    int i = 0;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++i)
        if (w == window) return i;
    return -1;
}

TEST(FormState, TopmostHoldsAgainstAWindowBroughtToTheTop) {
    Form form;
    CreateOptions o;
    o.layered = false;
    HWND window = form.create(o);
    ASSERT_NE(window, nullptr);
    // With no argument topmost() reads the state; with one it sets the state and returns the new
    // value.
    EXPECT_EQ(form.topmost(), 0);
    EXPECT_EQ(form.topmost(true), 1);
    EXPECT_EQ(form.topmost(), 1);

    HWND other = makePlainWindow(20, 20, 200, 200, "other");
    // HWND_TOP does not lift a normal window above a topmost one, so the form must stay ahead of
    // it.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pumpMessages();
    EXPECT_LT(zOrderOf(window), zOrderOf(other));

    EXPECT_EQ(form.topmost(false), 0);
    EXPECT_EQ(form.topmost(), 0);
    // Once topmost is cleared, the same call does put the other window above the form.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_GT(zOrderOf(window), zOrderOf(other));
    DestroyWindow(other);
    DestroyWindow(window);
}

TEST(FormState, HidingAndShowingTellTheTopLevelItems) {
    // Created hidden, so the ShowWindow below is the first show the items hear of.
    HWND window = makePlainWindow(10, 10, 300, 200, "items", false);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window));
    LoggingItem a, b, selfHidden;
    const int ia = addItem(window, a, {10, 10, 50, 30}, true);
    addItem(window, b, {60, 10, 90, 30}, true);
    const int ic = addItem(window, selfHidden, {100, 10, 150, 30}, false);
    // Item indexes start at 1, so the record's vector is read at index - 1.
    windowRegistry.at(1)->items[static_cast<size_t>(ic - 1)].hidden = 1;
    ASSERT_EQ(ia, 1);  // no caption flags, so no caption bar ahead of the items
    ShowWindow(window, SW_SHOWNA);
    ShowWindow(window, SW_HIDE);
    // Each visible item gets two notices: the show with wParam 1 and lParam 0, then the hide with
    // wParam 0 and lParam 0x10000.
    ASSERT_EQ(a.count(WM_SHOWWINDOW), 2);
    EXPECT_EQ(a.log[0].wParam, 1u);
    EXPECT_EQ(a.log[0].lParam, 0);
    EXPECT_EQ(a.log[1].wParam, 0u);
    EXPECT_EQ(a.log[1].lParam, 0x10000);
    EXPECT_EQ(b.log[1].lParam, 0x10000);
    // The item marked hidden gets only one notice, with wParam 0 and lParam 0.
    ASSERT_EQ(selfHidden.count(WM_SHOWWINDOW), 1);  // never shown
    EXPECT_EQ(selfHidden.log[0].wParam, 0u);
    EXPECT_EQ(selfHidden.log[0].lParam, 0);
    DestroyWindow(window);
}

TEST(FormState, CursorsByNumberGoToTheClassAndTheProperty) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window));
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    // Cursor number 12 is expected to give the system hand; with nothing hovered, both the class
    // cursor and the saved property take it.
    EXPECT_EQ(form.setCursor(12), 1);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)), hand);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(readProp(window, prop::savedCursor)), hand);
    // With an item under the mouse only the field and the property change.
    form.hoveredItem = 1;
    // Number 99 is expected to give the arrow; the class cursor keeps the hand, because an item is
    // hovered.
    EXPECT_EQ(form.setCursor(99), 1);
    EXPECT_EQ(form.cursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)), hand);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(readProp(window, prop::savedCursor)), LoadCursorA(nullptr, IDC_ARROW));
    // A cursor file that cannot be loaded gives 0 and leaves the cursor field as it was.
    EXPECT_EQ(form.setCursor(0, "C:\\no such cursor.cur"), 0);
    EXPECT_EQ(form.cursor, LoadCursorA(nullptr, IDC_ARROW));
    // Cleared before destroying, so the window's teardown does not see a made-up hovered item.
    form.hoveredItem = 0;
    DestroyWindow(window);
}

TEST(FormState, ApplyGeometryWithOnlyAWidthKeepsPositionAndHeight) {
    HWND window = makePlainWindow(30, 40, 300, 200);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window));
    // Empty optionals for x and y keep the position, and a missing height keeps 200; only the
    // width becomes 250.
    EXPECT_NE(form.moveToGeometry({}, {}, 250), 0);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 250);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(form.width(), 250);
    DestroyWindow(window);
    Form none;
    // A form without a window refuses the move and gives 0.
    EXPECT_EQ(none.moveToGeometry(1, 2), 0);
}

TEST(FormState, AFollowerMovesToItsOffsetFromTheOwner) {
    HWND ownerWindow = makePlainWindow(100, 200, 400, 300, "owner");
    Form owner;
    ASSERT_TRUE(owner.attachToWindow(ownerWindow));
    HWND window = makePlainWindow(5, 5, 80, 40);
    AttachOptions o;
    o.ownerWindow = ownerWindow;
    o.followOwner = true;
    Form follower;
    ASSERT_TRUE(follower.attachToWindow(window, o));
    // For a follower the coordinates are an offset from the owner: 100 + 20 = 120 and 200 + 30 =
    // 230.
    follower.moveToGeometry(20, 30);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 230);
    // The offset is stored in the owner's record, the first one attached, in its list of attached
    // windows.
    EXPECT_EQ(windowRegistry.at(1)->attachedWindows[0].dx, 20);
    EXPECT_EQ(windowRegistry.at(1)->attachedWindows[0].dy, 30);
    DestroyWindow(window);
    // Destroying the follower marks its entry in the owner's list free rather than removing it.
    EXPECT_EQ(windowRegistry.at(1)->attachedWindows[0].free, 1);
    EXPECT_EQ(follower.firstFlaggedAttachedWindow(ownerWindow), 1);
    DestroyWindow(ownerWindow);
}

TEST(FormState, SizeLimitsDefaultToTheWorkArea) {
    Form form;
    // Without a window the limits are only stored; missing maximum sizes fall back to the work
    // area.
    form.setMaximizedBounds(48, 30);
    EXPECT_EQ(form.sizeLimitsSet, 1);
    EXPECT_EQ(form.minTrackWidth, 48);
    EXPECT_EQ(form.maxTrackWidth, workAreaWidth());
    EXPECT_EQ(form.maxTrackHeight, workAreaHeight());
    form.setMaximizedBounds(1, 2, 300, 400);
    EXPECT_EQ(form.maxTrackWidth, 300);
    EXPECT_EQ(form.maxTrackHeight, 400);
}

TEST(FormState, FromWindowFindsTheOwningForm) {
    HWND window = makePlainWindow(10, 10, 100, 100);
    HWND plain = makePlainWindow(10, 10, 100, 100);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window));
    EXPECT_EQ(Form::fromWindow(window), &form);
    // A window with no attached form gives nullptr.
    EXPECT_EQ(Form::fromWindow(plain), nullptr);
    DestroyWindow(window);
    DestroyWindow(plain);
}

TEST(FormCopy, ACopyOwnsItsMembersAndSharesTheWindowButNotTheThunks) {
    HWND window = makePlainWindow(10, 10, 300, 200, "source");
    Form form;
    AttachOptions o;
    o.captionButtons = 1;
    o.backgroundImage = {1, 2, 3};
    ASSERT_TRUE(form.attachToWindow(window, o));
    // copy() returns a new heap object, which the test deletes itself.
    Form* copy = form.copy();
    EXPECT_EQ(copy->handle(), window);
    EXPECT_EQ(copy->formWindowHandle, window);
    // A thunk calls the object it was built for: the copy builds its own.
    ASSERT_EQ(form.methodThunkCache.size(), 1u);
    EXPECT_TRUE(copy->methodThunkCache.empty());
    // Each object's thunk for the same pair of arguments is a different address.
    EXPECT_NE(copy->methodThunk(1, 2), form.methodThunk(1, 2));
    EXPECT_EQ(copy->captionBar->itemTooltip(1), form.captionBar->itemTooltip(1));

    // The copy's text, background image and caption bar are changed or released, and none of it
    // reaches the original.
    copy->storeText("copy");
    copy->backgroundImage.push_back(4);
    copy->releaseMembers();
    EXPECT_EQ(form.textCopy(), "source");
    EXPECT_EQ(form.backgroundImage.size(), 3u);
    EXPECT_EQ(form.captionBar->itemCount(), 1);
    EXPECT_EQ(copy->captionBar->itemCount(), 0);
    delete copy;
    DestroyWindow(window);
}

}  // namespace
