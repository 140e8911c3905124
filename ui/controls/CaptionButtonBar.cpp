/*
 * Keeps a bar of picture items cut from its own copy of an image strip and numbered from 1. Each
 * change to items_ calls layoutItems, which rebuilds the parallel itemRects_ that hitTest and
 * drawItem read, then repaints. drawItem renders one item into a memory surface and either hands
 * it to a fade transition or copies it into the face DC. Mouse messages update hotItem_,
 * previousHotItem_ and pressedItem_ and redraw only the items that change. A release over the item
 * first pressed calls the click routine with the bar's index and the item number.
 */
#include "ui/controls/CaptionButtonBar.h"

#include "graphics/Graphics.h"
#include "graphics/NinePatchSkin.h"
#include "ui/controls/FacePainter.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {
constexpr int kTextHintAntiAliasGridFit = 3;
}

int CaptionButtonBar::create(HWND parent, int container, int x, int y, std::optional<int> width,
                             std::optional<int> height, const kx::ImageStrip& strip, int itemSpacing, int valueMode,
                             int vertical) {
    // A second create returns the existing index and leaves the strip and settings as they are.
    if (itemIndex() > 0) return itemIndex();
    ControlCreate c = controlCreateAt(parent, container, x, y, width.value_or(strip.width()),
                                      height.value_or(strip.height()), KIND_CAPTION_BAR);
    // A press on a caption button arms it and never starts a window drag.
    c.tabStop = 1;
    const int index = Control::create(c);
    if (!index) return 0;
    // Only runs once the control exists, so the font is set on a created bar.
    setFont(Text("宋体"), 0, 12, {}, {}, 0xFFFFFF, {});
    strip_ = strip.copy();
    itemSpacing_ = itemSpacing;
    valueMode_ = valueMode;
    vertical_ = vertical;
    // Seeds the recorded owner size, so a leave that comes before any WM_MOUSEHOVER compares
    // against the size at creation.
    const SIZE owner = ownerSize();
    hoverOwnerWidth_ = owner.cx;
    hoverOwnerHeight_ = owner.cy;
    // One tool for the whole bar, keyed on the bar's index, with an empty rectangle; onMouseMove
    // gives it the hot item's text and rectangle.
    toolTip_.create(parent);
    toolTip_.addTool(RECT{0, 0, 0, 0}, Text(), index);
    return index;
}

SIZE CaptionButtonBar::ownerSize() const {
    RECT r{};
    if (HWND owner = GetParent(handle())) GetWindowRect(owner, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int CaptionButtonBar::insertItem(int normalFrame, std::optional<int> hoverFrame, std::optional<int> pressedFrame,
                                 std::optional<int> disabledFrame, const Text& text, const Text& toolTipText,
                                 std::optional<int> position, std::optional<int> width, std::optional<int> height,
                                 int value, int data) {
    const int at = position.value_or(-1);
    // Example: a position of 0 or -2 returns 0, while -1 or any value past the end appends.
    if (at <= 0 && at != -1) return 0;
    CaptionBarItem item;
    // Outside value mode the given value is dropped, so itemValue and the pressed override in
    // drawItem see 0.
    item.value = valueMode_ ? value : 0;
    item.width = width.value_or(strip_.frameWidth(normalFrame));
    item.height = height.value_or(strip_.frameHeight(normalFrame));
    item.text = text;
    item.toolTipText = toolTipText;
    item.normalFrame = normalFrame;
    item.hoverFrame = hoverFrame.value_or(normalFrame);
    item.pressedFrame = pressedFrame.value_or(normalFrame);
    item.disabledFrame = disabledFrame.value_or(normalFrame);
    item.data = data;
    // Example with 3 items: position 2 goes to vector slot 1 and returns 2, which shifts the old
    // items 2 and 3 to 3 and 4; position 7 appends and returns 4.
    int number = itemCount() + 1;
    if (at == -1 || at > itemCount()) {
        items_.push_back(item);
    } else {
        items_.insert(items_.begin() + (at - 1), item);
        number = at;
    }
    layoutItems();
    repaint();
    return number;
}

int CaptionButtonBar::setItemDisabled(int item, std::optional<int> disabled) {
    if (!valid(item)) return 0;
    // Leaving out the flag disables the item; pass 0 to enable it again.
    at(item).disabled = disabled.value_or(1);
    repaint();
    return 1;
}

int CaptionButtonBar::setItem(int item, std::optional<int> normalFrame, std::optional<int> hoverFrame,
                              std::optional<int> pressedFrame, std::optional<int> disabledFrame,
                              std::optional<Text> text, std::optional<Text> toolTipText) {
    if (!valid(item)) return 0;
    CaptionBarItem& i = at(item);
    if (normalFrame) i.normalFrame = *normalFrame;
    if (hoverFrame) i.hoverFrame = *hoverFrame;
    if (pressedFrame) i.pressedFrame = *pressedFrame;
    if (disabledFrame) i.disabledFrame = *disabledFrame;
    if (text) i.text = *text;
    if (toolTipText) i.toolTipText = *toolTipText;
    layoutItems();
    repaint();
    return 1;
}

int CaptionButtonBar::removeItem(int item) {
    if (!valid(item)) return 0;
    items_.erase(items_.begin() + (item - 1));
    layoutItems();
    repaint();
    return 1;
}

void CaptionButtonBar::layoutItems() {
    // Items are centred across the bar and packed along it from 0, with itemSpacing_ between them.
    // Example: a horizontal bar 30 high with two 20×20 items and spacing 4 gives tops of 5 and
    // lefts of 0 and 24.
    const int barW = Control::width(), barH = Control::height();
    itemRects_.clear();
    for (const CaptionBarItem& i : items_) {
        RECT r;
        if (!vertical_) {
            r.top = (barH - i.height) / 2;
            r.bottom = r.top + i.height;
            r.left = itemRects_.empty() ? 0 : itemRects_.back().right + itemSpacing_;
            r.right = r.left + i.width;
        } else {
            r.left = (barW - i.width) / 2;
            r.right = r.left + i.width;
            r.top = itemRects_.empty() ? 0 : itemRects_.back().bottom + itemSpacing_;
            r.bottom = r.top + i.height;
        }
        itemRects_.push_back(r);
    }
}

int CaptionButtonBar::hitTest(int x, int y) const {
    // The point comes in window coordinates and itemRects_ are in bar coordinates.
    x -= absoluteX();
    y -= absoluteY();
    // Bounded by both vectors, so a stale rectangle list never indexes past items_.
    for (size_t n = 0; n < itemRects_.size() && n < items_.size(); ++n) {
        const RECT& r = itemRects_[n];
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom && !items_[n].disabled)
            return static_cast<int>(n) + 1;
    }
    return 0;
}

void CaptionButtonBar::drawItem(int item, int compose, int fade, int hover, int pressed) {
    // Also returns quietly when the item has no laid-out rectangle yet.
    if (!valid(item) || static_cast<int>(itemRects_.size()) < item) return;
    const CaptionBarItem& i = this->item(item);
    const RECT& place = itemRect(item);
    kx::MemorySurface face = createBlankOrImageDC(i.width, i.height, ByteBlock(), 0);
    // In value mode the stored value replaces the caller's pressed flag, so a set item keeps its
    // pressed frame through hover and leave.
    if (valueMode_) pressed = i.value;
    {
        // The item's skin is rebuilt from the strip's frames on every draw.
        kx::NinePatchSkin skin;
        skin.load(strip_.frameBytes(i.normalFrame), strip_.frameBytes(i.hoverFrame),
                  strip_.frameBytes(i.pressedFrame), strip_.frameBytes(i.disabledFrame));
        kx::Graphics graphics;
        graphics.createFromHdc(face.dc());
        graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
        SkinnedFace f;
        f.width = i.width;
        f.height = i.height;
        f.caption = i.text;
        f.faceStyle = FACE_PICTURE;
        f.skinLoaded = skin.isLoaded();
        f.skin = &skin;
        f.captionOnPicture = 1;
        f.setFont(fontSpec());
        f.hover = hover;
        f.pressed = pressed;
        f.disabled = i.disabled;
        paintSkinnedFace(graphics, f);
    }
    // A pending update region means a full repaint is coming: no fade would be seen.
    if (fade && !windowNeedsPaint()) {
        TransitionOptions options;
        options.kind = item;
        options.offsetX = place.left;
        options.offsetY = place.top;
        options.width = i.width;
        options.height = i.height;
        startTransition(std::move(face), options);
        return;
    }
    // Without a fade the face is copied straight into the face DC. It reaches the window only when
    // compose is 1, or when a fade was asked for but skipped.
    if (HDC target = faceDC()) BitBlt(target, place.left, place.top, i.width, i.height, face.dc(), 0, 0, SRCCOPY);
    face.reset();
    if (fade || compose == 1) composeToWindow();
}

void CaptionButtonBar::paint(int state) {
    // Items are drawn with compose 0, so a non-normal paint composes once at the end instead of
    // once per item.
    if (!recreateFaceDC(state)) return;
    for (int n = 1; n <= itemCount(); ++n) drawItem(n);
    if (state != PAINT_NORMAL) composeToWindow();
}

int CaptionButtonBar::setItemValue(int item, int value) {
    if (!valueMode_ || !valid(item)) return 0;
    const int old = at(item).value;
    at(item).value = value;
    // Redraws only on a real change, at once and with no fade.
    if (old != value) drawItem(item, 1, 0, 0, value);
    return 1;
}

int CaptionButtonBar::itemValue(int item) const { return valueMode_ && valid(item) ? this->item(item).value : 0; }

int CaptionButtonBar::clearItemValues(std::optional<int> item) {
    // With an item given only that item is cleared. An invalid item fails before anything is
    // touched.
    if (!valueMode_ || (item && !valid(*item))) return 0;
    for (int n = 1; n <= itemCount(); ++n) {
        if (item && *item != n) continue;
        const int old = at(n).value;
        at(n).value = 0;
        if (old != 0) drawItem(n, 1, 0, 0, 0);
    }
    return 1;
}

Text CaptionButtonBar::itemTooltip(int item) const { return valid(item) ? this->item(item).toolTipText : Text(); }

int CaptionButtonBar::setItemData(int item, int data) {
    if (!valid(item)) return 0;
    at(item).data = data;
    return 1;
}

int CaptionButtonBar::itemData(int item) const { return valid(item) ? this->item(item).data : 0; }

void CaptionButtonBar::releaseMembers() {
    items_.clear();
    itemRects_.clear();
    strip_.clear();
}

// A press outlives the pointer's trip off its item only while the button is held; the
// button may have gone up outside the bar, where the bar hears no release.
bool CaptionButtonBar::pressHeld() {
    // GetKeyState gives a negative value while the left button is down, so a non-negative value
    // means it is up and the stale press is dropped.
    if (pressedItem_ && GetKeyState(VK_LBUTTON) >= 0) pressedItem_ = 0;
    return pressedItem_ != 0;
}

void CaptionButtonBar::onMouseMove(int x, int y) {
    hotItem_ = hitTest(x, y);
    // Moves within the same item do nothing, and the tooltip is not touched either.
    if (hotItem_ == previousHotItem_) return;
    // The item just left fades back to its normal face.
    if (valid(previousHotItem_)) drawItem(previousHotItem_, 1, 1, 0, 0);
    if (valid(hotItem_)) {
        if (hotItem_ == pressedItem_ && pressHeld()) {
            // Back over the held item: its pressed face again, at once.
            stopTransitions(hotItem_);
            drawItem(hotItem_, 1, 0, 0, 1);
        } else {
            // Any other item fades in its hover face.
            drawItem(hotItem_, 1, 1, 1);
        }
        toolTip_.setToolText(itemIndex(), item(hotItem_).toolTipText);
        RECT r = itemRect(hotItem_);
        // The tooltip is placed in window coordinates, so the bar's offset is added back.
        OffsetRect(&r, absoluteX(), absoluteY());
        toolTip_.setToolRect(itemIndex(), r);
    }
    previousHotItem_ = hotItem_;
}

void CaptionButtonBar::onMouseLeave() {
    if (valid(previousHotItem_)) {
        // A window whose size changed under the pointer is being laid out anew: no fade.
        const SIZE owner = ownerSize();
        // The owner size was recorded at the last WM_MOUSEHOVER; a different size now means the
        // window was resized while the pointer was over the bar.
        const int fade = owner.cx == hoverOwnerWidth_ && owner.cy == hoverOwnerHeight_;
        drawItem(previousHotItem_, 1, fade, 0, 0);
    }
    previousHotItem_ = hotItem_ = 0;
    // Called for its side effect, which clears pressedItem_ if the button is already up.
    pressHeld();
}

void CaptionButtonBar::onButtonDown(int x, int y) {
    pressedItem_ = hitTest(x, y);
    if (!valid(pressedItem_)) return;
    // Any running fade on the item would otherwise draw over the pressed face.
    stopTransitions(pressedItem_);
    drawItem(pressedItem_, 1, 0, 0, 1);
}

// An item fires only when released over itself after being pressed on itself.
void CaptionButtonBar::onButtonUp(int x, int y) {
    const int armed = pressedItem_;
    const int hit = hitTest(x, y);
    if (valid(hit)) {
        stopTransitions(hit);
        // The item under the release shows its hover face at once, whether or not it was the one
        // pressed.
        drawItem(hit, 1, 0, 1, 0);
    }
    // Cleared before the routine runs, so the routine never sees a press in progress.
    pressedItem_ = 0;
    if (armed && armed == hit && itemClickRoutine_)
        callRoutine(itemClickRoutine_, {static_cast<std::uintptr_t>(itemIndex()), static_cast<std::uintptr_t>(hit)});
}

LRESULT CaptionButtonBar::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT&) {
        // Read as signed shorts, so points left of or above the window stay negative and miss
        // every item.
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        switch (message) {
            case WM_MOUSEMOVE: onMouseMove(x, y); break;
            case WM_MOUSEHOVER: {
                const SIZE owner = ownerSize();
                hoverOwnerWidth_ = owner.cx;
                hoverOwnerHeight_ = owner.cy;
                break;
            }
            case WM_MOUSELEAVE: onMouseLeave(); break;
            case WM_LBUTTONDOWN: onButtonDown(x, y); break;
            case WM_LBUTTONUP: onButtonUp(x, y); break;
            // Any move of the window cancels all running fades on the bar.
            case WM_MOVE: stopTransitions(); break;
            case WM_SHOWWINDOW:
                // When the bar is hidden the tool rectangle is emptied, so its tooltip cannot
                // appear.
                if (wParam != 1) toolTip_.setToolRect(itemIndex(), RECT{0, 0, 0, 0});
                break;
            default: break;
        }
        return false;
    });
}

void CaptionButtonBar::onDestroy() {
    // Fades are stopped before the items and strip they were drawn from are released; the base
    // class is torn down last.
    stopTransitions();
    releaseMembers();
    hotItem_ = previousHotItem_ = pressedItem_ = 0;
    itemClickRoutine_ = 0;
    itemSpacing_ = valueMode_ = vertical_ = 0;
    hoverOwnerWidth_ = hoverOwnerHeight_ = 0;
    Control::onDestroy();
}
