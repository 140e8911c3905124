#include "ui/controls/CaptionButtonBar.h"

int CaptionButtonBar::create(HWND parent, int x, int y, int width, int height, int frameWidth,
                             int frameHeight) {
    if (itemIndex() > 0) return itemIndex();
    WindowRecord* record = recordOfWindow(parent);
    if (!record) return 0;
    setHandle(parent);
    x_ = x;
    y_ = y;
    barWidth_ = width;
    barHeight_ = height;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;

    size_t slot = record->items.size();
    for (size_t i = 0; i < record->items.size(); ++i)
        if (record->items[i].free) {
            slot = i;
            break;
        }
    if (slot == record->items.size()) {
        record->items.emplace_back();
        for (auto* list : {&record->paintThunks, &record->eventRoutineThunks,
                           &record->handleMessageThunks, &record->onTimerThunks,
                           &record->onTransitionTickThunks, &record->spareHookThunks,
                           &record->filterMessageThunks})
            list->push_back(0);
    }
    const int index = static_cast<int>(slot) + 1;
    ItemRecord& item = record->items[slot];
    item = ItemRecord();
    item.kind = KIND_CAPTION_BAR;
    item.index = index;
    item.visible = 1;
    item.tabStop = 1;  // a press on a caption button arms it and never starts a window drag
    item.rect = {x, y, x + width, y + height};
    item.object = this;
    record->handleMessageThunks[slot] = handleMessageThunk();
    record->eventRoutineThunks[slot] = eventRoutineThunk();
    setItemIndex(index);
    return index;
}

int CaptionButtonBar::insertItem(int normal, int hover, int pressed, int disabled,
                                 const Text& text, const Text& tooltip, int width, int height) {
    Button b{normal, hover, pressed, disabled ? disabled : normal, text, tooltip,
             width ? width : frameWidth_, height ? height : frameHeight_};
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
    if (WindowRecord* record = recordOfWindow(handle()))
        if (itemIndex() > 0 && itemIndex() <= static_cast<int>(record->items.size()))
            record->items[static_cast<size_t>(itemIndex() - 1)].rect = {x_, y_, x_ + barWidth_,
                                                                        y_ + barHeight_};
}

void CaptionButtonBar::releaseMembers() {
    buttons_.clear();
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
LRESULT CaptionButtonBar::handleMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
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
        return 1;
    }
}
