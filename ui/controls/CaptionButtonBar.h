#pragma once
// A row (or a column) of small picture buttons cut from one strip: the form's caption
// buttons. The bar tracks the item under the pointer itself, fades each item's hover frame
// in and out on its own, and reports the item pressed and released on to its click routine.
#include <windows.h>

#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "graphics/ImageStrip.h"
#include "ui/controls/Control.h"
#include "ui/core/RoutineCall.h"

struct CaptionBarItem {
    int value = 0;     // toggle value, kept only in value mode
    int disabled = 0;  // drawn with the disabled frame, never hit
    int width = 0, height = 0;
    Text text;         // drawn over the frame
    Text toolTipText;  // the form keys its commands on it
    int normalFrame = 0, hoverFrame = 0, pressedFrame = 0, disabledFrame = 0;  // 1-based in the strip
    int data = 0;
};

class CaptionButtonBar : public Control {
public:
    // The bar's item index; 0 when the parent is not a skinned window. A size left out is
    // the strip's. The bar keeps its own copy of the strip.
    int create(HWND parent, int container, int x, int y, std::optional<int> width, std::optional<int> height,
               const kx::ImageStrip& strip, int itemSpacing = 0, int valueMode = 0, int vertical = 0);
    // The new item's number; 0 for a position of 0 or below other than -1 (append). Frames
    // left out are the normal one, a size left out the normal frame's.
    int insertItem(int normalFrame, std::optional<int> hoverFrame = {}, std::optional<int> pressedFrame = {},
                   std::optional<int> disabledFrame = {}, const Text& text = {}, const Text& toolTipText = {},
                   std::optional<int> position = {}, std::optional<int> width = {},
                   std::optional<int> height = {}, int value = 0, int data = 0);
    int setItemDisabled(int item, std::optional<int> disabled = {});
    // Each value given replaces the item's; width and height stay.
    int setItem(int item, std::optional<int> normalFrame = {}, std::optional<int> hoverFrame = {},
                std::optional<int> pressedFrame = {}, std::optional<int> disabledFrame = {},
                std::optional<Text> text = {}, std::optional<Text> toolTipText = {});
    int removeItem(int item);
    void layoutItems();
    void drawItem(int item, int compose = 0, int fade = 0, int hover = 0, int pressed = 0);
    // The first enabled item whose rectangle holds the window point, edges included; 0 none.
    int hitTest(int x, int y) const;
    void setItemClickRoutine(RoutineAddress routine) { itemClickRoutine_ = routine; }
    RoutineAddress itemClickRoutine() const { return itemClickRoutine_; }
    int setItemValue(int item, int value);
    int itemValue(int item) const;
    int clearItemValues(std::optional<int> item = {});
    Text itemTooltip(int item) const;
    int setItemData(int item, int data);
    int itemData(int item) const;
    void releaseMembers();

    const kx::ImageStrip& strip() const { return strip_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    const CaptionBarItem& item(int n) const { return items_[static_cast<size_t>(n - 1)]; }
    // In the bar's own coordinates.
    const RECT& itemRect(int n) const { return itemRects_[static_cast<size_t>(n - 1)]; }
    int hotItem() const { return hotItem_; }
    int pressedItem() const { return pressedItem_; }

    void paint(int state) override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

private:
    bool valid(int item) const { return item >= 1 && item <= itemCount(); }
    CaptionBarItem& at(int n) { return items_[static_cast<size_t>(n - 1)]; }
    SIZE ownerSize() const;
    void onMouseMove(int x, int y);
    void onMouseLeave();
    bool pressHeld();
    void onButtonDown(int x, int y);
    void onButtonUp(int x, int y);

    kx::ImageStrip strip_;
    std::vector<CaptionBarItem> items_;
    std::vector<RECT> itemRects_;
    int hotItem_ = 0, previousHotItem_ = 0, pressedItem_ = 0;
    RoutineAddress itemClickRoutine_ = 0;
    int itemSpacing_ = 0;
    int valueMode_ = 0, vertical_ = 0;
    int hoverOwnerWidth_ = 0, hoverOwnerHeight_ = 0;
};
