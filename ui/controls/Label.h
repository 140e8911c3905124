#pragma once
// The windowless static text: the control's text in its font, aligned in its rectangle, on
// one line or wrapped, over an optional background colour and face skin. No focus, no
// events of its own.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "ui/controls/Control.h"

struct LabelCreate {
    HWND parent = nullptr;
    int container = 0;
    int x = 0, y = 0;
    int width = 100, height = 30;
    Text text;
    int horizontalAlignment = 0;  // 0 left, 1 centre, 2 right
    int multiLine = 0;
    int trimWithEllipsis = 0;     // an ellipsis also where wrapped text is cut
    int backColour = -1;          // -1: no background
    int backAlpha = 0;
    const kx::NinePatchSkin* skin = nullptr;
};

// The text and the string format a label draws with.
struct LabelTextLayout {
    Text text;
    int formatFlags = 0;
    // GDI+ StringTrimming; 3 the ellipsis character. Unset keeps the new format's own
    // trimming (GDI+ trims at a character).
    std::optional<int> trimming;
};
// One line: no wrap, line limit and trailing spaces measured, an ellipsis, and every "\r\n"
// pair removed (a lone CR or LF stays). Wrapped: no flags, the ellipsis only when asked,
// else the format's default trimming.
LabelTextLayout labelTextLayout(const Text& text, int multiLine, int trimWithEllipsis);

class Label : public Control {
public:
    Label();
    Label(const Label&) = default;
    Label& operator=(const Label&) = default;

    // The new item index; the existing one when already created; 0 for a parent that is
    // not a skinned window.
    int create(const LabelCreate& c);
    // A value 0..2 is stored and repaints; any other value, or none, changes nothing.
    int horizontalAlignment(std::optional<int> value = {});
    int verticalAlignment(std::optional<int> value = {});
    int multiLine() const { return multiLine_; }
    int trimWithEllipsis() const { return trimWithEllipsis_; }

    // Draws in the normal and refresh states only.
    void paint(int state) override;
    void onDestroy() override;

private:
    int horizontalAlignment_ = 0;
    int verticalAlignment_ = 0;
    int multiLine_ = 0;
    int trimWithEllipsis_ = 0;
};
