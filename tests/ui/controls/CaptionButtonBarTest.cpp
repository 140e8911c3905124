// The caption bar on its own on a shown layered form: layout, hit test, per-item fades and
// the tooltip, clicks; items cut from a strip the test draws.
#include <gtest/gtest.h>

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
