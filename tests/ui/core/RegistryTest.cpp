/*
 * Tests the window registry that ties skinned windows to records, the item table inside each
 * record, message routing to items, placement of attached and shadow windows, and the widget
 * visibility, focus, event-routine, geometry and text helpers. SkinnedWindow repeats the attach
 * sequence: it claims a record for a form, binds the window to it, and stores the registry index
 * as a window property, which is how recordOf later finds the record. Its destructor destroys the
 * window and then releases the record for reuse. Items register against that window and get
 * 1-based indexes into the record's item list. The registry is global and shared by every test, so
 * the first test clears it before checking indexes.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/controls/Control.h"
#include "ui/core/ItemMessages.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"

namespace {

// Creates a plain popup window whose procedure is DefWindowProcA; it carries no registry
// properties until a test writes them, so on its own it stands for an unskinned window.
HWND makeWindow(int x = 0, int y = 0, int w = 60, int h = 40) {
    // RegisterClassA fails for a name that is already registered, so the result of the one
    // registration is kept in a function-local static and later calls reuse it.
    static bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KxRegistryTestWindow";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "KxRegistryTestWindow", "", WS_POPUP, x, y, w, h, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// A form that answers the focus queries the widget base asks.
class TestForm : public Widget {
public:
    // Index of the item the form reports as focused; 0 means no item has focus, which is what
    // hiding the focused item leaves behind.
    int focused = 0;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        // Widget code asks the form for focus through these raw messages; answering them here lets
        // tests watch focus change without a real form procedure.
        if (message == MSG_GET_FOCUSED_ITEM_RAW) return focused;
        if (message == MSG_SET_FOCUSED_ITEM_RAW) {
            focused = static_cast<int>(wParam);
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// Claims a record for a fresh window the way attaching does.
struct SkinnedWindow {
    // Declared first so the form exists before claimRecord binds it to the new record.
    TestForm form;
    HWND window = nullptr;
    WindowRecord* record = nullptr;
    int index = 0;
    SkinnedWindow() {
        window = makeWindow();
        // claimRecord gives back the record's index; after a clear the first claim is 1, because 0
        // is what findFreeWindowRecord reports when no record is free.
        index = windowRegistry.claimRecord(form);
        record = windowRegistry.at(index);
        record->window = window;
        form.setHandle(window);
        // The registry-index property is what maps a window back to its record; a window without
        // it, like makeWindow's plain ones, gets nullptr from recordOf.
        writeProp(window, prop::registryIndex, index);
        writeProp(window, prop::skinnedWindow, 1);
    }
    ~SkinnedWindow() {
        // The window is destroyed before the record is released, so reuse is only tested once the
        // record's window is gone.
        DestroyWindow(window);
        record->releaseForReuse();
    }
};

// Keeps every paint state it is asked for, so tests can tell whether a visibility change repainted
// in the current state or the normal one.
class Item : public Control {
public:
    std::vector<int> paints;
    void paint(int state) override { paints.push_back(state); }
};

}  // namespace

TEST(WindowRegistry, RecordFoundThroughPropertyAndReusedAfterItsWindowIsGone) {
    windowRegistry.clear();
    // Right after a clear no record is free, so the search reports 0.
    EXPECT_EQ(windowRegistry.findFreeWindowRecord(), 0);
    int first;
    {
        SkinnedWindow a;
        first = a.index;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(a.form.itemIndex(), 1);
        EXPECT_EQ(windowRegistry.recordOf(a.window), a.record);
        // Claiming a record also builds its window-procedure thunk.
        EXPECT_NE(a.record->procedureThunk, nullptr);
        RECT r{0, 0, 5, 5};
        Item item;
        EXPECT_EQ(item.registerItem(a.window, KIND_LABEL, r, 0, 0, 0, 0), 1);
        // A record whose window is still alive is not offered as free.
        EXPECT_EQ(windowRegistry.findFreeWindowRecord(), 0);
    }
    // The destructor of a released the record, so it is now the free one at index 1.
    EXPECT_EQ(windowRegistry.findFreeWindowRecord(), 1);
    SkinnedWindow b;
    EXPECT_EQ(b.index, first);
    // Reusing the freed record does not add another, so the count stays 1.
    EXPECT_EQ(windowRegistry.count(), 1);
    // Release empties the item table and its thunk lists, so the label registered through a leaves
    // nothing behind.
    EXPECT_EQ(b.record->itemCount(), 0);
    EXPECT_TRUE(b.record->itemThunks[handleMessageThunkList].empty());
    HWND plain = makeWindow();
    EXPECT_EQ(windowRegistry.recordOf(plain), nullptr);
    // callFormProc gives -1 and sendItemMessage gives 1 for a window without a record, so nothing
    // is dispatched.
    EXPECT_EQ(callFormProc(plain, MSG_GET_FOCUSED_ITEM_RAW, 0, 0), -1);
    EXPECT_EQ(sendItemMessage(1, plain, WM_USER, 0, 0), 1);
    DestroyWindow(plain);
}

TEST(WindowRegistry, FreedItemEntryIsReusedFirst) {
    SkinnedWindow s;
    RECT r{0, 0, 5, 5};
    Item a, b, c;
    EXPECT_EQ(a.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0), 1);
    EXPECT_EQ(b.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0), 2);
    // Marking entry 1 free makes the next registration take that slot instead of appending a
    // third: c gets index 1, its kind and object overwrite the old ones, and the count stays at 2.
    s.record->item(1)->free = 1;
    EXPECT_EQ(c.registerItem(s.window, KIND_LINK, r, 0, 1, 0, 0), 1);
    EXPECT_EQ(s.record->item(1)->kind, KIND_LINK);
    EXPECT_EQ(s.record->item(1)->object, &c);
    EXPECT_EQ(s.record->itemCount(), 2);
}

namespace {
// Records its arguments in order.
std::vector<std::uintptr_t> seen;
// Returns the sum as well as recording the words, so the result also shows every word arrived.
std::uintptr_t CALLBACK recordFour(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c, std::uintptr_t d) {
    seen = {a, b, c, d};
    return a + b + c + d;
}
std::uintptr_t CALLBACK recordSix(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c, std::uintptr_t d,
                                  std::uintptr_t e, std::uintptr_t f) {
    seen = {a, b, c, d, e, f};
    return 6;
}
// Covers a routine called with an empty word list.
std::uintptr_t CALLBACK noArguments() { return 42; }
}  // namespace

TEST(RoutineCall, ArgumentWordsArriveInListOrder) {
    const std::uintptr_t big = static_cast<std::uintptr_t>(-2);  // a full pointer-sized word
    EXPECT_EQ(callRoutine(reinterpret_cast<RoutineAddress>(&recordFour), {1, 2, 3, big}),
              static_cast<std::intptr_t>(6 + big));
    EXPECT_EQ(seen, (std::vector<std::uintptr_t>{1, 2, 3, big}));
    EXPECT_EQ(callRoutine(reinterpret_cast<RoutineAddress>(&recordSix), {9, 8, 7, 6, 5, 4}), 6);
    EXPECT_EQ(seen, (std::vector<std::uintptr_t>{9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(callRoutine(reinterpret_cast<RoutineAddress>(&noArguments), {}), 42);
}

TEST(ItemMessages, SendItemMessageReachesTheItemsHandlerAndIndexZeroCallsNothing) {
    SkinnedWindow s;
    class Echo : public Control {
    public:
        LRESULT handleMessage(HWND, UINT message, WPARAM wParam, LPARAM) override {
            // Only WM_USER + 1 yields wParam + 100, so 105 shows the message reached this handler,
            // while a result of 1 for the same message means nothing was called.
            return message == WM_USER + 1 ? static_cast<LRESULT>(wParam + 100) : 1;
        }
    } echo;
    RECT r{0, 0, 5, 5};
    int i = echo.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0);
    EXPECT_EQ(sendItemMessage(i, s.window, WM_USER + 1, 5, 0), 105);
    EXPECT_EQ(sendItemMessage(0, s.window, WM_USER + 1, 5, 0), 1);
    // An index past the last registered item is treated like index 0.
    EXPECT_EQ(sendItemMessage(i + 1, s.window, WM_USER + 1, 5, 0), 1);
}

TEST(ItemMessages, AttachedWindowsFollowTheirOwnerKeepingTheirSize) {
    SkinnedWindow s;
    MoveWindow(s.window, 100, 50, 300, 200, FALSE);
    HWND follower = makeWindow(0, 0, 40, 30);
    HWND gone = makeWindow();
    DestroyWindow(gone);
    // The entry for an already destroyed window comes first, and the live follower after it must
    // still be placed.
    s.record->attachedWindows.push_back({gone, 0, 1, 1});
    s.record->attachedWindows.push_back({follower, 0, 15, -5});
    moveAttachedWindows(s.window, 0);
    RECT r;
    GetWindowRect(follower, &r);
    // The owner is at (100, 50) and the follower's offset is (15, -5), giving (115, 45), while the
    // size stays 40 by 30.
    EXPECT_EQ(r.left, 115);
    EXPECT_EQ(r.top, 45);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 30);
    // Visibility mode: the owner is hidden and about to show, so the follower shows.
    moveAttachedWindows(s.window, 1);
    EXPECT_TRUE(IsWindowVisible(follower));
    DestroyWindow(follower);
}

TEST(ItemMessages, ShadowWindowMovesAroundItsForm) {
    SkinnedWindow s;
    MoveWindow(s.window, 100, 50, 300, 200, FALSE);
    HWND shadow = makeWindow();
    writeProp(s.window, prop::shadowWindow, reinterpret_cast<std::intptr_t>(shadow));
    writeProp(shadow, prop::shadowWidth, 10);
    syncShadowWindow(s.window, 0, 0);
    RECT r;
    GetWindowRect(shadow, &r);
    // A shadow width of 10 widens the form's rectangle on every side: (100, 50, 300 by 200)
    // becomes (90, 40, 320 by 220).
    EXPECT_EQ(r.left, 90);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 220);
    DestroyWindow(shadow);
}

// The cascade over nested items: a table of direct calls and the visibility that every
// item ends with, as (widget flag, record flag).
TEST(Widget, VisibilityCascadeOverNestedItems) {
    struct Step {
        const char* what;
        int item;  // 0 outer, 1 middle, 2 inner, 3 sibling
        int visible;
        // Per item, the widget's own flag and the flag in its registry entry; both must agree
        // after every step.
        int want[4][2];
    };
    const Step steps[] = {
        {"hide outer", 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"show outer", 0, 1, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"hide inner itself", 2, 0, {{1, 1}, {1, 1}, {0, 0}, {1, 1}}},
        {"hide outer again", 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"show outer: inner stays hidden", 0, 1, {{1, 1}, {1, 1}, {0, 0}, {1, 1}}},
        {"hide middle itself", 1, 0, {{1, 1}, {0, 0}, {0, 0}, {1, 1}}},
        {"show inner", 2, 1, {{1, 1}, {0, 0}, {1, 1}, {1, 1}}},
    };
    SkinnedWindow s;
    RECT r{0, 0, 10, 10};
    Item items[4];
    int idx[4];
    idx[0] = items[0].registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0);
    // The fifth argument is the container index, giving the tree outer > middle > inner and outer
    // > sibling.
    idx[1] = items[1].registerItem(s.window, KIND_LABEL, r, idx[0], 0, 0, 0);
    idx[2] = items[2].registerItem(s.window, KIND_LABEL, r, idx[1], 0, 0, 0);
    idx[3] = items[3].registerItem(s.window, KIND_LABEL, r, idx[0], 0, 0, 0);
    for (auto& it : items) it.setHandle(s.window);
    // Child lists are filled by hand to match the container indexes given at registration.
    items[0].addChildIndex(idx[1]);
    items[0].addChildIndex(idx[3]);
    items[1].addChildIndex(idx[2]);
    // Every item starts visible before the steps run.
    for (auto& it : items) it.setVisibleFlag(1);
    for (const Step& st : steps) {
        items[st.item].setItemVisible(st.visible);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(items[i].visibleFlag(), st.want[i][0]) << st.what << " item " << i;
            EXPECT_EQ(s.record->item(idx[i])->visible, st.want[i][1]) << st.what << " item " << i;
        }
    }
    // A direct call repaints in the current state; a container's call in the normal one.
    EXPECT_EQ(items[0].paints.back(), PAINT_REPAINT);
    EXPECT_EQ(items[3].paints.back(), PAINT_NORMAL);
}

TEST(Widget, HidingTheFocusedItemClearsTheFocusOthersLeaveIt) {
    SkinnedWindow s;
    RECT r{0, 0, 10, 10};
    Item a, b;
    int ia = a.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0);
    b.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0);
    a.setHandle(s.window);
    b.setHandle(s.window);
    s.form.focused = ia;
    // Hiding an item that is not focused leaves the form's focus alone.
    b.setItemVisible(0);
    EXPECT_EQ(s.form.focused, ia);
    a.setItemVisible(0);
    // Hiding the focused item sends the set-focus message with 0, which clears it.
    EXPECT_EQ(s.form.focused, 0);
}

TEST(Widget, ItemWithoutIndexAndOmittedVisibility) {
    Item loose;
    // An item that was never registered has no index, so the call does nothing and returns 0.
    EXPECT_EQ(loose.setItemVisible(1), 0);
    SkinnedWindow s;
    RECT r{0, 0, 10, 10};
    Item a;
    a.registerItem(s.window, KIND_LABEL, r, 0, 0, 0, 0);
    a.setHandle(s.window);
    a.setVisibleFlag(1);
    // With the argument omitted the call returns the current flag, 1, and paints nothing.
    EXPECT_EQ(a.setItemVisible(), 1);
    EXPECT_TRUE(a.paints.empty());
}

TEST(Widget, EventRoutinesByNumberAndReset) {
    Item w;
    w.setClickRoutine(0x40);
    w.setDestroyRoutine(0x41);
    w.setKeyUpRoutine(0x42);
    EXPECT_EQ(w.eventRoutine(EVENT_CLICK), 0x40u);
    EXPECT_EQ(w.eventRoutine(EVENT_DESTROYED), 0x41u);
    EXPECT_EQ(w.eventRoutine(EVENT_KEY_UP), 0x42u);
    // Routines are stored by event number; the reserved slot and numbers outside the table, like
    // 17 and -1, give 0.
    EXPECT_EQ(w.eventRoutine(EVENT_RESERVED), 0u);
    EXPECT_EQ(w.eventRoutine(17), 0u);
    EXPECT_EQ(w.eventRoutine(-1), 0u);
    { GeometryUpdate g; g.width = 5; g.disabled = 1; g.layoutA = 3; g.layoutB = 4; w.setGeometry(g); }
    // reset clears the click routine, layoutA and width, but keeps the destroy routine, the
    // disabled flag and layoutB.
    w.reset();
    EXPECT_EQ(w.eventRoutine(EVENT_CLICK), 0u);
    EXPECT_EQ(w.eventRoutine(EVENT_DESTROYED), 0x41u);
    EXPECT_EQ(w.disabledFlag(), 1);
    EXPECT_EQ(w.layoutB(), 4);
    EXPECT_EQ(w.layoutA(), 0);
    EXPECT_EQ(w.width(), 0);
}

TEST(Widget, ChildIndexesRemoveOnlyTheFirstEqualEntry) {
    Item w;
    for (int i : {3, 5, 3}) w.addChildIndex(i);
    // Only the first 3 goes, so {3, 5, 3} becomes {5, 3}.
    w.removeChildIndex(3);
    std::vector<int> out;
    // childIndexes fills the vector and returns how many entries it wrote.
    EXPECT_EQ(w.childIndexes(out), 2);
    EXPECT_EQ(out, (std::vector<int>{5, 3}));
}

TEST(Widget, FormLeftMovesItsWindowKeepingTheRest) {
    TestForm f;
    HWND w = makeWindow(10, 20, 60, 40);
    f.setHandle(w);
    // The setter returns the new left edge and moves the window, keeping its top at 20 and its
    // width at 60.
    EXPECT_EQ(f.left(33), 33);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 33);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(f.left(), 33);
    DestroyWindow(w);
}

TEST(Widget, TextWithoutWindowUpdateLeavesTheWindowText) {
    TestForm f;
    HWND w = makeWindow();
    f.setHandle(w);
    f.text(Text("abc"));
    char buf[16] = {};
    GetWindowTextA(w, buf, sizeof buf);
    EXPECT_STREQ(buf, "abc");
    // Passing false stores the new text but leaves the window's caption as it was; textCopy
    // returns the stored text.
    f.text(Text("xyz"), false);
    GetWindowTextA(w, buf, sizeof buf);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(f.textCopy(), "xyz");
    DestroyWindow(w);
}

TEST(Widget, OverlappingItemsSkipSelfOtherContainersHiddenAndFreeEntries) {
    SkinnedWindow s;
    Item items[6];
    // 1 the given item; 2 overlaps; 3 overlaps but hidden; 4 overlaps in another
    // container; 5 overlaps but free; 6 same container, apart.
    const RECT rects[6] = {{0, 0, 10, 10}, {5, 5, 15, 15}, {2, 2, 4, 4}, {0, 0, 10, 10}, {1, 1, 3, 3}, {20, 20, 30, 30}};
    // Item 4 sits in container 2, so it is outside item 1's container despite the same rectangle.
    const int containers[6] = {0, 0, 0, 2, 0, 0};
    for (int i = 0; i < 6; ++i) items[i].registerItem(s.window, KIND_LABEL, rects[i], containers[i], 0, 0, 0);
    s.record->item(3)->visible = 0;
    s.record->item(5)->free = 1;
    items[0].setHandle(s.window);
    // The preset 99 shows the result replaces the vector's contents instead of appending to them.
    std::vector<int> out{99};
    // Only item 2 counts: item 3 is hidden, 4 is in another container, 5 is free and 6 does not
    // overlap.
    EXPECT_EQ(items[0].overlappingItems(1, out), 1);
    EXPECT_EQ(out, (std::vector<int>{2}));
    HWND plain = makeWindow();
    Item loose;
    loose.setHandle(plain);
    std::vector<int> kept{7};
    // On a window without a record the call returns 0 and leaves the vector untouched, still
    // holding 7.
    EXPECT_EQ(loose.overlappingItems(1, kept), 0);
    EXPECT_EQ(kept, (std::vector<int>{7}));
    DestroyWindow(plain);
}
