/*
 * Tests library start-up and shadow windows. startWindowLibrary works on globals made by
 * createLibraryGlobals: it starts GDI+, loads the application icon, sets the working-set flag,
 * registers the shadow window class and loads the two glyph strips, and a repeated call must not
 * start GDI+ again. A shadow window is made by setting the pending-shadow globals and then
 * creating a window of the shadow class; these tests check that it lands around its owner, that
 * owner and shadow point at each other through window properties, and that a destroyed shadow's
 * record is reused. Later tests call startWindowLibrary themselves.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/core/WindowLibrary.h"

TEST(WindowLibrary, StartUpRegistersTheShadowClassOnceAndLoadsTheIcon) {
    createLibraryGlobals();
    // 0 from start-up means it succeeded.
    EXPECT_EQ(startWindowLibrary(), 0);
    EXPECT_NE(gdiplusToken, 0u);
    EXPECT_TRUE(applicationIcon);
    EXPECT_EQ(workingSetTrimDisabled, 1);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "FCckyy", &wc));
    EXPECT_EQ(wc.hIcon, applicationIcon.get());
    // The shadow class is registered with the application icon and with redraw on resize and
    // double-click messages.
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // Registering the same class name again returns 0, while the class registered at start-up
    // stays in place.
    EXPECT_EQ(registerWindowClass("FCckyy", DefWindowProcA), 0);
    freeLibraryGlobals();
}

TEST(WindowLibrary, StartedGdiplusIsNotStartedAgain) {
    // GDI+ is started here unless an earlier test already started it, so start-up always finds a
    // live token.
    std::uintptr_t before = gdiplusToken ? gdiplusToken : (gdiplusToken = startGdiplus());
    ASSERT_NE(before, 0u);
    startWindowLibrary();
    EXPECT_EQ(gdiplusToken, before);
}

#include "ui/core/GlyphStrips.h"

TEST(WindowLibrary, StartUpLoadsBothGlyphStrips) {
    startWindowLibrary();
    // Frames are numbered from 1: six check-box frames of 21 by 16, then five auxiliary frames of
    // 14 by 14.
    ASSERT_EQ(checkBoxGlyphs.frameCount(), 6);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(checkBoxGlyphs.frameWidth(n), 21) << n;
        EXPECT_EQ(checkBoxGlyphs.frameHeight(n), 16) << n;
    }
    ASSERT_EQ(auxGlyphs.frameCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(auxGlyphs.frameWidth(n), 14) << n;
        EXPECT_EQ(auxGlyphs.frameHeight(n), 14) << n;
    }
}

#include "payload/PayloadTable.h"
#include "ui/core/ShadowWindow.h"
#include "ui/core/WindowProperties.h"

namespace {
// Creates a shadow window for the owner the way the form's set-up does.
HWND createShadowFor(HWND owner, int width, int radius) {
    // The shadow class reads these pending globals while its window is being created, so they must
    // be set before CreateWindowExA.
    pendingShadowOwner = owner;
    pendingShadowWidth = width;
    pendingShadowRadius = radius;
    // Layered, click-through, disabled tool window owned by the form, created with a placeholder
    // rectangle that creation replaces.
    return CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, "FCckyy", "", WS_POPUP | WS_DISABLED,
                           0, 0, 10, 10, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
}
HWND makeOwner() {
    static bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KxShadowOwner";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "KxShadowOwner", "", WS_POPUP, 100, 100, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}
}  // namespace

TEST(ShadowWindow, PlacedAroundItsOwnerAndItsRecordReused) {
    startWindowLibrary();
    shadowRecords.clear();
    // A shadow image is loaded from the payload table before any shadow is created.
    ASSERT_EQ(shadowImage.load(payloadBytes(PayloadId::checkBoxGlyphs)), 1);
    ASSERT_TRUE(shadowImage.isLoaded());
    // Cleared so no owner left over from another test is picked up.
    pendingShadowOwner = nullptr;
    HWND owner = makeOwner();
    ASSERT_TRUE(owner);
    HWND shadow = createShadowFor(owner, 3, 0);
    ASSERT_TRUE(shadow);
    RECT r;
    GetWindowRect(shadow, &r);
    // A width of 3 widens the owner's rectangle (100, 100, 300 by 200) on every side to (97, 97,
    // 306 by 206).
    EXPECT_EQ(r.left, 97);
    EXPECT_EQ(r.top, 97);
    EXPECT_EQ(r.right - r.left, 306);
    EXPECT_EQ(r.bottom - r.top, 206);
    EXPECT_EQ(readProp(owner, prop::shadowWindow), reinterpret_cast<std::intptr_t>(shadow));
    EXPECT_EQ(readProp(shadow, prop::shadowOwner), reinterpret_cast<std::intptr_t>(owner));
    EXPECT_EQ(readProp(shadow, prop::shadowWidth), 3);
    // The record property is 1-based, so 1 is element 0 of shadowRecords.
    EXPECT_EQ(readProp(shadow, prop::shadowRecord), 1);
    ASSERT_EQ(shadowRecords.size(), 1u);
    EXPECT_EQ(shadowRecords[0].window, shadow);
    DestroyWindow(shadow);
    // Destroying the shadow marks its record free without removing it from the list.
    EXPECT_EQ(shadowRecords[0].free, 1);
    // The second shadow takes the freed record even though its radius differs.
    HWND again = createShadowFor(owner, 3, 10);
    EXPECT_EQ(readProp(again, prop::shadowRecord), 1);
    EXPECT_EQ(shadowRecords.size(), 1u);
    EXPECT_EQ(shadowRecords[0].free, 0);
    DestroyWindow(again);
    DestroyWindow(owner);
    shadowImage.clear();
}
