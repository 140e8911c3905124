// Buttons on a shown layered form: faces read back from the item's face surface, input
// posted to the form or sent to the item, fades stepped by direct ticks.
#include <gtest/gtest.h>

#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/core/WindowRegistry.h"

using namespace controltest;
using formtest::pumpMessages;
using painttest::surfacePixel;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;

ByteBlock solidPng(int w, int h, std::uint32_t argb) {
    return kxtest::makePicture(w, h, [argb](int, int) { return argb; });
}

void tick(Control& c, int times) {
    for (int i = 0; i < times; ++i) c.onTransitionTick(0, 0, 0, 0);
}

void post(HWND window, UINT message, int x, int y, WPARAM wParam = 0) {
    PostMessageA(window, message, wParam, MAKELPARAM(x, y));
    pumpMessages(30);
}

// The install button: 251 x 62 with 253 x 62 pictures, on a shown 588 x 438 form.
struct ImageButtonFixture {
    painttest::AttachedForm f{588, 438};
    Button b;
    int index = 0;
    ImageButtonFixture() {
        f.show();
        index = b.createImageButton(f.window(), 0, 160, 300, 251, 62, solidPng(253, 62, kRed),
                                    solidPng(253, 62, kGreen), solidPng(253, 62, kBlue), solidPng(253, 62, kGrey));
        b.paint(PAINT_NORMAL);
    }
    std::uint32_t face(int x = 125, int y = 30) const { return surfacePixel(b.faceDC(), x, y); }
    LRESULT send(UINT message, WPARAM w = 0, LPARAM l = 0) {
        return sendItemMessage(index, f.window(), message, w, l);
    }
};

}  // namespace

TEST(ImageButton, OnlyTheNormalPictureShowsInEveryStateAtItsOwnSize) {
    painttest::AttachedForm f{300, 200};
    f.show();
    Button b;
    const int index = b.createImageButton(f.window(), 0, 10, 10, std::nullopt, std::nullopt, solidPng(80, 30, kRed));
    ASSERT_GT(index, 0);
    EXPECT_EQ(b.width(), 80);
    EXPECT_EQ(b.height(), 30);
    for (int state : {PAINT_NORMAL, PAINT_HOVER, PAINT_AFTER_LEAVE, PAINT_PRESSED, PAINT_REPAINT}) {
        b.paint(state);
        EXPECT_EQ(surfacePixel(b.faceDC(), 40, 15), kRed) << state;
        EXPECT_EQ(surfacePixel(b.faceDC(), 79, 29), kRed) << state;
    }
    b.disabled(1);
    EXPECT_EQ(surfacePixel(b.faceDC(), 40, 15), kRed);
}

TEST(ImageButton, PicturesWiderThanTheButtonAreScaledInWidthOnly) {
    ImageButtonFixture x;
    EXPECT_EQ(x.face(0, 0), kRed);
    EXPECT_EQ(x.face(250, 61), kRed);
    x.b.paint(PAINT_PRESSED);
    EXPECT_EQ(x.face(250, 61), kBlue) << "pressed face at once";
    x.b.disabled(1);
    EXPECT_EQ(x.face(), kGrey) << "disabled wins";
}

TEST(ImageButton, HoverFadesToTheHoverPictureAndALeaveTakesOver) {
    ImageButtonFixture x;
    TimerRecorder timers;
    x.send(WM_MOUSEHOVER);
    ASSERT_EQ(timers.started.size(), 1u);
    EXPECT_EQ(timers.started[0].period, 45u);
    EXPECT_NE(x.face(), kGreen) << "the first step blends";
    tick(x.b, 8);
    EXPECT_EQ(x.face(), kGreen);
    EXPECT_EQ(x.b.transitionTimer(), 0u);

    x.send(WM_MOUSELEAVE);
    tick(x.b, 2);
    x.send(WM_MOUSEHOVER);  // ends the leave fade at once, then fades the hover face in
    ASSERT_EQ(x.b.transitions().size(), 1u) << "one fade of kind 1 at a time";
    tick(x.b, 8);
    EXPECT_EQ(x.face(), kGreen);

    x.send(WM_MOUSELEAVE);
    tick(x.b, 8);
    EXPECT_EQ(x.face(), kRed);
}

TEST(ImageButton, ClickRoutineOnlyWhenReleasedOverTheButtonAndOnSpaceKeyUp) {
    ImageButtonFixture x;
    routineCalls().clear();
    x.b.setClickRoutine(recordOneWord());
    post(x.f.window(), WM_MOUSEMOVE, 200, 330);
    post(x.f.window(), WM_LBUTTONDOWN, 200, 330, MK_LBUTTON);
    EXPECT_EQ(x.face(), kBlue);
    post(x.f.window(), WM_LBUTTONUP, 200, 330);
    ASSERT_EQ(routineCalls().size(), 1u);
    EXPECT_EQ(routineCalls()[0], std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(x.index)});

    post(x.f.window(), WM_LBUTTONDOWN, 200, 330, MK_LBUTTON);
    post(x.f.window(), WM_MOUSEMOVE, 20, 20, MK_LBUTTON);
    post(x.f.window(), WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(routineCalls().size(), 1u) << "released elsewhere: nothing";

    x.send(WM_KEYUP, VK_SPACE);
    ASSERT_EQ(routineCalls().size(), 2u);
    EXPECT_EQ(routineCalls()[1], std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(x.index)});
    x.send(WM_KEYUP, 'A');
    EXPECT_EQ(routineCalls().size(), 2u);
}

TEST(TextButton, UnskinnedParentGetsNothingAndATooltipFollowsTheButton) {
    HWND plain = formtest::makePlainWindow(0, 0, 200, 100);
    Button refused;
    EXPECT_EQ(refused.createTextButton(plain, 0, 0, 0, {}, {}, "官方网站", {}, {}, {}, {}, nullptr, "提示"), 0);
    EXPECT_EQ(refused.toolTip().handle(), nullptr);
    DestroyWindow(plain);

    painttest::AttachedForm f{300, 200};
    f.show();
    Button b;
    const int index = b.createTextButton(f.window(), 0, 20, 30, 100, 30, "官方网站", {}, {}, {}, {}, nullptr, "提示");
    ASSERT_GT(index, 0);
    ASSERT_NE(b.toolTip().handle(), nullptr);
    const auto toolRect = [&] {
        TTTOOLINFOA info{};
        info.cbSize = kToolInfoSize;
        info.hwnd = f.window();
        info.uId = static_cast<UINT_PTR>(index);
        SendMessageA(b.toolTip().handle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
        return info.rect;
    };
    sendItemMessage(index, f.window(), WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(toolRect().left, 20);
    EXPECT_EQ(toolRect().bottom, 60);
    b.move(50, 60);
    EXPECT_EQ(toolRect().left, 50);
    EXPECT_EQ(toolRect().top, 60);
    b.visible(0);
    EXPECT_EQ(toolRect().right, 0) << "hidden: an empty tool";
}

TEST(PlainButton, SkinnedDialogButtonShowsItsSkinStates) {
    painttest::AttachedForm f{300, 200};
    f.show();
    kx::NinePatchSkin skin;
    ASSERT_EQ(skin.load(solidPng(20, 20, kRed), solidPng(20, 20, kGreen), solidPng(20, 20, kBlue),
                        solidPng(20, 20, kGrey)),
              1);
    Button b;
    const int index = b.createPlainButton(f.window(), 0, 10, 10, 20, 20, "", {}, &skin);
    ASSERT_GT(index, 0);
    b.paint(PAINT_NORMAL);
    EXPECT_EQ(surfacePixel(b.faceDC(), 10, 10), kRed);
    sendItemMessage(index, f.window(), WM_LBUTTONDOWN, 0, MAKELPARAM(15, 15));
    EXPECT_EQ(surfacePixel(b.faceDC(), 10, 10), kBlue) << "pressed face at once";
    EXPECT_TRUE(b.transitions().empty());
    TimerRecorder timers;
    sendItemMessage(index, f.window(), WM_MOUSEHOVER, 0, 0);
    tick(b, 8);
    EXPECT_EQ(surfacePixel(b.faceDC(), 10, 10), kGreen);
    EXPECT_NE(surfacePixel(b.faceDC(), 0, 0), kGreen) << "a plain button's fade is clipped to rounded corners";
}
