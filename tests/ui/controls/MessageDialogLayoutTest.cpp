// What the message dialog decides before it has a window, as tables.
#include <gtest/gtest.h>

#include <string>

#include "ui/controls/MessageDialogLayout.h"

namespace {

// Joins the first `count` captions with commas, so one table string can be compared against a
// whole set; caption slots past `count` are never read.
std::string captionsOf(const DialogButtonSet& s) {
    std::string out;
    for (int i = 0; i < s.count; ++i) out += std::string(i ? "," : "") + s.captions[static_cast<size_t>(i)];
    return out;
}

// Each row gives a style value and what it should yield: the captions in button order, the result
// of each button, the sound passed to the beep and the icon frame, where 0 means no icon.
TEST(MessageDialogLayout, StylesChooseButtonsResultsIconAndSound) {
    struct Row {
        int style;
        const char* captions;
        std::array<int, 3> results;
        UINT sound;
        int iconFrame;
    };
    const Row rows[] = {
        {0x10, "确定", {0, 0, 0}, 0x30, 3},
        {0, "确定", {0, 0, 0}, 0x40, 0},
        {0x24, "是,否", {5, 6, 0}, 0x30, 1},
        {3, "取消,是,否", {1, 5, 6}, 0x40, 0},
        {2, "放弃,重试,忽略", {2, 3, 4}, 0x40, 0},
        {5, "重试,取消", {3, 1, 0}, 0x40, 0},
        {1, "确定,取消", {0, 1, 0}, 0x40, 0},
        {0x30, "确定", {0, 0, 0}, 0x30, 3},
        {0x41, "确定,取消", {0, 1, 0}, 0x40, 2},
        {7, "取消,是,否", {1, 5, 6}, 0x40, 0},  // 3 is tested first
    };
    for (const Row& row : rows) {
        const DialogButtonSet set = dialogButtonSet(row.style);
        EXPECT_EQ(captionsOf(set), row.captions) << row.style;
        // Only the first `count` results are compared, so the trailing zeros in a row's results
        // are padding.
        for (int i = 0; i < set.count; ++i) EXPECT_EQ(set.results[size_t(i)], row.results[size_t(i)]) << row.style;
        EXPECT_EQ(dialogIcon(row.style).sound, row.sound) << row.style;
        EXPECT_EQ(dialogIcon(row.style).frame, row.iconFrame) << row.style;
    }
}

TEST(MessageDialogLayout, ButtonsStandAtTheRightOfTheBar) {
    // With a bar edge of 319, the last button starts at 229, and each earlier one starts 82 pixels
    // to its left (229, 147, 65); slots that are not used stay 0.
    EXPECT_EQ(dialogButtonXs(1, 319)[0], 229);
    EXPECT_EQ(dialogButtonXs(2, 319), (std::array<int, 3>{147, 229, 0}));
    EXPECT_EQ(dialogButtonXs(3, 319), (std::array<int, 3>{65, 147, 229}));
}

TEST(MessageDialogLayout, SizeFollowsTheTextsWithinItsBounds) {
    struct Row {
        int checkWidth, messageWidth;
        double wrapped;
        int w, h;
    };
    // The widths in these rows fit the larger of checkWidth + 320 and messageWidth + 88, kept to
    // at most 600: 234 + 88 = 322 beats 1 + 320 = 321. The heights fit wrapped + 90, truncated,
    // with a floor of 150: 80.6 gives 170 and 400.2 gives 490.
    const Row rows[] = {
        {1, 100, 17.0, 321, 150},    // a short message: the check caption's 1 + 320
        {1, 233, 17.0, 321, 150},
        {1, 234, 17.0, 322, 150},    // the message + 88 wins
        {101, 50, 17.0, 421, 150},   // a long check caption widens it too
        {1, 900, 80.6, 600, 170},    // at most 600, then taller
        {1, 3000, 400.2, 600, 490},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(dialogWidth(row.checkWidth, row.messageWidth), row.w) << row.messageWidth;
        EXPECT_EQ(dialogHeight(row.wrapped), row.h) << row.wrapped;
    }
}

TEST(MessageDialogLayout, CentredOnTheAreaAndCountingDown) {
    const POINT p = dialogPosition(RECT{100, 50, 688, 488}, 321, 150);
    EXPECT_EQ(p.x, 233);  // 100 + 267 / 2 = 233.5
    // 50 + (438 - 150) / 2 = 194.
    EXPECT_EQ(p.y, 194);
    const POINT q = dialogPosition(RECT{-300, 0, 0, 100}, 321, 150);
    EXPECT_EQ(q.x, -310);  // -310.5 truncated toward zero
    // A box larger than its area starts above and to the left of it and is not pulled back inside:
    // 0 + (100 - 150) / 2 = -25.
    EXPECT_EQ(q.y, -25);
    EXPECT_EQ(countdownCaption("出错了", 5), "出错了【倒计时：5】");
}

}  // namespace
