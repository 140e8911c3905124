#pragma once
// The row of caption buttons at a form's top right corner: a windowless item of its form.
// Least body: it keeps its buttons' frames and tooltips and raises its click routine.
#include <windows.h>

#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "graphics/ImageStrip.h"
#include "ui/controls/Control.h"
#include "ui/core/RoutineCall.h"

class CaptionButtonBar : public Control {
public:
    struct Button {
        int normal = 0, hover = 0, pressed = 0, disabled = 0;
        Text text, tooltip;
        int width = 0, height = 0;
    };

    // Makes the bar an item of the parent window at the given rectangle, a size left out
    // being the strip's, and keeps its own copy of the strip, so the caller may release
    // its one; 0 when the parent is not a skinned window.
    int create(HWND parent, int x, int y, std::optional<int> width, std::optional<int> height,
               const kx::ImageStrip& strip);
    // A size left out (0) is the size of the button's normal frame.
    int insertItem(int normal, int hover, int pressed, int disabled, const Text& text,
                   const Text& tooltip, int width = 0, int height = 0);
    void setItem(int position, int normal, int hover, int pressed, int disabled,
                 const Text& text, const Text& tooltip);
    void setItemClickRoutine(RoutineAddress routine) { clickRoutine_ = routine; }
    RoutineAddress itemClickRoutine() const { return clickRoutine_; }
    Text itemTooltip(int position) const;
    int width() const { return barWidth_; }
    void move(std::optional<int> x, std::optional<int> y);
    void releaseMembers();
    const kx::ImageStrip& strip() const { return strip_; }
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    const Button& button(int position) const { return buttons_[static_cast<size_t>(position - 1)]; }
    // The button position under a point of the window, 0 = none.
    int buttonAt(int x, int y) const;

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Button> buttons_;
    RoutineAddress clickRoutine_ = 0;
    int x_ = 0, y_ = 0, barWidth_ = 0, barHeight_ = 0;
    kx::ImageStrip strip_;
    int pressedButton_ = 0;
};
