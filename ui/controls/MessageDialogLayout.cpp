/*
 * Pure decisions for the message dialog: dialogButtonSet and dialogIcon map style bits to buttons,
 * results, icon frame and sound by first match, and the rest turn measured sizes into the box's
 * width, height, button positions, centred corner and countdown caption.
 */
#include "ui/controls/MessageDialogLayout.h"

#include <string>

DialogButtonSet dialogButtonSet(int style) {
    // The lambda tests that every bit of the mask is set; because the masks are tried in order,
    // style 7 gets the three-button set of mask 3, and style 5 matches mask 5 before 4 or 1 can.
    auto has = [style](int mask) { return (style & mask) == mask; };
    if (has(3)) return {3, {"取消", "是", "否"}, {DIALOG_CANCEL, DIALOG_YES, DIALOG_NO}};
    if (has(2)) return {3, {"放弃", "重试", "忽略"}, {DIALOG_ABORT, DIALOG_RETRY, DIALOG_IGNORE}};
    if (has(5)) return {2, {"重试", "取消", nullptr}, {DIALOG_RETRY, DIALOG_CANCEL, 0}};
    if (has(4)) return {2, {"是", "否", nullptr}, {DIALOG_YES, DIALOG_NO, 0}};
    if (has(1)) return {2, {"确定", "取消", nullptr}, {DIALOG_OK, DIALOG_CANCEL, 0}};
    return {1, {"确定", nullptr, nullptr}, {DIALOG_OK, 0, 0}};
}

DialogIcon dialogIcon(int style) {
    if (style & 0x40) return {0x40, 2};
    if (style & 0x10) return {0x30, 3};
    if (style & 0x20) return {0x30, 1};
    return {0x40, 0};
}

std::array<int, 3> dialogButtonXs(int count, int bw) {
    const int w = kDialogButtonWidth;
    switch (count) {
        // Right-aligned, 10 from the bar's end and 2 apart: a bar 398 wide gives 144, 226 and 308.
        case 3: return {bw - 3 * w - 14, bw - 2 * w - 12, bw - w - 10};
        case 2: return {bw - 2 * w - 12, bw - w - 10, 0};
        default: return {bw - w - 10, 0, 0};
    }
}

int dialogWidth(int checkCaptionWidth, int messageWidth) {
    const int checkWidth = checkCaptionWidth + 20;
    int w = checkWidth + 20 + 280;
    if (messageWidth + 88 > w) w = messageWidth + 88;
    return w > 600 ? 600 : w;
}

int dialogHeight(double wrappedHeight) {
    const int h = static_cast<int>(wrappedHeight + 90);
    return h < 150 ? 150 : h;
}

POINT dialogPosition(const RECT& area, int w, int h) {
    const double x = area.left + (static_cast<double>(area.right - area.left) - w) / 2.0;
    const double y = area.top + (static_cast<double>(area.bottom - area.top) - h) / 2.0;
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

Text countdownCaption(const Text& title, int secondsLeft) {
    return title + "【倒计时：" + std::to_string(secondsLeft) + "】";
}
