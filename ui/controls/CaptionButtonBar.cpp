#include "ui/controls/CaptionButtonBar.h"

#include "ui/core/WindowRegistry.h"

int CaptionButtonBar::create(HWND parent, int x, int y, std::optional<int> width,
                             std::optional<int> height, const kx::ImageStrip& strip) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    setHandle(parent);
    strip_ = strip.copy();
    x_ = x;
    y_ = y;
    barWidth_ = width ? *width : strip_.width();
    barHeight_ = height ? *height : strip_.height();
    // A press on a caption button arms it and never starts a window drag.
    return registerItem(parent, KIND_CAPTION_BAR, {x, y, x + barWidth_, y + barHeight_}, 0, 1, 0, 0);
}

int CaptionButtonBar::insertItem(int normal, int hover, int pressed, int disabled,
                                 const Text& text, const Text& tooltip, int width, int height) {
    Button b{normal, hover, pressed, disabled ? disabled : normal, text, tooltip,
             width ? width : strip_.frameWidth(normal), height ? height : strip_.frameHeight(normal)};
    buttons_.push_back(b);
    return static_cast<int>(buttons_.size());
}

void CaptionButtonBar::setItem(int position, int normal, int hover, int pressed, int disabled,
                               const Text& text, const Text& tooltip) {
    if (position < 1 || position > buttonCount()) return;
    Button& b = buttons_[static_cast<size_t>(position - 1)];
    b.normal = normal;
    b.hover = hover;
    b.pressed = pressed;
    b.disabled = disabled ? disabled : normal;
    b.text = text;
    b.tooltip = tooltip;
}

Text CaptionButtonBar::itemTooltip(int position) const {
    if (position < 1 || position > buttonCount()) return Text();
    return buttons_[static_cast<size_t>(position - 1)].tooltip;
}

void CaptionButtonBar::move(std::optional<int> x, std::optional<int> y) {
    if (x) x_ = *x;
    if (y) y_ = *y;
    if (WindowRecord* record = windowRegistry.recordOf(handle()))
        if (ItemRecord* item = record->item(itemIndex())) item->rect = {x_, y_, x_ + barWidth_, y_ + barHeight_};
}

void CaptionButtonBar::releaseMembers() {
    buttons_.clear();
    strip_.clear();
    storeText(Text());
    unloadSkin();
}

int CaptionButtonBar::buttonAt(int x, int y) const {
    if (y < y_ || y > y_ + barHeight_) return 0;
    int left = x_;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (x >= left && x < left + buttons_[i].width) return static_cast<int>(i) + 1;
        left += buttons_[i].width;
    }
    return 0;
}

// A button fires only when released over itself after being pressed on itself.
LRESULT CaptionButtonBar::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_DESTROY:
        // The bar goes with its window; the form builds a new one for its next window.
        releaseMembers();
        clickRoutine_ = 0;
        pressedButton_ = 0;
        reset();
        return 1;
    case WM_LBUTTONDOWN:
        pressedButton_ = buttonAt(x, y);
        return 1;
    case WM_LBUTTONUP: {
        const int pressed = pressedButton_;
        pressedButton_ = 0;
        if (pressed && pressed == buttonAt(x, y) && clickRoutine_)
            callRoutine(clickRoutine_, {static_cast<std::uintptr_t>(itemIndex()),
                                        static_cast<std::uintptr_t>(pressed)});
        return 1;
    }
    default:
        return handleCommonMessage(window, message, wParam, lParam);
    }
}
