/*
 * Checks the runtime GDI+ binding layer. Every function in the gdip table must resolve to a
 * non-null entry point. KX_GDIP must store each call's status in lastStatus and route calls
 * through the test hooks. With hooks enabled, a forced status becomes the call's answer and each
 * call is counted per function. The test restores default hooks at the end so later tests see real
 * GDI+.
 */
#include <gtest/gtest.h>

#include "graphics/GdiPlusApi.h"

using namespace kx;

namespace {
ULONG_PTR startGdiplusOnce() {
    // The static lambda runs GdiplusStartup only on the first call, and every later call returns
    // that same token.
    static ULONG_PTR token = [] {
        Gdiplus::GdiplusStartupInput in;
        ULONG_PTR t = 0;
        KX_GDIP(GdiplusStartup, &t, &in, nullptr);
        return t;
    }();
    return token;
}
}  // namespace

TEST(GdiPlusApi, BindsEveryListedEntryFromTheSystemDll) {
    for (int i = 0; i < gdip::kFunctionCount; ++i) {
        auto f = static_cast<gdip::Fn>(i);
        EXPECT_NE(gdip::proc(f), nullptr) << gdip::functionName(f);
    }
}

TEST(GdiPlusApi, CallStoresStatusAndHooksCountAndForce) {
    ASSERT_NE(startGdiplusOnce(), 0u);
    Gdiplus::GpSolidFill* brush = nullptr;
    EXPECT_EQ(gdip::ok(KX_GDIP(GdipCreateSolidFill, 0xFF112233, &brush)), 1);
    EXPECT_EQ(lastStatus, 0);
    ASSERT_NE(brush, nullptr);

    gdip::hooks.enabled = true;
    gdip::hooks.forcedStatus[static_cast<int>(gdip::Fn::GdipCreateSolidFill)] = Gdiplus::OutOfMemory;
    Gdiplus::GpSolidFill* other = nullptr;
    EXPECT_EQ(gdip::ok(KX_GDIP(GdipCreateSolidFill, 0xFF112233, &other)), 0);
    EXPECT_EQ(lastStatus, Gdiplus::OutOfMemory);
    EXPECT_EQ(other, nullptr);
    KX_GDIP(GdipDeleteBrush, brush);
    // Each count is 1 because hooks were enabled only after the first brush was made, so only the
    // forced creation and the delete were seen.
    EXPECT_EQ(gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipCreateSolidFill)], 1u);
    EXPECT_EQ(gdip::hooks.calls[static_cast<int>(gdip::Fn::GdipDeleteBrush)], 1u);
    gdip::hooks = gdip::Hooks{};
}
