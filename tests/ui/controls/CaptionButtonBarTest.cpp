// The caption bar on its own on a shown layered form: layout, hit test, per-item fades and
// the tooltip, clicks; items cut from a strip the test draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/ImageStrip.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/CaptionButtonBar.h"

using namespace controltest;
using painttest::surfacePixel;

namespace {

constexpr std::uint32_t kMagenta = 0xFFFF00FF;
// Four 20 x 20 frames: normal red, hover green, pressed blue, disabled grey.
constexpr std::uint32_t kFrames[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};

kx::ImageStrip testStrip() {
    kxtest::startGdiplus();
    const ByteBlock png = kxtest::makePicture(4 * 21 - 1, 20, [](int x, int) {
        return x % 21 == 20 ? kMagenta : kFrames[x / 21];
    });
    kx::ImageStrip strip;
    strip.load(png);
    return strip;
}

void tick(Control& c, int times) {
    for (int i = 0; i < times; ++i) c.onTransitionTick(0, 0, 0, 0);
}

// A 30-high bar of three 20 x 20 items at (100, 10).
struct BarFixture {
    painttest::AttachedForm f{300, 200};
    CaptionButtonBar bar;
    int index = 0;
    BarFixture() {
        f.show();
        index = bar.create(f.window(), 0, 100, 10, 90, 30, testStrip());
        for (const char* tip : {"一", "二", "三"}) bar.insertItem(1, 2, 3, 4, Text(), tip);
        bar.paint(PAINT_NORMAL);
        ValidateRect(f.window(), nullptr);
    }
    void send(UINT message, int x, int y) { sendItemMessage(index, f.window(), message, 0, MAKELPARAM(x, y)); }
    std::uint32_t itemPixel(int item) const {
        const RECT& r = bar.itemRect(item);
        return surfacePixel(bar.faceDC(), r.left + 10, r.top + 10);
    }
};

std::vector<std::vector<std::uintptr_t>> clicks;
std::uintptr_t CALLBACK recordClick(std::uintptr_t index, std::uintptr_t item) {
    clicks.push_back({index, item});
    return 0;
}

}  // namespace

TEST(CaptionButtonBar, LayoutCentresItemsAndInsertsAtAPosition) {
    BarFixture x;
    ASSERT_EQ(x.bar.itemCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(x.bar.itemRect(n).top, 5) << n;
        EXPECT_EQ(x.bar.itemRect(n).left, (n - 1) * 20) << n;
    }
    EXPECT_EQ(x.bar.insertItem(1, {}, {}, {}, Text(), "首", 1), 1);
    EXPECT_EQ(x.bar.itemTooltip(1), "首");
    EXPECT_EQ(x.bar.itemTooltip(2), "一");
    EXPECT_EQ(x.bar.insertItem(1, {}, {}, {}, Text(), "无", 0), 0);
    EXPECT_EQ(x.bar.itemCount(), 4);
    EXPECT_EQ(x.bar.item(1).hoverFrame, 1) << "frames left out are the normal one";
}

TEST(CaptionButtonBar, HitTestIncludesEdgesAndSkipsDisabledItems) {
    BarFixture x;
    EXPECT_EQ(x.bar.hitTest(100, 15), 1);
    EXPECT_EQ(x.bar.hitTest(119, 35), 1);
    EXPECT_EQ(x.bar.hitTest(160, 25), 3) << "right edge of the last item";
    EXPECT_EQ(x.bar.hitTest(161, 25), 0);
    EXPECT_EQ(x.bar.hitTest(110, 14), 0) << "above the centred items";
    x.bar.setItemDisabled(2);
    EXPECT_EQ(x.bar.hitTest(130, 20), 0);
    x.send(WM_MOUSEMOVE, 130, 20);
    EXPECT_EQ(x.bar.hotItem(), 0) << "a disabled item is never hot";
    EXPECT_EQ(x.itemPixel(2), kFrames[3]);
}

TEST(CaptionButtonBar, MovingStraightToANeighbourFadesBothAndMovesTheTooltip) {
    BarFixture x;
    x.send(WM_MOUSEMOVE, 110, 20);
    tick(x.bar, 8);
    EXPECT_EQ(x.itemPixel(1), kFrames[1]);
    x.send(WM_MOUSEMOVE, 130, 20);
    EXPECT_EQ(x.bar.transitions().size(), 2u) << "item 1 fading back, item 2 fading in";
    tick(x.bar, 8);
    EXPECT_EQ(x.itemPixel(1), kFrames[0]);
    EXPECT_EQ(x.itemPixel(2), kFrames[1]);
    TTTOOLINFOA info{};
    char text[80] = {};
    info.cbSize = kToolInfoSize;
    info.hwnd = x.f.window();
    info.uId = static_cast<UINT_PTR>(x.index);
    info.lpszText = text;
    SendMessageA(x.bar.toolTip().handle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, "二");
    EXPECT_EQ(info.rect.left, 120);
    EXPECT_EQ(info.rect.top, 15);
}

TEST(CaptionButtonBar, PendingUpdateRegionCopiesAtOnce) {
    BarFixture x;
    InvalidateRect(x.f.window(), nullptr, FALSE);
    x.send(WM_MOUSEMOVE, 110, 20);
    EXPECT_TRUE(x.bar.transitions().empty());
    EXPECT_EQ(x.itemPixel(1), kFrames[1]);
}

TEST(CaptionButtonBar, FiresOnlyTheItemPressedAndReleasedOn) {
    BarFixture x;
    clicks.clear();
    x.bar.setItemClickRoutine(reinterpret_cast<RoutineAddress>(&recordClick));
    x.send(WM_LBUTTONDOWN, 110, 20);
    EXPECT_EQ(x.itemPixel(1), kFrames[2]) << "pressed frame at once";
    x.send(WM_LBUTTONUP, 130, 20);
    EXPECT_TRUE(clicks.empty()) << "pressed on 1, released on 2";
    EXPECT_EQ(x.itemPixel(2), kFrames[1]) << "the item under the pointer gets its hover frame";
    x.send(WM_LBUTTONDOWN, 150, 20);
    x.send(WM_LBUTTONUP, 150, 20);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(x.index), 3}));
    x.send(WM_LBUTTONUP, 50, 100);
    EXPECT_EQ(clicks.size(), 1u) << "a release over no item fires nothing";
}

namespace {

// The thread's button state as GetKeyState reads it: what a real press leaves while it lasts.
struct LeftButton {
    BYTE saved[256] = {};
    LeftButton() { GetKeyboardState(saved); }
    ~LeftButton() { set(false); }
    void set(bool down) {
        BYTE keys[256];
        std::copy(saved, saved + 256, keys);
        keys[VK_LBUTTON] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

// Mouse messages to the form's own window procedure, which hands them to the item under the
// pointer and tells the item it was left.
LRESULT toWindow(HWND window, UINT message, int x, int y, bool held) {
    return SendMessageA(window, message, held ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

std::vector<std::uint32_t> facePixels(const CaptionButtonBar& bar, int item) {
    const RECT& r = bar.itemRect(item);
    std::vector<std::uint32_t> v;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) v.push_back(surfacePixel(bar.faceDC(), x, y));
    return v;
}

}  // namespace

// A caption button keeps its press while the button is held: off it, its normal face; back
// over it, its pressed face; released over it, it fires; released elsewhere, nothing.
TEST(CaptionButtonBarPress, KeepsThePressWhileTheButtonIsHeld) {
    struct Row {
        const char* road;
        bool offTheWindow;    // left the window instead of moving onto the form's body
        bool releasedOff;     // the button went up while off the item
        std::uint32_t faceBack;  // the item's face once the pointer is back over it
        size_t clicks;
    };
    const Row rows[] = {
        {"off over the body and back", false, false, kFrames[2], 1},
        {"off the window and back", true, false, kFrames[2], 1},
        {"released over the body, then back", false, true, kFrames[1], 0},
        {"released off the window, then back", true, true, kFrames[1], 0},
    };
    for (const Row& row : rows) {
        BarFixture x;
        LeftButton button;
        clicks.clear();
        x.bar.setItemClickRoutine(reinterpret_cast<RoutineAddress>(&recordClick));
        const HWND w = x.f.window();
        toWindow(w, WM_MOUSEMOVE, 110, 20, false);
        tick(x.bar, 8);
        button.set(true);
        toWindow(w, WM_LBUTTONDOWN, 110, 20, true);
        ASSERT_EQ(x.itemPixel(1), kFrames[2]) << row.road;
        if (row.offTheWindow)
            toWindow(w, WM_MOUSELEAVE, 0, 0, true);
        else
            toWindow(w, WM_MOUSEMOVE, 150, 150, true);
        tick(x.bar, 8);
        EXPECT_EQ(x.itemPixel(1), kFrames[0]) << row.road << ": off the item, its normal face";
        EXPECT_EQ(x.bar.pressedItem(), 1) << row.road << ": the press outlives the leave";
        if (row.releasedOff) {
            button.set(false);
            // Over the body the form hears the release; off the window nobody does.
            if (!row.offTheWindow) toWindow(w, WM_LBUTTONUP, 150, 150, false);
        }
        toWindow(w, WM_MOUSEMOVE, 112, 22, !row.releasedOff);
        tick(x.bar, 8);
        EXPECT_EQ(x.itemPixel(1), row.faceBack) << row.road << ": back over the item";
        // After a release off the item this release has no press of its own.
        button.set(false);
        toWindow(w, WM_LBUTTONUP, 112, 22, false);
        ASSERT_EQ(clicks.size(), row.clicks) << row.road;
        if (row.clicks) {
            EXPECT_EQ(clicks[0], (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(x.index), 1}));
        }
        EXPECT_EQ(x.bar.pressedItem(), 0) << row.road;
    }
}

// The form's own close button: hovered, then left with no button held, it shows its normal
// face again and keeps no tracking word, so coming back fades the hover frame in anew.
TEST(CaptionButtonBarPress, APlainLeaveRestoresTheNormalFaceAndClearsTracking) {
    struct Row {
        const char* road;
        bool offTheWindow;
        bool pressed;  // a press whose release the bar never heard
    };
    const Row rows[] = {
        {"onto the body", false, false},
        {"off the window", true, false},
        {"off the window after a press released elsewhere", true, true},
    };
    for (const Row& row : rows) {
        AttachOptions options = painttest::AttachedForm::layeredOptions();
        options.captionButtons = 1;
        painttest::AttachedForm f(300, 200, options);
        f.show();
        CaptionButtonBar& bar = *f.form.captionBar;
        ASSERT_EQ(bar.itemCount(), 1);
        ASSERT_EQ(bar.itemTooltip(1), "关闭");
        ASSERT_NE(bar.faceDC(), nullptr);
        const std::vector<std::uint32_t> normal = facePixels(bar, 1);
        const RECT& r = bar.itemRect(1);
        const int cx = bar.absoluteX() + (r.left + r.right) / 2, cy = bar.absoluteY() + (r.top + r.bottom) / 2;
        LeftButton button;
        toWindow(f.window(), WM_MOUSEMOVE, cx, cy, false);
        tick(bar, 8);
        ASSERT_NE(facePixels(bar, 1), normal) << row.road << ": the hover frame";
        if (row.pressed) {
            button.set(true);
            toWindow(f.window(), WM_LBUTTONDOWN, cx, cy, true);
            button.set(false);
        }
        if (row.offTheWindow)
            toWindow(f.window(), WM_MOUSELEAVE, 0, 0, false);
        else
            toWindow(f.window(), WM_MOUSEMOVE, 150, 150, false);
        tick(bar, 8);
        EXPECT_EQ(facePixels(bar, 1), normal) << row.road;
        EXPECT_EQ(bar.hotItem(), 0) << row.road;
        EXPECT_EQ(bar.pressedItem(), 0) << row.road;
        toWindow(f.window(), WM_MOUSEMOVE, cx, cy, false);
        EXPECT_EQ(bar.transitions().size(), 1u) << row.road << ": the hover fades in again";
        tick(bar, 8);
        EXPECT_NE(facePixels(bar, 1), normal) << row.road;
    }
}

// In value mode an item number outside the bar clears nothing and answers 0.
TEST(CaptionButtonBarValues, ClearingAnItemOutsideTheBarChangesNothing) {
    struct Row {
        std::optional<int> item;
        int result;
        std::vector<int> values;  // of items 1 to 3 afterwards
    };
    const Row rows[] = {
        {0, 0, {1, 1, 1}}, {4, 0, {1, 1, 1}}, {-1, 0, {1, 1, 1}}, {2, 1, {1, 0, 1}}, {{}, 1, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        painttest::AttachedForm f(300, 200);
        f.show();
        CaptionButtonBar bar;
        ASSERT_GT(bar.create(f.window(), 0, 100, 10, 90, 30, testStrip(), 0, 1), 0);
        for (int n = 0; n < 3; ++n) bar.insertItem(1, 2, 3, 4, Text(), Text(), {}, {}, {}, 1);
        EXPECT_EQ(bar.clearItemValues(row.item), row.result) << row.item.value_or(99);
        std::vector<int> values;
        for (int n = 1; n <= 3; ++n) values.push_back(bar.itemValue(n));
        EXPECT_EQ(values, row.values) << row.item.value_or(99);
    }
}
