/*
 * Drives a form with posted and sent input and checks how it routes that input to windowless
 * items. The cases are hover and leave, focus on press, clicks only when released over the pressed
 * item, double clicks, Tab order, key-down filtering, resize cursors at the border, hit testing,
 * dragging the background, caption buttons, the cross-fade timer and size limits. FormWithItems
 * builds a 400x300 popup at (100,100), attaches a form and lays out three logging items in a row.
 * Its post moves the real cursor for mouse messages, then posts the message and drains the queue,
 * so each step is handled before the next. Routines record their arguments in globals; the fixture
 * clears the click lists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "FormTestSupport.h"

using namespace formtest;

namespace {

std::vector<std::uintptr_t> g_clicks;
std::vector<std::uintptr_t> g_doubleClicks;
// The target is the clicked item's index, which the tests compare with ia.
std::uintptr_t CALLBACK onClick(std::uintptr_t target) {
    g_clicks.push_back(target);
    return 1;
}
// Only the first of the four arguments, the item index, is kept.
std::uintptr_t CALLBACK onDoubleClick(std::uintptr_t target, std::uintptr_t, std::uintptr_t, std::uintptr_t) {
    g_doubleClicks.push_back(target);
    return 1;
}
// Returns 0 whatever the key is, which the key test relies on.
std::uintptr_t CALLBACK swallowKey(std::uintptr_t, std::uintptr_t, std::uintptr_t) { return 0; }

std::uintptr_t g_resized[3];
// Keeps the window handle, width and height it is called with.
std::uintptr_t CALLBACK noteResized(std::uintptr_t w, std::uintptr_t x, std::uintptr_t y) {
    g_resized[0] = w;
    g_resized[1] = x;
    g_resized[2] = y;
    return 1;
}

// The real cursor brings its own moves and cursor questions along; the order of the rest
// is what counts.
std::vector<UINT> withoutMovesAndCursor(const LoggingItem& item) {
    std::vector<UINT> v;
    for (UINT m : item.messages())
        if (m != WM_MOUSEMOVE && m != WM_SETCURSOR) v.push_back(m);
    return v;
}

// Item 1 is the caption bar only when caption buttons were asked for.
RECT recordOfBar(HWND window) { return windowRegistry.recordOf(window)->item(1)->rect; }

// Packs client x and y the way mouse messages carry them.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

// A plain window attached as a layered form, with items laid out in its client area.
struct FormWithItems {
    HWND window;
    Form form;
    LoggingItem a, b, c;
    int ia = 0, ib = 0, ic = 0;
    // Items are numbered in the order added: 1, 2 and 3 without a caption bar, one higher when the
    // bar takes slot 1.
    explicit FormWithItems(const AttachOptions& o = {}) {
        window = makePlainWindow(100, 100, 400, 300, "input");
        form.attachToWindow(window, o);
        ia = addItem(window, a, {20, 40, 80, 70}, true);
        ib = addItem(window, b, {100, 40, 160, 70}, true);
        ic = addItem(window, c, {200, 40, 260, 70}, true);
        g_clicks.clear();
        g_doubleClicks.clear();
    }
    ~FormWithItems() {
        if (IsWindow(window)) DestroyWindow(window);
    }
    // The real cursor goes to the same point, so hover tracking sees it over the window.
    void post(UINT message, int x, int y, WPARAM wParam = 0) {
        // Key messages pass 0,0 and leave the real cursor alone.
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
            POINT p{x, y};
            ClientToScreen(window, &p);
            SetCursorPos(p.x, p.y);
        }
        // Posted rather than sent, so the message goes through the queue the way real input does.
        PostMessageA(window, message, wParam, at(x, y));
        pumpMessages(0);
    }
};

TEST(InputRouting, AClickReachesTheItemUnderTheCursorAndItsClickRoutine) {
    FormWithItems f;
    f.a.setClickRoutine(reinterpret_cast<RoutineAddress>(&onClick));
    f.post(WM_MOUSEMOVE, 30, 50);
    f.post(WM_LBUTTONDOWN, 30, 50, MK_LBUTTON);
    f.post(WM_LBUTTONUP, 30, 50);
    // First move gives hover; the press gives focus before the button-down, and the release is
    // followed by the click notice.
    const std::vector<UINT> expected = {WM_MOUSEHOVER, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        MSG_ITEM_CLICKED};
    EXPECT_EQ(withoutMovesAndCursor(f.a), expected);
    EXPECT_GE(f.a.count(WM_MOUSEMOVE), 1);
    for (const LoggingItem::Entry& e : f.a.log) {
        if (e.message == WM_SETFOCUS) {
            // Focus gained by a press comes with wParam 1.
            EXPECT_EQ(e.wParam, 1u);
        }
    }
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0], static_cast<std::uintptr_t>(f.ia));
    // After a completed click the press focus is given up again.
    EXPECT_EQ(f.form.focusedItem, 0);
    EXPECT_TRUE(f.b.log.empty());
}

TEST(InputRouting, HoverThenLeaveReachesEachItemOnce) {
    FormWithItems f;
    f.post(WM_MOUSEMOVE, 30, 50);
    // The window answers the library's query with the hovered item's index.
    EXPECT_EQ(SendMessageA(f.window, MSG_GET_HOVERED_ITEM, 0, 0), f.ia);
    f.post(WM_MOUSEMOVE, 120, 50);
    f.post(WM_MOUSEMOVE, 300, 200);
    EXPECT_EQ(f.a.count(WM_MOUSEHOVER), 1);
    EXPECT_EQ(f.a.count(WM_MOUSELEAVE), 1);
    EXPECT_EQ(f.b.count(WM_MOUSEHOVER), 1);
    EXPECT_EQ(f.b.count(WM_MOUSELEAVE), 1);
    f.post(WM_MOUSEMOVE, 210, 50);
    // A leave sent to the window reaches the hovered item and clears both the hovered and the last
    // hovered fields.
    SendMessageA(f.window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(f.c.count(WM_MOUSELEAVE), 1);
    EXPECT_EQ(f.form.lastHoveredItem, 0);
    EXPECT_EQ(f.form.hoveredItem, 0);
}

TEST(InputRouting, AButtonFiresOnlyWhenReleasedOverItselfAfterBeingPressedOnIt) {
    FormWithItems f;
    f.a.setClickRoutine(reinterpret_cast<RoutineAddress>(&onClick));
    f.post(WM_MOUSEMOVE, 30, 50);
    f.post(WM_LBUTTONDOWN, 30, 50, MK_LBUTTON);
    f.post(WM_MOUSEMOVE, 120, 50, MK_LBUTTON);
    f.post(WM_LBUTTONUP, 120, 50);
    EXPECT_TRUE(g_clicks.empty());
    // Released away from the pressed item: the item stays focused and no click fires.
    EXPECT_EQ(f.form.focusedItem, f.ia);  // still armed
    EXPECT_EQ(f.b.count(WM_LBUTTONUP), 1);
    // The item under the release gets the button-up but no click notice, since the press was not
    // on it.
    EXPECT_EQ(f.b.count(MSG_ITEM_CLICKED), 0);

    f.post(WM_LBUTTONDOWN, 30, 50, MK_LBUTTON);
    f.post(WM_MOUSEMOVE, 120, 50, MK_LBUTTON);
    // Leaving and coming back before release still counts as a click on a.
    f.post(WM_MOUSEMOVE, 40, 50, MK_LBUTTON);
    f.post(WM_LBUTTONUP, 40, 50);
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0], static_cast<std::uintptr_t>(f.ia));
}

TEST(InputRouting, ADoubleClickGivesOneClickAndOneDoubleClick) {
    FormWithItems f;
    f.a.setClickRoutine(reinterpret_cast<RoutineAddress>(&onClick));
    f.a.setDoubleClickRoutine(reinterpret_cast<RoutineAddress>(&onDoubleClick));
    f.post(WM_MOUSEMOVE, 30, 50);
    // Cleared after the hover, so only the button sequence is compared.
    f.a.log.clear();
    f.post(WM_LBUTTONDOWN, 30, 50, MK_LBUTTON);
    f.post(WM_LBUTTONUP, 30, 50);
    f.post(WM_LBUTTONDBLCLK, 30, 50, MK_LBUTTON);
    f.post(WM_LBUTTONUP, 30, 50);
    // The second press arrives as WM_LBUTTONDBLCLK and is passed on unchanged; only the first
    // release fires the click routine.
    const std::vector<UINT> expected = {WM_SETFOCUS,      WM_LBUTTONDOWN, WM_LBUTTONUP,
                                        MSG_ITEM_CLICKED, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    EXPECT_EQ(withoutMovesAndCursor(f.a), expected);
    EXPECT_EQ(g_clicks.size(), 1u);
    ASSERT_EQ(g_doubleClicks.size(), 1u);
    EXPECT_EQ(g_doubleClicks[0], static_cast<std::uintptr_t>(f.ia));
}

TEST(InputRouting, TabMovesTheFocusForwardAndWraps) {
    FormWithItems f;
    WindowRecord* record = windowRegistry.recordOf(f.window);
    record->items[static_cast<size_t>(f.ib - 1)].visible = 0;  // hidden items are passed over
    // Tab acts on key-up with VK_TAB in wParam; from no focus it goes to the first visible tab
    // stop.
    f.post(WM_KEYUP, 0, 0, VK_TAB);
    EXPECT_EQ(f.form.focusedItem, f.ia);
    f.post(WM_KEYUP, 0, 0, VK_TAB);
    // b is hidden, so focus goes from a straight to c, and a is told it lost focus.
    EXPECT_EQ(f.form.focusedItem, f.ic);
    EXPECT_EQ(f.a.count(WM_KILLFOCUS), 1);
    // Past the last item, focus wraps to a.
    f.post(WM_KEYUP, 0, 0, VK_TAB);
    EXPECT_EQ(f.form.focusedItem, f.ia);
    EXPECT_EQ(f.b.count(WM_SETFOCUS), 0);
    EXPECT_EQ(SendMessageA(f.window, MSG_GET_FOCUSED_ITEM, 0, 0), f.ia);
    // Keys go to the focused item.
    f.post(WM_KEYDOWN, 0, 0, 'A');
    EXPECT_EQ(f.a.count(WM_KEYDOWN), 1);
    // A key-down routine that gives 0 keeps the key from the item.
    f.form.setKeyDownRoutine(reinterpret_cast<RoutineAddress>(&swallowKey));
    f.post(WM_KEYDOWN, 0, 0, 'B');
    EXPECT_EQ(f.a.count(WM_KEYDOWN), 1);
    // The library's message sets the focus for a control.
    EXPECT_EQ(SendMessageA(f.window, MSG_SET_FOCUSED_ITEM, f.ic, 0), 1);
    EXPECT_EQ(f.form.focusedItem, f.ic);
}

TEST(InputRouting, BorderZonesShowTheirCursorsOnlyWhenResizable) {
    AttachOptions o;
    o.border = true;
    o.resizable = true;
    FormWithItems resizable(o);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // Sent directly at client (1,150), the left edge, so only the border test sets the cursor;
    // (200,1) is the top edge.
    SendMessageA(resizable.window, WM_MOUSEMOVE, 0, at(1, 150));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    SendMessageA(resizable.window, WM_MOUSEMOVE, 0, at(200, 1));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENS));
    // The left-edge point is zone 1, but an item under the mouse wins and the zone becomes -1.
    EXPECT_EQ(resizable.form.borderZoneAt(resizable.window, at(1, 150)), 1);
    resizable.form.hoveredItem = resizable.ia;
    EXPECT_EQ(resizable.form.borderZoneAt(resizable.window, at(1, 150)), -1);
    resizable.form.hoveredItem = 0;

    o.resizable = false;
    FormWithItems fixed(o);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(fixed.window, WM_MOUSEMOVE, 0, at(1, 150));
    // Without resizing the border leaves the arrow in place.
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST(InputRouting, ItemsAreHitInsideTheFrameAndTheTopmostWins) {
    FormWithItems f;
    LoggingItem over;
    const int io = addItem(f.window, over, {50, 50, 120, 90}, true);
    // The overlapping item was added last and is found first at (60,60).
    EXPECT_EQ(f.form.itemAt(60, 60), io);
    windowRegistry.recordOf(f.window)->items[static_cast<size_t>(io - 1)].disabled = 1;
    // Disabled items are passed over, so the item below answers.
    EXPECT_EQ(f.form.itemAt(60, 60), f.ia);
    // a's rectangle is {20,40,80,70}; (80,70) still hits it, so right and bottom are inclusive,
    // while (81,71) hits nothing.
    EXPECT_EQ(f.form.itemAt(80, 70), f.ia);  // edges included
    EXPECT_EQ(f.form.itemAt(81, 71), 0);
}

// The mouse is pressed, moved and released by a second thread, so the system's move loop
// that the drag starts sees real input.
TEST(InputRouting, ADragOnTheBackgroundMovesTheWindowByTheMouseDelta) {
    FormWithItems f;
    SetForegroundWindow(f.window);
    pumpMessages();
    RECT before{};
    GetWindowRect(f.window, &before);
    // Without MOUSEEVENTF_ABSOLUTE, dx and dy are relative moves.
    auto input = [](DWORD flags, int x, int y) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        in.mi.dx = x;
        in.mi.dy = y;
        SendInput(1, &in, sizeof in);
    };
    // Client (300,200) is background, clear of the items, which end at y 70.
    SetCursorPos(before.left + 300, before.top + 200);
    pumpMessages();
    std::thread mouse([&] {
        Sleep(100);
        input(MOUSEEVENTF_LEFTDOWN, 0, 0);
        Sleep(100);
        for (int i = 0; i < 6; ++i) {
            input(MOUSEEVENTF_MOVE, 5, 4);
            Sleep(40);
        }
        Sleep(100);
        input(MOUSEEVENTF_LEFTUP, 0, 0);
    });
    // The main thread keeps pumping while the other thread injects, because the drag's move loop
    // runs inside message handling.
    pumpMessages(1500);
    mouse.join();
    pumpMessages();
    RECT after{};
    GetWindowRect(f.window, &after);
    // The first move starts the system's move loop; the window follows every move after it.
    EXPECT_EQ(after.left - before.left, 5 * 5);
    EXPECT_EQ(after.top - before.top, 5 * 4);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(f.form.dragMoving, 1);
}

TEST(CaptionCommands, CaptionButtonsMinimizeMaximizeRestoreAndClose) {
    AttachOptions o;
    o.border = true;
    o.captionButtons = 1 | 2 | 4;
    FormWithItems f(o);
    WindowRecord* record = windowRegistry.recordOf(f.window);
    const RECT bar = record->items[0].rect;
    // Minimize, maximize and close, left to right: 28, 28 and 42 pixels wide.
    EXPECT_EQ(bar.right - bar.left, 98);
    // With this bar, item 2 is the maximize button.
    EXPECT_EQ(f.form.maximizeButtonItem, 2);
    const int y = bar.top + 10;
    // Every click hovers first, as real input would, then pumps so the command's effects arrive.
    auto click = [&](int x) {
        f.post(WM_MOUSEMOVE, x, y);
        f.post(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        f.post(WM_LBUTTONUP, x, y);
        pumpMessages();
    };
    click(bar.left + 28 + 10);  // maximize
    EXPECT_TRUE(IsZoomed(f.window));
    EXPECT_EQ(f.form.isMaximized(), 1);
    // After maximizing, the second button's tooltip and its normal frame (23) change.
    EXPECT_EQ(f.form.captionBar->itemTooltip(2), "还原");
    EXPECT_EQ(f.form.captionBar->item(2).normalFrame, 23);
    // Re-read because the maximized window puts the bar elsewhere.
    const RECT maxBar = record->items[0].rect;
    click(maxBar.left + 28 + 10);  // restore
    EXPECT_FALSE(IsZoomed(f.window));
    EXPECT_EQ(f.form.isMaximized(), 0);
    EXPECT_EQ(f.form.captionBar->itemTooltip(2), "最大化");
    click(record->items[0].rect.left + 10);  // minimize
    EXPECT_TRUE(IsIconic(f.window));
    EXPECT_EQ(f.form.isMinimized(), 1);
    // Restored by hand, so the close button can be reached.
    ShowWindow(f.window, SW_RESTORE);
    pumpMessages();
    click(record->items[0].rect.left + 56 + 10);  // close
    pumpMessages(200);
    EXPECT_FALSE(IsWindow(f.window));
    // Closing destroys the window and frees its registry slot.
    EXPECT_EQ(windowRegistry.at(1)->free, 1);
}

TEST(CaptionCommands, BarWidthsFollowTheFlagsAndStyle) {
    // Five buttons: 4 × 28 + 42 = 154 in style 0 and 4 × 28 + 39 = 151 in style 1; two buttons
    // give 28 + 42 = 70; flags 0, or flag 1 in style 2, give 0.
    EXPECT_EQ(captionBarWidth(31, 0), 154);
    EXPECT_EQ(captionBarWidth(31, 1), 151);
    EXPECT_EQ(captionBarWidth(3, 0), 70);
    EXPECT_EQ(captionBarWidth(0, 0), 0);
    EXPECT_EQ(captionBarWidth(1, 2), 0);
}

TEST(FormWindowProc, TenCrossFadeTicksEndTheFade) {
    FormWithItems f;
    // The long interval keeps the real timer quiet, so WM_TIMER with id 768 is sent by hand.
    f.form.startCrossFade(60000);  // ticks are driven here, not by the clock
    EXPECT_EQ(readProp(f.window, prop::crossFading), 1);
    EXPECT_EQ(f.form.fadeTimerId, 768u);
    for (int i = 0; i < 9; ++i) SendMessageA(f.window, WM_TIMER, 768, 0);
    EXPECT_EQ(readProp(f.window, prop::crossFadeAlpha), 225);
    EXPECT_EQ(readProp(f.window, prop::crossFading), 1);
    // The tenth tick ends the fade: the flag and alpha go back to 0 and the timer is killed.
    SendMessageA(f.window, WM_TIMER, 768, 0);
    EXPECT_EQ(readProp(f.window, prop::crossFading), 0);
    EXPECT_EQ(readProp(f.window, prop::crossFadeAlpha), 0);
    EXPECT_FALSE(KillTimer(f.window, 768));  // already gone
}

TEST(FormWindowProc, SizeLimitsAndTheResizedRoutine) {
    FormWithItems f;
    f.form.setMaximizedBounds(120, 90, 500, 400);
    MINMAXINFO info{};
    // The handler fills the tracking limits and the maximized size from the stored bounds.
    SendMessageA(f.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 120);
    EXPECT_EQ(info.ptMaxTrackSize.y, 400);
    EXPECT_EQ(info.ptMaxSize.x, 500);
    f.form.setResizedRoutine(reinterpret_cast<RoutineAddress>(&noteResized));
    // MoveWindow resizes at once, so the width field and the routine are updated before it
    // returns; a frameless popup's client is 600x400.
    MoveWindow(f.window, 100, 100, 600, 400, TRUE);
    EXPECT_EQ(f.form.formWidth, 600);
    EXPECT_EQ(f.form.width(), 600);
    EXPECT_EQ(g_resized[0], reinterpret_cast<std::uintptr_t>(f.window));
    EXPECT_EQ(g_resized[1], 600u);
    EXPECT_EQ(g_resized[2], 400u);
}

}  // namespace

namespace {

TEST(CaptionCommands, ACaptionButtonPressedAndReleasedOverAnotherDoesNothing) {
    AttachOptions o;
    o.border = true;
    o.captionButtons = 1 | 2;
    FormWithItems f(o);
    const RECT bar = recordOfBar(f.window);
    const int y = bar.top + 10;
    f.post(WM_MOUSEMOVE, bar.left + 10, y);
    // Pressed on one button, released over the other: the bar fires neither.
    f.post(WM_LBUTTONDOWN, bar.left + 10, y, MK_LBUTTON);  // maximize
    f.post(WM_MOUSEMOVE, bar.left + 40, y, MK_LBUTTON);
    f.post(WM_LBUTTONUP, bar.left + 40, y);                // released over close
    pumpMessages(100);
    EXPECT_TRUE(IsWindow(f.window));
    EXPECT_FALSE(IsZoomed(f.window));
    EXPECT_EQ(f.form.isMaximized(), 0);
}

}  // namespace
