/*
 * Exercises Form::attachToChildWindow, which skins a window inside a host: a child of a skinned
 * host, or a popup moved into a given host. Where SkinnedHost is used, its non-layered attached
 * top-level window takes registry record 1, so the embedded form takes record 2 and is listed in
 * the host record's embeddedWindows. The tests check the stripped styles, properties and form
 * fields after embedding, the refusals, the message to a foreign host, and the freeing of the
 * record when the embedded window is destroyed.
 */
#include <gtest/gtest.h>

#include "FormTestSupport.h"

using namespace formtest;

namespace {

std::intptr_t propOf(HWND w, const char* name) { return readProp(w, name); }

// A child of the plain test class, so what the form does not finish reaches the log.
HWND makePlainChild(HWND parent, int x, int y, int w, int h, DWORD style, DWORD exStyle = 0) {
    // The style bits passed in are added to WS_CHILD | WS_VISIBLE.
    return CreateWindowExA(exStyle, "KxPlainTestWindow", "child", WS_CHILD | WS_VISIBLE | style, x, y,
                           w, h, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A skinned, non-layered top-level host.
struct SkinnedHost {
    // window is declared before form and exists when the constructor attaches it; the destructor
    // destroys it while form is still alive, and skips a window a test already destroyed.
    HWND window = makePlainWindow(60, 60, 400, 300, "host");
    Form form;
    SkinnedHost() {
        AttachOptions o;
        o.layered = false;
        form.attachToWindow(window, o);
    }
    ~SkinnedHost() {
        if (IsWindow(window)) DestroyWindow(window);
    }
};

}  // namespace

TEST(FormEmbed, AChildOfASkinnedHostBecomesAnEmbeddedForm) {
    SkinnedHost host;
    // Border, clip-children and client-edge styles are set so the test can see the attach remove
    // them.
    HWND child = makePlainChild(host.window, 20, 30, 120, 80, WS_BORDER | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE);
    const LONG_PTR originalProc = GetWindowLongPtrA(child, GWLP_WNDPROC);
    // Taken before attaching, to compare with the form's position and size afterwards.
    const RECT inParent = windowRectInParent(child);
    Form form;
    AttachChildOptions o;
    o.border = true;
    o.backgroundLayout = 2;
    o.captionButtons = 1;
    ASSERT_EQ(form.attachToChildWindow(child, o), child);

    EXPECT_EQ(propOf(child, prop::registryIndex), 2);
    EXPECT_EQ(propOf(child, prop::skinnedWindow), 1);
    EXPECT_EQ(propOf(child, prop::embeddedChild), 1);
    EXPECT_EQ(propOf(child, prop::embeddedHost), reinterpret_cast<std::intptr_t>(host.window));
    EXPECT_EQ(propOf(child, prop::previousProc), originalProc);
    EXPECT_EQ(propOf(child, prop::layeredMode), 0);
    EXPECT_EQ(propOf(child, prop::clipInset), 1);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_CLIPCHILDREN);
    EXPECT_FALSE(GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetParent(child), host.window);

    // No layered mode and a border give width 2; with no colour given the background is -1 with
    // alpha 0.
    EXPECT_EQ(form.embedded, 1);
    EXPECT_EQ(form.embeddedFromPopup, 0);
    EXPECT_EQ(form.layered, 0);
    EXPECT_EQ(form.ownerWindow, host.window);
    EXPECT_EQ(form.formWindowHandle, child);
    EXPECT_EQ(form.borderWidth, 2);
    EXPECT_EQ(form.backgroundAlpha, 0);
    EXPECT_EQ(form.backgroundColor, -1);
    EXPECT_EQ(form.backgroundLayout, 2);  // kept without a picture
    EXPECT_EQ(form.firstPaintPending, 1);
    EXPECT_EQ(form.textCopy(), "child");
    EXPECT_EQ(form.left(), inParent.left);
    EXPECT_EQ(form.top(), inParent.top);
    EXPECT_EQ(form.formWidth, inParent.right - inParent.left);
    EXPECT_EQ(form.formHeight, inParent.bottom - inParent.top);
    EXPECT_EQ(form.captionBar->itemCount(), 1);

    // The host keeps record 1 and lists the child; the child's own record is 2.
    WindowRecord& hostRecord = *windowRegistry.at(1);
    ASSERT_EQ(hostRecord.embeddedWindows.size(), 1u);
    EXPECT_EQ(hostRecord.embeddedWindows[0], child);
    EXPECT_EQ(windowRegistry.at(2)->window, child);
    EXPECT_EQ(windowRegistry.at(2)->form, &form);

    // What the form does not finish still reaches the child's own procedure.
    const int before = countPlain(child, WM_USER + 7);
    SendMessageA(child, WM_USER + 7, 0, 0);
    EXPECT_EQ(countPlain(child, WM_USER + 7), before + 1);
}

TEST(FormEmbed, APopupMovesIntoItsHost) {
    SkinnedHost host;
    HWND popup = makePlainWindow(10, 10, 90, 70, "popup", true, WS_POPUP | WS_BORDER);
    Form form;
    AttachChildOptions o;
    o.hostWindow = host.window;
    // hostWindow is what lets a popup be embedded; the popup becomes a child of it.
    ASSERT_EQ(form.attachToChildWindow(popup, o), popup);
    const LONG_PTR style = GetWindowLongPtrA(popup, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CLIPCHILDREN);
    EXPECT_FALSE(style & WS_BORDER);
    EXPECT_EQ(GetParent(popup), host.window);
    EXPECT_EQ(form.embeddedFromPopup, 1);
    EXPECT_EQ(form.ownerWindow, host.window);
    EXPECT_EQ(propOf(popup, prop::embeddedHost), reinterpret_cast<std::intptr_t>(host.window));
    ASSERT_EQ(windowRegistry.at(1)->embeddedWindows.size(), 1u);
    EXPECT_EQ(windowRegistry.at(1)->embeddedWindows[0], popup);
}

TEST(FormEmbed, APopupWithoutHostIsRefusedWithItsFrameStripped) {
    HWND popup = makePlainWindow(10, 10, 90, 70, "popup", true, WS_POPUP | WS_BORDER);
    Form form;
    // Without a host the popup is refused, yet its border is already gone and it stays a
    // parentless popup with no record.
    EXPECT_EQ(form.attachToChildWindow(popup), nullptr);
    EXPECT_FALSE(GetWindowLongPtrA(popup, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongPtrA(popup, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetParent(popup), nullptr);
    EXPECT_EQ(propOf(popup, prop::registryIndex), 0);
    EXPECT_EQ(form.formWindowHandle, nullptr);
    EXPECT_EQ(windowRegistry.count(), 0);
    DestroyWindow(popup);
}

// Cannot run under Wine: its GetAncestor gives a destroyed or made-up handle back as its
// own root owner, and the desktop window, the one window without one, is a popup (which
// the popup refusal takes instead). Windows gives no root owner for a destroyed window.
TEST(FormEmbed, DISABLED_AWindowWithoutRootOwnerIsRefused) {
    HWND gone = makePlainWindow(10, 10, 90, 70, "gone", false, WS_OVERLAPPED);
    DestroyWindow(gone);
    ASSERT_EQ(GetAncestor(gone, GA_ROOTOWNER), nullptr);
    Form form;
    EXPECT_EQ(form.attachToChildWindow(gone), nullptr);
    EXPECT_EQ(form.formWindowHandle, nullptr);
    EXPECT_EQ(form.embedded, 0);
    EXPECT_EQ(windowRegistry.count(), 0);
}

TEST(FormEmbed, SkinnedWindowsAndFormsWithAWindowAreRefused) {
    SkinnedHost host;
    HWND child = makePlainChild(host.window, 0, 0, 50, 50, 0);
    Form other;
    // Both calls fail: the host window is already skinned, and host.form already has its window.
    EXPECT_EQ(other.attachToChildWindow(host.window), nullptr);  // already skinned
    EXPECT_EQ(host.form.attachToChildWindow(child), nullptr);    // the form has its window
    EXPECT_EQ(propOf(child, prop::registryIndex), 0);
    EXPECT_TRUE(windowRegistry.at(1)->embeddedWindows.empty());
}

// A host of a foreign window library is told, and gets no entry in our records.
TEST(FormEmbed, AForeignHostIsToldOfTheEmbeddedWindow) {
    HWND host = makePlainWindow(60, 60, 300, 200, "foreign");
    // Index 4 in the foreign property marks the host as another library's, so our registry gets no
    // entry for it.
    writeProp(host, prop::foreignRegistryIndex, 4);
    HWND child = makePlainChild(host, 5, 5, 60, 40, 0);
    Form form;
    AttachChildOptions o;
    o.backgroundColor = 0x0000FF;
    o.backgroundAlpha = 0x80;
    ASSERT_EQ(form.attachToChildWindow(child, o), child);
    int told = 0;
    for (const LoggedMessage& m : plainLog())
        if (m.window == host && m.message == 1079) {
            ++told;
            EXPECT_EQ(m.wParam, static_cast<WPARAM>(0x8000FF));
            EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(child));
        }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(windowRegistry.count(), 1);  // only the embedded window's own record
    DestroyWindow(host);
}

TEST(FormEmbed, ADestroyedEmbeddedWindowFreesItsRecordForTheNextChild) {
    SkinnedHost host;
    HWND first = makePlainChild(host.window, 0, 0, 50, 50, 0);
    Form form;
    ASSERT_EQ(form.attachToChildWindow(first), first);
    ASSERT_EQ(windowRegistry.at(1)->embeddedWindows.size(), 1u);
    DestroyWindow(first);
    // Destroying the child frees record 2 and clears the form's handle.
    EXPECT_EQ(windowRegistry.at(2)->free, 1);
    EXPECT_EQ(form.formWindowHandle, nullptr);
    // The host forgets the gone window, so a later handle of the same value is never refreshed.
    EXPECT_TRUE(windowRegistry.at(1)->embeddedWindows.empty());
    HWND second = makePlainChild(host.window, 10, 10, 50, 50, 0);
    ASSERT_EQ(form.attachToChildWindow(second), second);
    // The same form reattaches and reuses record 2, so the count stays 2.
    EXPECT_EQ(propOf(second, prop::registryIndex), 2);
    EXPECT_EQ(windowRegistry.count(), 2);
    ASSERT_EQ(windowRegistry.at(1)->embeddedWindows.size(), 1u);
    EXPECT_EQ(windowRegistry.at(1)->embeddedWindows[0], second);
}
