#pragma once
// What the message dialog decides before it makes a window: the buttons and results of a
// style, its icon and sound, its size from the measured texts, where it is centred, and
// its caption during a countdown. Pure, so that each is a table.
#include <windows.h>

#include <array>

#include "base/ByteBlock.h"

enum DialogResult : int {
    DIALOG_CLOSED = -1,
    DIALOG_OK = 0,
    DIALOG_CANCEL = 1,
    DIALOG_ABORT = 2,
    DIALOG_RETRY = 3,
    DIALOG_IGNORE = 4,
    DIALOG_YES = 5,
    DIALOG_NO = 6,
};

struct DialogButtonSet {
    int count = 1;
    std::array<const char*, 3> captions{};
    std::array<int, 3> results{};
};
// The first of the masks 3, 2, 5, 4, 1 whose bits are all in the style; none: one OK.
DialogButtonSet dialogButtonSet(int style);

struct DialogIcon {
    UINT sound = 0;
    int frame = 0;  // of the icon strip; 0 for no icon
};
// 0x40 information, else 0x10 (0x30 included) exclamation, else 0x20 question, else none.
DialogIcon dialogIcon(int style);

constexpr int kDialogButtonWidth = 80;
constexpr int kDialogBarHeight = 39;
// The x of each of count buttons in a bar bw wide, left to right.
std::array<int, 3> dialogButtonXs(int count, int barWidth);

// checkCaptionWidth and messageWidth: one-line widths of the check caption ("宋体" 12)
// and the message ("宋体" 14). At most 600 wide.
int dialogWidth(int checkCaptionWidth, int messageWidth);
// The message's wrapped height in a box dialogWidth - 88 wide; at least 150 high.
int dialogHeight(double wrappedHeight);
// Top-left corner of a w x h box centred in area, truncated toward zero.
POINT dialogPosition(const RECT& area, int w, int h);
// The caption while a countdown runs: the title and the seconds left.
Text countdownCaption(const Text& title, int secondsLeft);
