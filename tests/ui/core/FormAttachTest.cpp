/*
 * Exercises Form::attachToWindow on plain test windows: the window properties, styles and
 * subclassed procedure it installs, the registry record it claims, and what happens on refusal,
 * destruction and reattachment. The test windows' own procedure logs messages, so plainLog and
 * countPlain show what the form passes through to it. Records are read back from windowRegistry by
 * index, and each test expects the first form it attaches to take index 1. Owned followers are
 * checked for their placement relative to the owner and their slot in the owner's attachedWindows
 * list.
 */
#include <gtest/gtest.h>

#include "FormTestSupport.h"
#include "ui/controls/CaptionButtonBar.h"

using namespace formtest;

namespace {

// The main window's attach: layered, draggable, blue border, rounded corners, close only.
AttachOptions mainWindowOptions() {
    // Options for a layered, bordered, rounded form with a single caption button; later tests copy
    // them and change one field.
    AttachOptions o;
    o.backgroundColor = 0xFFFFFF;
    o.border = true;
    o.borderColor = 0xFF0000;
    o.roundedCorners = true;
    o.showAnimation = 10;
    o.closeAnimation = 5;
    o.captionButtons = 1;
    return o;
}

std::intptr_t prop(HWND w, const char* name) { return readProp(w, name); }

TEST(FormAttach, MainWindowBecomesALayeredSkinnedForm) {
    HWND window = makePlainWindow(50, 50, 588, 438, "main", true, WS_POPUP | WS_BORDER);
    const LONG_PTR originalProc = GetWindowLongPtrA(window, GWLP_WNDPROC);
    Form form;
    ASSERT_EQ(form.attachToWindow(window, mainWindowOptions()), window);

    // Layered with a border gives clip inset 2 and corner 8; the non-layered test below gets 1 and
    // 5 from the same options.
    EXPECT_EQ(prop(window, prop::registryIndex), 1);
    EXPECT_EQ(prop(window, prop::skinnedWindow), 1);
    EXPECT_EQ(prop(window, prop::layeredMode), 1);
    EXPECT_EQ(prop(window, prop::clipInset), 2);
    EXPECT_EQ(prop(window, prop::clipCorner), 8);
    // previousProc keeps the window's own procedure so messages the form leaves unhandled can
    // reach it, and savedCursor keeps the class cursor.
    EXPECT_EQ(prop(window, prop::previousProc), originalProc);
    EXPECT_EQ(prop(window, prop::savedCursor),
              static_cast<std::intptr_t>(GetClassLongPtrA(window, GCLP_HCURSOR)));
    EXPECT_EQ(prop(window, prop::shadowWindow), 0);  // layered: no drop shadow
    EXPECT_NE(GetWindowLongPtrA(window, GWLP_WNDPROC), originalProc);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_CLIPCHILDREN);

    // Layered with a normal border gives width 3; a thin border or a non-layered form gets 2.
    EXPECT_EQ(form.borderWidth, 3);
    EXPECT_EQ(form.deferredFirstPaint, 0);
    EXPECT_EQ(form.formWindowHandle, window);
    EXPECT_EQ(form.handle(), window);
    EXPECT_EQ(form.itemIndex(), 1);
    EXPECT_EQ(form.textCopy(), "main");
    EXPECT_TRUE(form.className.empty());
    // The form is exactly as large as its window.
    EXPECT_EQ(form.formWidth, 588);
    EXPECT_EQ(form.formHeight, 438);
    EXPECT_EQ(form.width(), 588);
    EXPECT_EQ(form.height(), 438);
    EXPECT_EQ(form.absoluteX(), 50);
    EXPECT_EQ(form.left(), 50);

    WindowRecord& record = *windowRegistry.at(1);
    EXPECT_EQ(record.window, window);
    EXPECT_EQ(record.form, &form);
    EXPECT_EQ(record.free, 0);
    // The caption bar's tooltip subclasses the window in front of the form's procedure.
    const LONG_PTR procedure = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // Whether the tooltip made a window decides who sits first in the subclass chain, so only the
    // case without one can be compared against the record's thunk.
    if (!form.captionBar->toolTip().handle())
        EXPECT_EQ(static_cast<LONG_PTR>(thunkAddress(record.procedureThunk)), procedure);
    else
        EXPECT_NE(procedure, 0);

    // Close only: a 42 x 21 bar at the top right, and the smallest tracking size.
    ASSERT_EQ(record.items.size(), 1u);
    // The one item is the caption bar holding the single close button.
    const RECT bar = record.items[0].rect;
    RECT client{};
    GetClientRect(window, &client);
    // The bar's left edge is the client right minus the 42-pixel bar width minus the border width
    // 3, plus 2.
    EXPECT_EQ(bar.left, client.right - 42 - 3 + 2);
    EXPECT_EQ(bar.top, 1);
    EXPECT_EQ(bar.right - bar.left, 42);
    EXPECT_EQ(bar.bottom - bar.top, 21);
    EXPECT_EQ(form.minTrackWidth, 48);
    EXPECT_EQ(form.minTrackHeight, 30);
    DestroyWindow(window);
}

TEST(FormAttach, MessagesTheFormDoesNotFinishReachTheWindowsOwnProcedure) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window, mainWindowOptions()));
    plainLog().clear();
    // A private message and WM_COMMAND are not the form's to finish, so each must reach the
    // logging procedure exactly once with its parameters intact.
    SendMessageA(window, WM_USER + 5, 11, 22);
    SendMessageA(window, WM_COMMAND, 3, 0);
    ASSERT_EQ(countPlain(window, WM_USER + 5), 1);
    EXPECT_EQ(countPlain(window, WM_COMMAND), 1);
    EXPECT_EQ(plainLog().front().wParam, 11u);
    // The library's own questions are answered by the form and never fall through.
    EXPECT_EQ(SendMessageA(window, MSG_GET_BACKGROUND_COLOR, 0, 0), 0xFFFFFF);
    EXPECT_EQ(SendMessageA(window, MSG_GET_BACKGROUND_VALUE, 0, 0), 255);
    EXPECT_EQ(countPlain(window, MSG_GET_BACKGROUND_COLOR), 0);
    DestroyWindow(window);
}

TEST(FormAttach, ASecondAttachIsRefusedAndChangesNothing) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    HWND other = makePlainWindow(20, 20, 300, 200);
    Form form, second;
    ASSERT_TRUE(form.attachToWindow(window, mainWindowOptions()));
    const LONG_PTR proc = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // A second form on an already attached window gets null and leaves the procedure and the
    // record count as they were.
    EXPECT_EQ(second.attachToWindow(window), nullptr);
    EXPECT_EQ(second.formWindowHandle, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), proc);
    EXPECT_EQ(windowRegistry.count(), 1);
    // A form that already has a window refuses another.
    EXPECT_EQ(form.attachToWindow(other), nullptr);
    EXPECT_EQ(prop(other, prop::registryIndex), 0);
    // A window of a foreign window library is refused too.
    SetPropA(other, prop::foreignRegistryIndex, reinterpret_cast<HANDLE>(3));
    EXPECT_EQ(second.attachToWindow(other), nullptr);
    DestroyWindow(window);
    DestroyWindow(other);
}

TEST(FormAttach, DestroyingTheWindowFreesTheRecordForTheNextForm) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    const LONG_PTR originalProc = GetWindowLongPtrA(window, GWLP_WNDPROC);
    Form form;
    ASSERT_TRUE(form.attachToWindow(window, mainWindowOptions()));
    plainLog().clear();
    DestroyWindow(window);
    // The window's own procedure was put back and saw its last messages.
    EXPECT_EQ(countPlain(window, WM_DESTROY), 1);
    EXPECT_EQ(countPlain(window, WM_NCDESTROY), 1);
    // Record 1 stays in the registry but is marked free with its window, thunk, items and item
    // thunks cleared, and the form drops its handle and index.
    WindowRecord& record = *windowRegistry.at(1);
    EXPECT_EQ(record.free, 1);
    EXPECT_EQ(record.window, nullptr);
    EXPECT_EQ(record.procedureThunk, nullptr);
    EXPECT_TRUE(record.items.empty());
    EXPECT_TRUE(record.itemThunks[handleMessageThunkList].empty());
    EXPECT_EQ(form.formWindowHandle, nullptr);
    EXPECT_EQ(form.handle(), nullptr);
    EXPECT_EQ(form.itemIndex(), 0);
    EXPECT_EQ(form.titleFont.face, "宋体");
    EXPECT_EQ(form.titleFont.size, 14);
    EXPECT_EQ(form.titleFont.color, 0xFFFFFF);
    EXPECT_TRUE(form.titleFont.glow);
    (void)originalProc;

    // The same form and record serve the next window.
    HWND next = makePlainWindow(30, 30, 200, 100);
    // Reattaching takes the freed record 1 instead of adding a new one, so the count stays 1 and
    // the new caption bar is the record's only item.
    ASSERT_EQ(form.attachToWindow(next, mainWindowOptions()), next);
    EXPECT_EQ(prop(next, prop::registryIndex), 1);
    EXPECT_EQ(windowRegistry.count(), 1);
    EXPECT_EQ(windowRegistry.at(1)->free, 0);
    EXPECT_EQ(windowRegistry.at(1)->items.size(), 1u);
    DestroyWindow(next);
}

TEST(FormAttach, NonLayeredWindowWithBorderIsShapedWithoutLayeredStyle) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    AttachOptions o = mainWindowOptions();
    // Only layered differs from the main window options.
    o.layered = false;
    Form form;
    ASSERT_TRUE(form.attachToWindow(window, o));
    EXPECT_FALSE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(prop(window, prop::layeredMode), 0);
    EXPECT_EQ(form.borderWidth, 2);
    EXPECT_EQ(prop(window, prop::clipInset), 1);
    EXPECT_EQ(prop(window, prop::clipCorner), 5);
    // The non-layered attach defers its first paint, where the layered one above has 0.
    EXPECT_EQ(form.deferredFirstPaint, 1);
    DestroyWindow(window);
}

TEST(FormAttach, ThinBorderIsTwoPixelsEvenWhenLayered) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    AttachOptions o = mainWindowOptions();
    // A thin border wins over the layered width of 3.
    o.thinBorder = true;
    Form form;
    ASSERT_TRUE(form.attachToWindow(window, o));
    EXPECT_EQ(form.borderWidth, 2);
    DestroyWindow(window);
}

TEST(FormAttach, ClickThroughLeavesAnAlreadyLayeredWindowAlone) {
    HWND window = makePlainWindow(10, 10, 300, 200);
    // Already layered: the click-through call must not add WS_EX_TRANSPARENT here, while the plain
    // window below gets both bits.
    SetWindowLongPtrA(window, GWL_EXSTYLE, WS_EX_LAYERED);
    addLayeredStyle(window, true);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT),
              WS_EX_LAYERED);
    HWND plain = makePlainWindow(10, 10, 300, 200);
    addLayeredStyle(plain, true);
    EXPECT_EQ(GetWindowLongPtrA(plain, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT),
              WS_EX_LAYERED | WS_EX_TRANSPARENT);
    DestroyWindow(window);
    DestroyWindow(plain);
}

TEST(FormAttach, AFollowerOfASkinnedOwnerKeepsItsSizeAndTakesTheFirstFreeEntry) {
    HWND ownerWindow = makePlainWindow(100, 200, 400, 300, "owner");
    Form owner;
    ASSERT_TRUE(owner.attachToWindow(ownerWindow, mainWindowOptions()));

    HWND first = makePlainWindow(5, 6, 80, 40, "first");
    HWND second = makePlainWindow(10, 20, 120, 60, "second");
    AttachOptions o;
    o.ownerWindow = ownerWindow;
    o.followOwner = true;
    Form f1, f2;
    // first takes slot 1 in the owner's list; destroying it frees that slot, so second reuses it
    // and the list stays at one entry.
    ASSERT_TRUE(f1.attachToWindow(first, o));
    DestroyWindow(first);
    ASSERT_TRUE(f2.attachToWindow(second, o));

    WindowRecord& ownerRecord = *windowRegistry.at(1);
    ASSERT_EQ(ownerRecord.attachedWindows.size(), 1u);
    EXPECT_EQ(ownerRecord.attachedWindows[0].window, second);
    EXPECT_EQ(ownerRecord.attachedWindows[0].free, 0);
    // dx and dy are second's own position (10, 20), kept as its offset from the owner at (100,
    // 200), which puts it at (110, 220) with its 120 x 60 size unchanged.
    EXPECT_EQ(ownerRecord.attachedWindows[0].dx, 10);
    EXPECT_EQ(ownerRecord.attachedWindows[0].dy, 20);
    EXPECT_EQ(f2.ownerListIndex, 1);
    RECT r{};
    GetWindowRect(second, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 220);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 60);
    DestroyWindow(second);
    DestroyWindow(ownerWindow);
}

TEST(FormAttach, AnOwnerThatIsNoSkinnedFormIsNotFollowed) {
    HWND ownerWindow = makePlainWindow(100, 200, 400, 300, "owner");
    HWND window = makePlainWindow(10, 20, 120, 60);
    AttachOptions o;
    o.ownerWindow = ownerWindow;
    o.followOwner = true;
    Form form;
    ASSERT_TRUE(form.attachToWindow(window, o));
    // The owner has no form, so following is switched off and only this form's own record exists.
    EXPECT_EQ(form.followOwner, 0);
    EXPECT_TRUE(windowRegistry.count() == 1);
    // It is still placed once at its offset from the owner, and keeps its size.
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 220);
    EXPECT_EQ(r.right - r.left, 120);
    DestroyWindow(window);
    DestroyWindow(ownerWindow);
}

}  // namespace
