// The control base on a real attached layered form: creation and reuse of item entries,
// geometry messages, keys, focus and the cursor.
#include <gtest/gtest.h>

#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/core/ExecutableMemory.h"

using namespace controltest;

namespace {

// Dereferences the registry record and item entry directly, so the window must have a record and
// the index must exist.
ItemRecord& itemOf(HWND window, int index) { return *windowRegistry.recordOf(window)->item(index); }

int widthOf(const RECT& r) { return r.right - r.left; }
int heightOf(const RECT& r) { return r.bottom - r.top; }

// Each row leaves some of width, height and visible unset: unset width and height become 100 and
// 60, an explicit width of 0 stays 0, and visible 0 sets the entry's visible word to 0 and its
// hidden word to 1.
TEST(ControlCreate, OmittedArgumentsTakeTheirDefaultsAndGivenOnesStay) {
    struct Row {
        const char* name;
        std::optional<int> width, height, visible;
        int expectWidth, expectHeight, visibleWord, hiddenWord;
    };
    const Row rows[] = {
        {"defaults", {}, {}, {}, 100, 60, 1, 0},
        {"width 0 given", 0, 25, {}, 0, 25, 1, 0},
        {"created hidden", 40, 20, 0, 40, 20, 0, 1},
    };
    // One form serves every row; each row destroys its control, and the entry's free flag must
    // then read 1.
    painttest::AttachedForm f(300, 200);
    f.show();
    for (const Row& row : rows) {
        ProbeControl p;
        ControlCreate c;
        c.parent = f.window();
        c.x = 10;
        c.y = 12;
        c.width = row.width;
        c.height = row.height;
        c.visible = row.visible;
        c.kind = KIND_LABEL;
        const int index = p.create(c);
        ASSERT_GT(index, 0) << row.name;
        const ItemRecord& item = itemOf(f.window(), index);
        EXPECT_EQ(widthOf(item.rect), row.expectWidth) << row.name;
        EXPECT_EQ(heightOf(item.rect), row.expectHeight) << row.name;
        EXPECT_EQ(item.rect.left, 10) << row.name;
        EXPECT_EQ(item.visible, row.visibleWord) << row.name;
        EXPECT_EQ(item.hidden, row.hiddenWord) << row.name;
        // The background color defaults to -1 whatever the row.
        EXPECT_EQ(p.backgroundColor(), -1) << row.name;
        EXPECT_EQ(p.visible(), row.visibleWord) << row.name;
        p.destroy();
        EXPECT_EQ(itemOf(f.window(), index).free, 1) << row.name;
    }
}

// A second create on the same control returns the existing index and leaves the rectangle where it
// was. A window without a form gives 0, and a destroyed control's entry is reused by the next
// create.
TEST(ControlCreate, SecondCreateUnskinnedParentAndReuseAfterDestroy) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl p, q;
    const int index = p.createAt(f.window(), 5, 5, 30, 20);
    ASSERT_GT(index, 0);
    EXPECT_EQ(p.createAt(f.window(), 90, 90, 10, 10), index);  // the second create changes nothing
    EXPECT_EQ(itemOf(f.window(), index).rect.left, 5);

    // This plain window has no item record, so create fails with 0 and the control's item index
    // stays 0.
    HWND plain = formtest::makePlainWindow(0, 0, 50, 50, "plain", false);
    EXPECT_EQ(q.createAt(plain, 0, 0, 10, 10), 0);
    EXPECT_EQ(q.itemIndex(), 0);
    DestroyWindow(plain);

    p.visible(0);
    // Hiding through visible(0) sets the entry's hidden word; the reuse below must clear it back
    // to 0.
    EXPECT_EQ(itemOf(f.window(), index).hidden, 1);
    p.destroy();
    EXPECT_EQ(p.itemIndex(), 0);
    EXPECT_EQ(q.createAt(f.window(), 1, 2, 3, 4), index);  // the freed entry serves the next control
    EXPECT_EQ(itemOf(f.window(), index).hidden, 0);
    // The reused entry now points at q, not at the destroyed p.
    EXPECT_EQ(itemOf(f.window(), index).object, &q);
}

// A child's coordinates are relative to its container. Its entry's visible word follows the
// container, while its hidden word records only its own hiding: here it stays 0 because only the
// container was hidden.
TEST(ControlCreate, AControlInAHiddenContainerShowsWithIt) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl box, child;
    const int b = box.createAt(f.window(), 20, 30, 100, 80, KIND_CONTAINER);
    box.visible(0);
    const int c = child.createAt(f.window(), 5, 6, 20, 10, KIND_LABEL, 0, b);
    ASSERT_GT(c, 0);
    EXPECT_EQ(itemOf(f.window(), c).rect.left, 25);  // the container's origin plus x
    EXPECT_EQ(itemOf(f.window(), c).rect.top, 36);
    EXPECT_EQ(itemOf(f.window(), c).visible, 0);
    EXPECT_EQ(itemOf(f.window(), c).hidden, 0);
    EXPECT_EQ(child.visible(1), 0);  // the hidden container keeps it hidden
    std::vector<int> children;
    // childIndexes fills the vector with the item indexes of the container's children, here just
    // c.
    box.childIndexes(children);
    EXPECT_EQ(children, std::vector<int>{c});

    box.visible(1);
    EXPECT_EQ(itemOf(f.window(), c).visible, 1);
    EXPECT_EQ(child.visible(), 1);
}

// methodThunk returns the same pointer for the same first number whatever the second. Fifty
// create, thunk and destroy cycles must leave the count of live executable blocks unchanged, so
// each destroy gives back what its cycle built.
TEST(ControlThunks, ReusedEntriesGiveBackWhatTheyReplace) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl p;
    ASSERT_GT(p.createAt(f.window(), 0, 0, 10, 10), 0);
    ASSERT_NE(p.methodThunk(1, 1), nullptr);
    EXPECT_EQ(p.methodThunk(1, 3), p.methodThunk(1, 1));  // built once per number
    p.destroy();
    const std::size_t before = liveExecutableBlocks();
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_GT(p.createAt(f.window(), 0, 0, 10, 10), 0);
        ASSERT_NE(p.methodThunk(1, 1), nullptr);
        p.destroy();
    }
    EXPECT_EQ(liveExecutableBlocks(), before);
}

// WM_MOVE's word parameter picks the behavior. 0 moves without painting; 1 moves and paints; 2
// also makes the container recompose; 3 leaves the control in place but sends the container
// MSG_CONTAINER_CHILD_ADDED; 4 moves silently. Without a rectangle, 1 and 2 still paint (and 2
// recomposes), but nothing moves.
TEST(ControlGeometry, MoveMessagesByTheirWordParameter) {
    struct Row {
        WPARAM wParam;
        bool withRect;
        bool moves;
        int paints;       // in state 0
        int recomposes;   // the container presents
        int notices;      // the container hears of the move
    };
    const Row rows[] = {
        {0, true, true, 0, 0, 0}, {1, true, true, 1, 0, 0}, {2, true, true, 1, 1, 0},
        {3, true, false, 0, 0, 1}, {4, true, true, 0, 0, 0}, {1, false, false, 1, 0, 0},
        {2, false, false, 1, 1, 0},
    };
    painttest::AttachedForm f(300, 200);
    f.show();
    for (const Row& row : rows) {
        ProbeControl box, child;
        const int b = box.createAt(f.window(), 50, 40, 200, 100, KIND_CONTAINER);
        const int c = child.createAt(f.window(), 10, 10, 30, 20, KIND_LABEL, 0, b);
        box.clearLogs();
        child.clearLogs();
        // The target rectangle is relative to the container.
        RECT to{60, 30, 90, 50};
        sendItemMessage(c, f.window(), WM_MOVE, row.wParam, row.withRect ? reinterpret_cast<LPARAM>(&to) : 0);
        const RECT now = child.relativeRect();
        const std::string name = "wParam " + std::to_string(row.wParam) + (row.withRect ? " rect" : " none");
        EXPECT_EQ(now.left, row.moves ? 60 : 10) << name;
        // 110 is the container's left edge, 50, plus the new 60; an unmoved child stays at 50 plus
        // 10, which is 60.
        EXPECT_EQ(itemOf(f.window(), c).rect.left, row.moves ? 110 : 60) << name;
        EXPECT_EQ(std::count(child.paints.begin(), child.paints.end(), PAINT_NORMAL), row.paints) << name;
        EXPECT_EQ(box.count(MSG_RECOMPOSE), row.recomposes) << name;
        EXPECT_EQ(box.count(MSG_CONTAINER_CHILD_ADDED), row.notices) << name;
        child.destroy();
        box.destroy();
    }
}

// A width setter that is handed the current value sends nothing. A new width sends one WM_SIZE
// with word 1 and lParam packing 120 and 50, and the right edge becomes 20 plus 120, which is 140.
TEST(ControlGeometry, SizeSettersAndMovingAContainer) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl box, child;
    const int b = box.createAt(f.window(), 20, 20, 100, 50, KIND_CONTAINER);
    const int c = child.createAt(f.window(), 4, 4, 30, 20, KIND_LABEL, 0, b);
    box.clearLogs();
    EXPECT_EQ(box.width(100), 100);
    EXPECT_TRUE(box.messages.empty());  // the current value sends nothing

    EXPECT_EQ(box.width(120), 120);
    ASSERT_EQ(box.count(WM_SIZE), 1);
    EXPECT_EQ(box.messages[0].wParam, 1u);
    EXPECT_EQ(box.messages[0].lParam, MAKELPARAM(120, 50));
    EXPECT_EQ(itemOf(f.window(), b).rect.right, 140);

    // Moving the container carries its child along without repainting the child.
    child.clearLogs();
    box.clearLogs();
    painttest::FrameRecorder frames;
    // move with only x shifts the container to 70 and its child by the same amount, 70 plus 4 is
    // 74; nothing is painted and no frame is presented.
    box.move(70);
    EXPECT_EQ(itemOf(f.window(), b).rect.left, 70);
    EXPECT_EQ(itemOf(f.window(), c).rect.left, 74);
    EXPECT_TRUE(child.paints.empty());
    EXPECT_TRUE(box.paints.empty());  // move with only x moves silently
    EXPECT_EQ(box.relativeRect().top, 20);
    EXPECT_EQ(widthOf(box.relativeRect()), 120);

    EXPECT_EQ(frames.count(f.window()), 0);

    // applyBounds does paint, once in the normal state, and a frame follows after the message
    // pump.
    box.applyBounds(75);  // repaints and presents the form
    EXPECT_EQ(box.paints, std::vector<int>{PAINT_NORMAL});
    painttest::pumpMessages(30);
    ASSERT_GE(frames.count(f.window()), 1);
    // (80, 25) lies inside the box now spanning 75..195 by 20..70, so the frame shows its normal
    // face.
    EXPECT_EQ(frames.last(f.window()).pixel(80, 25), probeFace(PAINT_NORMAL));
}

// Without routines, a key message answers 1. With the routines set, Ctrl and Alt are held and
// Shift is released through the thread's keyboard state; both messages answer 7, and WM_SYSKEYUP
// reaches the key-up routine too.
TEST(ControlMessages, KeysCarryTheModifiersAndTheRoutinesAnswer) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl p;
    const int index = p.createAt(f.window(), 0, 0, 20, 20, KIND_PLAIN_BUTTON, 1);
    EXPECT_EQ(sendItemMessage(index, f.window(), WM_KEYDOWN, 'A', 0), 1);  // no routine: go on

    BYTE keys[256] = {};
    // The current state is saved so it can be restored after the two sends.
    GetKeyboardState(keys);
    BYTE held[256];
    std::copy(keys, keys + 256, held);
    held[VK_CONTROL] = held[VK_MENU] = 0x80;
    held[VK_SHIFT] = 0;
    SetKeyboardState(held);
    routineCalls().clear();
    p.setKeyDownRoutine(recordThreeWords());
    p.setKeyUpRoutine(recordThreeWords());
    EXPECT_EQ(sendItemMessage(index, f.window(), WM_KEYDOWN, 'A', 0), 7);
    EXPECT_EQ(sendItemMessage(index, f.window(), WM_SYSKEYUP, VK_F4, 0), 7);
    // Restored before any assertion, so that a failing ASSERT returning early cannot leave Ctrl
    // and Alt held for later tests.
    SetKeyboardState(keys);
    ASSERT_EQ(routineCalls().size(), 2u);
    // The routine gets the item index, the key and a modifier word of 5 for Ctrl and Alt with
    // Shift released.
    EXPECT_EQ(routineCalls()[0], (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(index), 'A', 5}));
    EXPECT_EQ(routineCalls()[1][1], static_cast<std::uintptr_t>(VK_F4));

    EXPECT_EQ(sendItemMessage(index, f.window(), MSG_ITEM_CLICKED, 0, 0), 1);  // the base ignores it
}

// WM_KILLFOCUS on a label paints nothing. On a check box it paints once with PAINT_REPAINT, and
// the focus-lost routine receives the one word of the item index.
TEST(ControlMessages, FocusLossRepaintsOnlyACheckBox) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl label, box;
    const int l = label.createAt(f.window(), 0, 0, 20, 20, KIND_LABEL);
    const int b = box.createAt(f.window(), 30, 0, 20, 20, KIND_CHECK_BOX, 1);
    label.clearLogs();
    box.clearLogs();
    routineCalls().clear();
    box.setFocusLostRoutine(recordOneWord());
    sendItemMessage(l, f.window(), WM_KILLFOCUS, 0, 0);
    sendItemMessage(b, f.window(), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(label.paints.empty());
    EXPECT_EQ(box.paints, std::vector<int>{PAINT_REPAINT});
    EXPECT_EQ(routineCalls(), (std::vector<std::vector<std::uintptr_t>>{{static_cast<std::uintptr_t>(b)}}));
}

// takeFocus succeeds only for a control created with the trailing 1, which the comment below calls
// a tab stop, and the form then reports that item as focused; hover is answered from the form's
// hoveredItem.
TEST(ControlMessages, FocusHoverAndBindingAskTheForm) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl plain, stop;
    const int ip = plain.createAt(f.window(), 0, 0, 20, 20);
    const int is = stop.createAt(f.window(), 30, 0, 20, 20, KIND_PLAIN_BUTTON, 1);
    EXPECT_EQ(plain.takeFocus(), 0);  // no tab stop
    EXPECT_EQ(stop.takeFocus(), 1);
    EXPECT_EQ(stop.isFocused(), 1);
    EXPECT_EQ(plain.isFocused(), 0);
    EXPECT_EQ(f.form.focusedItemIndex(), is);
    f.form.hoveredItem = ip;
    EXPECT_EQ(plain.isHovered(), 1);
    EXPECT_EQ(stop.isHovered(), 0);

    Control* variable = &stop;
    // bindToItem points the variable at the control that owns item ip and returns the variable's
    // previous value.
    EXPECT_EQ(Control::bindToItem(variable, f.window(), ip), &stop);
    EXPECT_EQ(variable, &plain);
    HWND unskinned = formtest::makePlainWindow(0, 0, 10, 10, "plain", false);
    // For a window without a form it returns nullptr and leaves the variable unchanged.
    EXPECT_EQ(Control::bindToItem(variable, unskinned, ip), nullptr);
    EXPECT_EQ(variable, &plain);
    DestroyWindow(unskinned);
}

// A control created while another one holds the focus keeps the window's own procedure,
// not the focus procedure that is in place for the moment.
TEST(ControlMessages, ControlCreatedDuringAFocusSwapRestoresTheWindowsProcedure) {
    painttest::AttachedForm f(300, 200);
    f.show();
    // The window's own procedure, saved in prop::previousProc before any control takes the focus.
    const std::intptr_t own = readProp(f.window(), prop::previousProc);
    ASSERT_NE(own, 0);
    // A native EDIT child holds the real keyboard focus first.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 200, 150, 60, 20, f.window(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(edit);
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);

    ProbeControl a, b;
    const int ia = a.createAt(f.window(), 0, 0, 20, 20, KIND_PLAIN_BUTTON, 1);
    sendItemMessage(ia, f.window(), WM_SETFOCUS, 0, 0);
    // While a's item has the focus, the prop holds focusWindowProc instead of the window's own
    // procedure.
    EXPECT_EQ(readProp(f.window(), prop::previousProc), reinterpret_cast<std::intptr_t>(&focusWindowProc));

    const int ib = b.createAt(f.window(), 30, 0, 20, 20, KIND_PLAIN_BUTTON, 1);
    // b, created in the middle of that swap, must save the window's own procedure, or restoring it
    // later would bring back focusWindowProc.
    EXPECT_EQ(b.savedParentProcedure(), static_cast<RoutineAddress>(own));
    sendItemMessage(ia, f.window(), WM_KILLFOCUS, 0, 0);
    sendItemMessage(ib, f.window(), WM_SETFOCUS, 0, 0);
    sendItemMessage(ib, f.window(), WM_KILLFOCUS, 0, 0);
    // After a and then b have each gained and lost the focus, the prop holds the window's own
    // procedure again.
    EXPECT_EQ(readProp(f.window(), prop::previousProc), own);
}

// A 32 x 32 monochrome cursor file.
ByteBlock cursorFile() {
    ByteBlock b;
    // put16 and put32 append little-endian values, low byte first.
    auto put16 = [&](unsigned v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
    auto put32 = [&](unsigned v) { put16(v & 0xFFFF), put16(v >> 16); };
    put16(0), put16(2), put16(1);                      // directory: a cursor file, one image
    b.push_back(32), b.push_back(32), b.push_back(0), b.push_back(0);
    put16(1), put16(1), put32(40 + 8 + 128 + 128), put32(22);  // hot spot, size, offset
    put32(40), put32(32), put32(64), put16(1), put16(1);       // header: XOR and AND masks stacked
    for (int i = 0; i < 6; ++i) put32(0);
    put32(0), put32(0x00FFFFFF);                               // black, white
    for (int i = 0; i < 128; ++i) b.push_back(i % 8 < 4 ? 0xF0 : 0x0F);
    for (int i = 0; i < 128; ++i) b.push_back(0);
    return b;
}

// Reads the cursor stored in the window class, which is where these tests expect the control's
// cursor to land.
HCURSOR classCursor(HWND window) { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); }

// GetIconInfo fails for a destroyed handle. When it succeeds it hands back bitmaps that the caller
// owns, so they are deleted before returning.
bool cursorAlive(HCURSOR c) {
    ICONINFO info{};
    if (!GetIconInfo(c, &info)) return false;
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return true;
}

// setCursor(12) returns 1 even while the control is not hovered, but leaves the class cursor
// alone. Hover then installs the system hand cursor, and leave restores the cursor saved in
// prop::savedCursor.
TEST(ControlCursor, ShownAtOnceOnlyWhileHovered) {
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl p;
    const int index = p.createAt(f.window(), 0, 0, 20, 20);
    HCURSOR own = reinterpret_cast<HCURSOR>(readProp(f.window(), prop::savedCursor));
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    f.form.hoveredItem = 0;
    EXPECT_EQ(p.setCursor(12), 1);
    EXPECT_NE(classCursor(f.window()), hand);
    sendItemMessage(index, f.window(), WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(classCursor(f.window()), hand);
    sendItemMessage(index, f.window(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(classCursor(f.window()), own);

    f.form.hoveredItem = index;
    EXPECT_EQ(p.setCursor(3), 1);
    EXPECT_EQ(classCursor(f.window()), LoadCursorA(nullptr, IDC_IBEAM));
    // A file that cannot be loaded makes setCursor return 0 and keeps the I-beam already set.
    EXPECT_EQ(p.setCursor(0, Text("C:\\no such folder\\missing.cur")), 0);
    EXPECT_EQ(p.cursor(), LoadCursorA(nullptr, IDC_IBEAM));
}

// A cursor from a file is the control's to destroy, but not while the window class still
// shows it; system cursors are shared and never destroyed.
TEST(ControlCursor, AFileCursorLeavesTheClassBeforeItIsDestroyed) {
    // The cursor file lives in a temporary directory, kept only for this test.
    kxtest::ScopedTempDir dir("cur");
    kxtest::writeBytes(dir / "probe.cur", cursorFile());
    painttest::AttachedForm f(300, 200);
    f.show();
    ProbeControl p;
    const int index = p.createAt(f.window(), 0, 0, 20, 20);
    HCURSOR own = reinterpret_cast<HCURSOR>(readProp(f.window(), prop::savedCursor));
    f.form.hoveredItem = index;
    ASSERT_EQ(p.setCursor(0, dir / "probe.cur"), 1);
    HCURSOR first = p.cursor();
    EXPECT_EQ(classCursor(f.window()), first);
    // Loading the same file again yields a new handle; the old one is destroyed only after the
    // class shows the new one.
    ASSERT_EQ(p.setCursor(0, dir / "probe.cur"), 1);
    EXPECT_FALSE(cursorAlive(first));  // replaced: destroyed
    HCURSOR second = p.cursor();
    EXPECT_EQ(classCursor(f.window()), second);

    p.destroy();
    // destroy first puts the saved class cursor back, which stays alive, and only then destroys
    // the file cursor.
    EXPECT_EQ(classCursor(f.window()), own);
    EXPECT_TRUE(cursorAlive(classCursor(f.window())));
    EXPECT_FALSE(cursorAlive(second));
}

}  // namespace
