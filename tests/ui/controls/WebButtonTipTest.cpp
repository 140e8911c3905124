// The two web buttons' tooltips under a resting pointer, as a user meets them: real cursor
// positions and mouse moves over a shown layered form, the tip windows' own delay.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/Button.h"

using painttest::pumpMessages;

namespace {

struct WebTip {
    int x;
    const char* caption;
    const char* tip;
};
constexpr WebTip kOfficialSite{310, "官方网站", "点此访问官网"};
constexpr WebTip kJoinGroup{175, "加入QQ群", "点此加入官方QQ群"};
constexpr int kWebFaceColor = 0x00FFFF, kWebCaptionColor = 0xFF0090;

bool tipShown(const Button& b) { return b.toolTip().handle() && IsWindowVisible(b.toolTip().handle()); }

// The tool the tip window shows now: its id and text.
std::pair<UINT_PTR, std::string> currentTool(const Button& b) {
    char text[128] = {};
    TTTOOLINFOA info{};
    info.cbSize = kToolInfoSize;
    info.lpszText = text;
    if (!SendMessageA(b.toolTip().handle(), TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&info))) return {0, ""};
    return {info.uId, text};
}

UINT toolFlags(const Button& b, HWND owner, int index) {
    TTTOOLINFOA info{};
    info.cbSize = kToolInfoSize;
    info.hwnd = owner;
    info.uId = static_cast<UINT_PTR>(index);
    return SendMessageA(b.toolTip().handle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) ? info.uFlags : 0;
}

}  // namespace

// The pointer resting on either web button pops its own tip window up with its own text
// after the initial delay, and the other button's stays hidden. Wine hands a window's mouse
// messages only to the tooltip window that subclassed it last (every tooltip subclasses
// under the same id), so each row makes its hovered button second.
TEST(WebButton, RestingOnEitherButtonShowsItsOwnTip) {
    struct Row {
        WebTip first, hovered;
    } rows[] = {{kOfficialSite, kJoinGroup}, {kJoinGroup, kOfficialSite}};
    for (const Row& row : rows) {
        painttest::AttachedForm f{588, 438};
        f.show();
        Button other, hovered;
        const auto make = [&](Button& b, const WebTip& t) {
            b.setFont({}, kWebCaptionColor, 14, 0);
            const ByteBlock icon = kxtest::makePicture(22, 22, [](int, int) { return 0xFFFF0000u; });
            return b.createTextButton(f.window(), 0, t.x, 285, 100, 30, t.caption, icon, kWebFaceColor, {}, 1,
                                      nullptr, t.tip, 1);
        };
        const int otherIndex = make(other, row.first);
        const int index = make(hovered, row.hovered);
        ASSERT_GT(otherIndex, 0);
        ASSERT_GT(index, 0);
        for (const Button* b : {&other, &hovered}) {
            HWND tip = b->toolTip().handle();
            ASSERT_NE(tip, nullptr);
            EXPECT_NE(tip, f.window());
            EXPECT_TRUE(GetWindowLongPtrA(tip, GWL_STYLE) & TTS_ALWAYSTIP) << row.hovered.caption;
            EXPECT_TRUE(GetWindowLongPtrA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST) << row.hovered.caption;
        }
        EXPECT_NE(other.toolTip().handle(), hovered.toolTip().handle()) << "a tip window per button";
        EXPECT_TRUE(toolFlags(other, f.window(), otherIndex) & TTF_SUBCLASS);
        EXPECT_TRUE(toolFlags(hovered, f.window(), index) & TTF_SUBCLASS);

        POINT centre{row.hovered.x + 50, 285 + 15};
        POINT screen = centre;
        ClientToScreen(f.window(), &screen);
        SetCursorPos(screen.x, screen.y);
        const DWORD start = GetTickCount();
        // The first move lets the form tell the button the pointer entered; the tip watches the next.
        for (int i = 0; i < 2; ++i) {
            PostMessageA(f.window(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
            pumpMessages(20);
        }
        EXPECT_FALSE(tipShown(hovered)) << "not before the initial delay";
        while (!tipShown(hovered) && GetTickCount() - start < 3000) pumpMessages(20);
        const DWORD shownAfter = GetTickCount() - start;
        EXPECT_TRUE(tipShown(hovered)) << row.hovered.caption;
        EXPECT_GE(shownAfter, 400u) << row.hovered.caption;
        EXPECT_EQ(currentTool(hovered), std::make_pair(static_cast<UINT_PTR>(index), std::string(row.hovered.tip)));
        EXPECT_FALSE(tipShown(other)) << row.hovered.caption;
        SetCursorPos(0, 0);
        pumpMessages(50);
    }
}
