// The tooltip wrapper against the system tooltip window: what the tool records hold after
// each setter, read back with the tooltip's own queries.
#include <gtest/gtest.h>

#include "tests/ui/core/FormTestSupport.h"
#include "ui/controls/ToolTip.h"

namespace {

// Snapshot of one tool as the tooltip window reports it; found stays false when the window knows
// no tool with that owner and id.
struct ToolRead {
    bool found = false;
    RECT rect{};
    std::string text;
};

// Looks the tool up by owner window and id, first for its record and rectangle, then for its text
// into a local 128-byte buffer whose size goes as wParam of the text query.
ToolRead readTool(const ToolTip& tip, int id) {
    ToolRead r;
    TTTOOLINFOA info{};
    info.cbSize = kToolInfoSize;
    info.hwnd = tip.owner();
    info.uId = static_cast<UINT_PTR>(id);
    r.found = SendMessageA(tip.handle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    r.rect = info.rect;
    char buffer[128] = {};
    info.lpszText = buffer;
    SendMessageA(tip.handle(), TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    r.text = buffer;
    return r;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ToolTip, ToolsFollowTheSettersAndGoWithTheWindow) {
    HWND owner = formtest::makePlainWindow(40, 40, 300, 200, "owner");
    ToolTip tip;
    ASSERT_NE(tip.create(owner), nullptr);
    EXPECT_EQ(tip.setMaxWidth(300), 600);  // create set the 600-pixel line width

    std::optional<RECT> whole;
    // An empty optional asks for the whole client area, and addTool writes the rectangle it chose
    // back into it.
    tip.addTool(whole, "整个窗口", 1);
    ASSERT_TRUE(whole.has_value());
    RECT client{};
    GetClientRect(owner, &client);
    EXPECT_TRUE(sameRect(*whole, client));
    // A zero rectangle with id 7 makes a second tool whose real area is given later through
    // setToolRect.
    tip.addTool(RECT{0, 0, 0, 0}, "按钮", 7);
    EXPECT_EQ(tip.toolCount(), 2);

    ToolRead first = readTool(tip, 1);
    ASSERT_TRUE(first.found);
    EXPECT_TRUE(sameRect(first.rect, client));
    EXPECT_EQ(first.text, "整个窗口");

    tip.setToolRect(7, RECT{10, 20, 60, 45});
    tip.setToolText(7, "关闭");
    ToolRead button = readTool(tip, 7);
    ASSERT_TRUE(button.found);
    EXPECT_TRUE(sameRect(button.rect, RECT{10, 20, 60, 45}));
    EXPECT_EQ(button.text, "关闭");

    tip.removeTool(1);
    EXPECT_EQ(tip.toolCount(), 1);
    EXPECT_FALSE(readTool(tip, 1).found);

    HWND window = tip.handle();
    // The copy names the same window, so destroying through tip also removes the window the copy
    // points at; copy is not used after that.
    ToolTip copy = tip;
    EXPECT_EQ(copy.handle(), window);  // a copy names the same window
    tip.destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(tip.handle(), nullptr);
    tip.setToolText(7, "x");  // reaches no window
    // With its window gone the wrapper counts no tools.
    EXPECT_EQ(tip.toolCount(), 0);
    DestroyWindow(owner);
}

}  // namespace
