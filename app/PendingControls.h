#pragma once
// The main window's buttons, check boxes, progress bar and error dialog, until the window
// library carries its own Button, CheckBox, ProgressBar and MessageDialog: each keeps the
// create and state operations the pages call, so the switch is this header alone. They
// draw plainly: picture faces by state, a caption beside a drawn box, a filled bar, and
// the system's own message box for the dialog.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "ui/controls/Control.h"

namespace pending {

class Button : public Control {
public:
    int createImageButton(HWND parent, int x, int y, int width, int height, const ByteBlock& normalImage,
                          const ByteBlock& hoverImage, const ByteBlock& pressedImage,
                          std::optional<ByteBlock> disabledImage = {}, const Text& toolTipText = {});
    int createTextButton(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                         const ByteBlock& iconImage, COLORREF faceColor, int iconAbove, int highlightOnHover,
                         const Text& toolTipText, int alwaysFramed);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(int state) override;
    // The face the last paint drew: 0 normal, 1 hover, 3 pressed.
    int shownState() const { return shown_; }

private:
    bool imageFaces_ = false;
    ByteBlock faces_[4];  // normal, hover, pressed, disabled
    ByteBlock icon_;
    COLORREF faceColor_ = 0;
    int alwaysFramed_ = 0;
    int highlightOnHover_ = 0;
    int shown_ = 0;
};

class CheckBox : public Control {
public:
    int create(HWND parent, int x, int y, int width, int height, const Text& text, int checked = 0, int glyph = 1);
    // Given: stores the state and repaints; the state either way.
    int checked(std::optional<int> value = {});
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(int state) override;

private:
    int checked_ = 0;
};

class ProgressBar : public Control {
public:
    int create(HWND parent, int container, int x, int y, std::optional<int> width = {}, std::optional<int> height = {},
               int minimum = 0, int maximum = 100, int position = 0, int backColour = 0xFFFFFF,
               int backAlpha = 50, int barColour = 0xDDCA22, int barAlpha = 150);
    // Given and different: stores it, repaints, then calls the position-changed routine
    // with (item index, position). The position either way.
    int position(std::optional<int> value = {});
    void setPositionChangedRoutine(RoutineAddress routine) { changed_ = routine; }
    void paint(int state) override;

private:
    int minimum_ = 0, maximum_ = 100, position_ = 0;
    int back_ = 0xFFFFFF, backAlpha_ = 50, bar_ = 0xDDCA22, barAlpha_ = 150;
    RoutineAddress changed_ = 0;
};

class MessageDialog {
public:
    // Modal over the parent until closed; style carries the message box's icon bits.
    int show(HWND parent, const Text& text, int style, const Text& title);
};

}  // namespace pending

using Button = pending::Button;
using CheckBox = pending::CheckBox;
using ProgressBar = pending::ProgressBar;
using MessageDialog = pending::MessageDialog;
