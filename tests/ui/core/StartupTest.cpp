#include <gtest/gtest.h>
#include <windows.h>

#include "ui/core/WindowLibrary.h"

TEST(WindowLibrary, StartUpRegistersTheShadowClassOnceAndLoadsTheIcon) {
    createLibraryGlobals();
    EXPECT_EQ(startWindowLibrary(), 0);
    EXPECT_NE(gdiplusToken, 0u);
    EXPECT_TRUE(applicationIcon);
    EXPECT_EQ(workingSetTrimDisabled, 1);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "FCckyy", &wc));
    EXPECT_EQ(wc.hIcon, applicationIcon.get());
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(registerWindowClass("FCckyy", DefWindowProcA), 0);
    freeLibraryGlobals();
}

TEST(WindowLibrary, StartedGdiplusIsNotStartedAgain) {
    std::uintptr_t before = gdiplusToken ? gdiplusToken : (gdiplusToken = startGdiplus());
    ASSERT_NE(before, 0u);
    startWindowLibrary();
    EXPECT_EQ(gdiplusToken, before);
}
