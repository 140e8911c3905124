// Repaints asked for while a paint runs, through the real window procedure of forms that
// are not layered: the window's own pixels, read back from its device context, and its
// image cache.
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace painttest;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// A hidden form of a window of its own that is not layered, blue, destroyed at scope exit.
struct PlainForm {
    explicit PlainForm(int showAnimation) {
        CreateOptions o;
        o.x = 60;
        o.y = 60;
        o.width = 200;
        o.height = 100;
        o.visible = false;
        o.layered = false;
        o.backgroundColor = 0xFF0000;  // 0x00BBGGRR
        o.showTitle = false;
        o.showAnimation = showAnimation;
        window = form.create(o);
    }
    ~PlainForm() {
        if (IsWindow(window)) DestroyWindow(window);
    }
    PlainForm(const PlainForm&) = delete;
    PlainForm& operator=(const PlainForm&) = delete;
    Form form;  // outlives its window, whose procedure it is
    HWND window = nullptr;
};

// The window's pixel as the screen holds it, 0x00RRGGBB.
std::uint32_t windowPixel(HWND window, int x, int y) {
    GdiFlush();
    win::WindowDC dc(window);
    const COLORREF c = GetPixel(dc.get(), x, y);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// An item that asks its form for a repaint from inside its first paint.
class RedrawingItem : public FaceItem {
public:
    Form* form = nullptr;
    void paint(int state) override {
        FaceItem::paint(state);
        if (paints == 1) form->redraw(0);
    }
};

}  // namespace

// A show number outside 1..10 falls back to a redraw without render, which only marks the
// window stale; the first paint must leave that mark for the paint it asks for.
TEST(RepaintRequest, APlainFormWithoutAShowAnimationShowsItsBackgroundAfterItsFirstPaint) {
    for (int number : {0, 11, 99}) {
        PlainForm f(number);
        ASSERT_TRUE(f.window) << number;
        FaceItem face;
        face.create(f.window, RECT{10, 10, 40, 40}, solidFace(kRed));
        ShowWindow(f.window, SW_SHOWNOACTIVATE);
        UpdateWindow(f.window);
        pumpMessages(100);
        HDC cache = surfaceProperty(f.window, prop::imageCache);
        ASSERT_NE(cache, nullptr) << number;
        EXPECT_EQ(surfacePixel(cache, 100, 60), kBlue) << number;
        EXPECT_EQ(surfacePixel(cache, 20, 20), kRed) << number;
        EXPECT_EQ(windowPixel(f.window, 100, 60), kBlue & 0xFFFFFF) << number;
        EXPECT_EQ(windowPixel(f.window, 20, 20), kRed & 0xFFFFFF) << number;
    }
}

// The first paint presents the red face and its item asks for one more repaint; the face
// then turns green without a composition of its own, which only that repaint can show.
TEST(RepaintRequest, ARedrawAskedForInsideAPaintRepaints) {
    PlainForm f(0);
    ASSERT_TRUE(f.window);
    RedrawingItem item;
    item.form = &f.form;
    item.create(f.window, RECT{10, 10, 40, 40}, solidFace(kRed));
    ShowWindow(f.window, SW_SHOWNOACTIVATE);
    UpdateWindow(f.window);
    ASSERT_EQ(item.paints, 1);
    ASSERT_EQ(windowPixel(f.window, 20, 20), kRed & 0xFFFFFF);
    item.setFace(solidFace(kGreen));
    pumpMessages(100);
    EXPECT_EQ(windowPixel(f.window, 20, 20), kGreen & 0xFFFFFF);
    EXPECT_EQ(surfacePixel(surfaceProperty(f.window, prop::imageCache), 20, 20), kGreen);
    EXPECT_EQ(windowPixel(f.window, 100, 60), kBlue & 0xFFFFFF);
}
