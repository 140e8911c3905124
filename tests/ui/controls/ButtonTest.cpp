// Buttons on a shown layered form: faces read back from the item's face surface, input
// posted to the form or sent to the item, fades stepped by direct ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "graphics/StringFormat.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/TitleAndText.h"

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

namespace {

constexpr int kWebFaceColor = 0x00FFFF;     // 0x00BBGGRR: yellow
constexpr int kWebCaptionColor = 0xFF0090;

// A web button as the main window makes it: 100 x 30, framed always and on hover, a caption
// in 14-pixel type beside a 22 x 22 icon (the size the face shrinks either web icon to).
struct WebButtonFixture {
    painttest::AttachedForm f{588, 438};
    Button b;
    int index = 0;
    WebButtonFixture() {
        f.show();
        b.setFont({}, kWebCaptionColor, 14, 0);
        index = b.createTextButton(f.window(), 0, 175, 285, 100, 30, "加入QQ群", solidPng(22, 22, kRed),
                                   kWebFaceColor, {}, 1, nullptr, "点此加入官方QQ群", 1);
    }
};

// Premultiplied channels as the drawn looks build them up, layer over layer.
struct Layered {
    double a = 0, r = 0, g = 0, b = 0;
    // Source over with a straight colour 0xRRGGBB at alpha.
    Layered over(std::uint32_t rgb, double alpha) const {
        const double k = alpha / 255, keep = 1 - k;
        return {alpha + a * keep, ((rgb >> 16) & 0xFF) * k + r * keep, ((rgb >> 8) & 0xFF) * k + g * keep,
                (rgb & 0xFF) * k + b * keep};
    }
    // A vertical gradient from (c1, a1) at y1 to (c2, a2) at y2 at the centre of row y; GDI+
    // weighs each end's colour by its alpha, so a stop at alpha 0 lends no colour.
    Layered overGradient(double y, double y1, double y2, std::uint32_t c1, double a1, std::uint32_t c2,
                         double a2) const {
        const double t = (y + 0.5 - y1) / (y2 - y1);
        const double w1 = a1 * (1 - t), w2 = a2 * t, alpha = w1 + w2;
        const auto mix = [&](int shift) {
            return static_cast<std::uint32_t>((((c1 >> shift) & 0xFF) * w1 + ((c2 >> shift) & 0xFF) * w2) / alpha + 0.5)
                   << shift;
        };
        return over(mix(16) | mix(8) | mix(0), alpha);
    }
};

constexpr std::uint32_t kWhiteRgb = 0xFFFFFF, kBlackRgb = 0, kYellowRgb = 0xFFFF00;

// Inside every rounded path of the frame looks, clear of icon and caption: what each look
// leaves there on a face 30 high.
Layered normalFrame(double) { return Layered{}.over(kWhiteRgb, 100).over(kYellowRgb, 60); }
Layered pressedFrame(double y) {
    return Layered{}.over(kWhiteRgb, 100).overGradient(y, 0, 30, kBlackRgb, 50, kWhiteRgb, 0);
}
Layered hoverFrame(double y, Layered under) {
    return under.over(kWhiteRgb, 100).overGradient(y, 0, 30, kYellowRgb, 30, kYellowRgb, 60);
}

void expectLook(std::uint32_t got, const Layered& want, const char* state, int x, int y) {
    const double channels[] = {want.b, want.g, want.r, want.a};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(static_cast<double>((got >> (8 * i)) & 0xFF), channels[i], 2.0)
            << state << " at " << x << ',' << y << " channel " << i << std::hex << " got " << got;
}

bool isRed(std::uint32_t p) {
    return (p >> 24) > 240 && ((p >> 16) & 0xFF) > 240 && ((p >> 8) & 0xFF) < 15 && (p & 0xFF) < 15;
}
// The caption's colour 0x9000FF (from COLORREF 0xFF0090), at any coverage.
bool isCaptionInk(std::uint32_t p) {
    const int a = static_cast<int>(p >> 24), r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return a > 120 && b > r + 40 && b > g + 80;
}

RECT inkBounds(HDC face, int w, int h, bool (*pass)(std::uint32_t)) {
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pass(surfacePixel(face, x, y))) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right ? r : RECT{};
}

}  // namespace

// Normal: the normal frame; hover (the fade's last face): the hover frame over the normal
// one; pressed: the pressed frame alone. Icon and caption are centred together in every state.
TEST(WebButton, FramesOfEachStateAndTheIconCentredWithItsCaption) {
    WebButtonFixture x;
    ASSERT_GT(x.index, 0);
    const int tw = measureTextWidth("加入QQ群", "宋体", 14, 0, kx::StringFormat());
    ASSERT_LT(tw + 22 + 2, 100 - 4) << "the caption fits beside the icon";
    const int ix = static_cast<int>((100 - (tw + 22 + 3)) / 2.0);
    constexpr int kClear = 3;  // inside the inner rounded path, left of the icon
    ASSERT_GT(ix, kClear);

    struct Row {
        const char* state;
        std::function<void()> reach;
        std::function<Layered(double)> look;
    };
    const std::vector<Row> rows = {
        {"normal", [&] { x.b.paint(PAINT_NORMAL); }, normalFrame},
        {"hover",
         [&] {
             sendItemMessage(x.index, x.f.window(), WM_MOUSEHOVER, 0, 0);
             tick(x.b, 8);
         },
         [](double y) { return hoverFrame(y, normalFrame(y)); }},
        {"pressed", [&] { sendItemMessage(x.index, x.f.window(), WM_LBUTTONDOWN, 0, MAKELPARAM(50, 15)); },
         pressedFrame},
    };
    for (const Row& row : rows) {
        row.reach();
        HDC face = x.b.faceDC();
        ASSERT_NE(face, nullptr) << row.state;
        for (int y : {8, 14, 21}) expectLook(surfacePixel(face, kClear, y), row.look(y), row.state, kClear, y);

        const RECT icon = inkBounds(face, 100, 30, isRed);
        EXPECT_EQ(icon.left, ix) << row.state;
        EXPECT_EQ(icon.top, (30 - 22) / 2) << row.state;
        EXPECT_EQ(icon.right, ix + 22) << row.state;
        EXPECT_EQ(icon.bottom, (30 - 22) / 2 + 22) << row.state;
        // The caption follows the icon at ix + U + 2.
        const RECT caption = inkBounds(face, 100, 30, isCaptionInk);
        EXPECT_GE(caption.left, ix + 22 + 2) << row.state;
        EXPECT_LE(caption.left, ix + 22 + 2 + 3) << row.state;
        EXPECT_LE(caption.right, ix + 22 + 2 + tw + 1) << row.state;
    }
}
