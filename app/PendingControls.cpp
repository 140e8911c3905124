/*
 * Each control's create returns the existing item index when the control is already built, and
 * otherwise stores the control's own state and passes a ControlCreate from baseCreate to
 * Control::create. Painting asks recreateFaceDC for a DC, draws into it with a Graphics object,
 * and ends in finishPaint. The button and the check box repaint from their message handlers
 * through runMessageChain. The progress bar repaints on each new position and then calls its
 * position-changed routine.
 */
#include "app/PendingControls.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/ImageDrawing.h"
#include "ui/core/WindowRecord.h"

namespace pending {
namespace {

constexpr int kTextHintAntiAliasGridFit = 3;

// The font face, size, style and colour all come from the control's own font spec; the caption is
// centred vertically in the box.
void drawCaption(kx::Graphics& graphics, const Control& control, const Text& text, const kx::RectF& box, int align) {
    const FontSpec font = control.fontSpec();
    kx::StringFormat format;
    format.create(0);
    format.setAlign(align);
    format.setLineAlign(1);
    kx::Font drawFont;
    drawFont.createFromName(font.face, static_cast<float>(font.size), font.style, 0);
    kx::SolidBrush brush;
    brush.create(kx::colorToArgb(font.color, 254));
    graphics.drawString(text, drawFont, brush, box, format);
}

// Every paint but the normal one (the form's own composition) reaches the screen.
void finishPaint(Control& control, kx::Graphics& graphics, int state) {
    graphics.deleteGraphics();
    if (state != PAINT_NORMAL) control.composeToWindow();
}

// Every kind gets a tab stop except the progress bar.
ControlCreate baseCreate(HWND parent, int container, int x, int y, int width, int height, int kind) {
    ControlCreate c;
    c.parent = parent;
    c.container = container;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.tabStop = kind == KIND_PROGRESS_BAR ? 0 : 1;
    c.kind = kind;
    return c;
}

}  // namespace

// A repeated call returns the existing index and leaves the faces unchanged. Without a disabled
// picture, the normal one is used for the disabled state; the tooltip text is ignored.
int Button::createImageButton(HWND parent, int x, int y, int width, int height, const ByteBlock& normalImage,
                              const ByteBlock& hoverImage, const ByteBlock& pressedImage,
                              std::optional<ByteBlock> disabledImage, const Text&) {
    if (itemIndex() > 0) return itemIndex();
    imageFaces_ = true;
    faces_[0] = normalImage;
    faces_[1] = hoverImage;
    faces_[2] = pressedImage;
    faces_[3] = disabledImage.value_or(normalImage);
    return create(baseCreate(parent, 0, x, y, width, height, KIND_IMAGE_BUTTON));
}

int Button::createTextButton(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                             const ByteBlock& iconImage, COLORREF faceColor, int, int highlightOnHover,
                             const Text&, int alwaysFramed) {
    if (itemIndex() > 0) return itemIndex();
    icon_ = iconImage;
    faceColor_ = faceColor;
    highlightOnHover_ = highlightOnHover;
    alwaysFramed_ = alwaysFramed;
    ControlCreate c = baseCreate(parent, container, x, y, width, height, KIND_TEXT_BUTTON);
    c.text = text;
    return create(c);
}

// Hover, leave and press each repaint their face. On button release, the hover face is kept only
// while the pointer is still over the button.
LRESULT Button::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT&) {
        switch (message) {
            case WM_MOUSEHOVER: paint(PAINT_HOVER); break;
            case WM_MOUSELEAVE: paint(PAINT_AFTER_LEAVE); break;
            case WM_LBUTTONDOWN: paint(PAINT_PRESSED); break;
            case WM_LBUTTONUP: paint(isHovered() ? PAINT_HOVER : PAINT_AFTER_LEAVE); break;
            default: break;
        }
        return false;
    });
}

// States map to hover 1 and pressed 3; a repaint keeps the last face, and every other state gives
// 0. shown_ changes only after a DC is obtained. Pressed face 3 reads faces_[2], and a disabled
// button always reads faces_[3].
void Button::paint(int state) {
    int face = 0;
    if (state == PAINT_HOVER) face = 1;
    else if (state == PAINT_PRESSED) face = 3;
    else if (state == PAINT_REPAINT) face = shown_;
    HDC dc = recreateFaceDC(state);
    if (!dc) return;
    shown_ = face;
    const int w = width(), h = height();
    kx::Graphics graphics;
    graphics.createFromHdc(dc);
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    ImageDrawing d;
    if (imageFaces_) {
        d.picture = &faces_[disabled() ? 3 : face == 3 ? 2 : face];
        d.placement = PLACE_STRETCHED;
        drawImageInRect(graphics, 0, 0, w, h, d);
    } else {
        if (alwaysFramed_ || (highlightOnHover_ && face != 0)) {
            kx::SolidBrush back;
            // Background alpha is 60 at rest, 130 on hover and 200 when pressed.
            back.create(kx::colorToArgb(faceColor_, face == 0 ? 60 : face == 3 ? 200 : 130));
            graphics.fillRectangleI(back, 0, 0, w, h);
            kx::Pen frame;
            frame.create(kx::colorToArgb(faceColor_, 255), 1);
            graphics.drawRectangleI(frame, 0, 0, w - 1, h - 1);
        }
        int iconWidth = 0, iconHeight = 0;
        kx::MemorySurface icon = decodeImageToDC(icon_, iconWidth, iconHeight);
        // The icon is square and at most h - 4 tall. For example, with h = 30 and a 32-pixel icon
        // the side is 26, placed at x 4 and y 2, and the caption starts at 32.
        const int iconSide = iconHeight < h - 4 ? iconHeight : h - 4;
        if (icon.dc() && iconSide > 0) {
            d.picture = &icon_;
            d.placement = PLACE_STRETCHED;
            drawImageInRect(graphics, 4, (h - iconSide) / 2, iconSide, iconSide, d);
        }
        const float left = static_cast<float>(iconSide > 0 ? iconSide + 6 : 2);
        drawCaption(graphics, *this, textCopy(), kx::RectF(left, 0, static_cast<float>(w) - left, static_cast<float>(h)),
                    0);
    }
    finishPaint(*this, graphics, state);
}

// A repeated call returns the existing index without touching the stored state.
int CheckBox::create(HWND parent, int x, int y, int width, int height, const Text& text, int checked, int) {
    if (itemIndex() > 0) return itemIndex();
    checked_ = checked;
    ControlCreate c = baseCreate(parent, 0, x, y, width, height, KIND_CHECK_BOX);
    c.text = text;
    return Control::create(c);
}

// Repaints on every call that gives a value, even when the value is unchanged.
int CheckBox::checked(std::optional<int> value) {
    if (value) {
        checked_ = *value;
        repaint();
    }
    return checked_;
}

LRESULT CheckBox::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT&) {
        // A click sets any nonzero state to 0 and a state of 0 to 1.
        if (message == MSG_ITEM_CLICKED) checked(checked_ ? 0 : 1);
        return false;
    });
}

void CheckBox::paint(int state) {
    HDC dc = recreateFaceDC(state);
    if (!dc) return;
    const int h = height();
    kx::Graphics graphics;
    graphics.createFromHdc(dc);
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    // A 13-pixel box centred vertically; for h = 24, top is 5. The tick fills an 8-pixel square
    // inset by 3, and the caption starts at x 18.
    const int side = 13, top = (h - side) / 2;
    kx::SolidBrush box;
    box.create(kx::colorToArgb(0xFFFFFF, 255));
    graphics.fillRectangleI(box, 1, top, side, side);
    kx::Pen frame;
    frame.create(kx::colorToArgb(0x7A5A3C, 255), 1);
    graphics.drawRectangleI(frame, 1, top, side, side);
    if (checked_) {
        kx::SolidBrush tick;
        tick.create(kx::colorToArgb(0xC07020, 255));
        graphics.fillRectangleI(tick, 4, top + 3, side - 5, side - 5);
    }
    drawCaption(graphics, *this, textCopy(),
                kx::RectF(side + 5, 0, static_cast<float>(width() - side - 5), static_cast<float>(h)), 0);
    finishPaint(*this, graphics, state);
}

// Without a width or height the bar is 150 by 16.
int ProgressBar::create(HWND parent, int container, int x, int y, std::optional<int> width,
                        std::optional<int> height, int minimum, int maximum, int position, int backColour,
                        int backAlpha, int barColour, int barAlpha) {
    if (itemIndex() > 0) return itemIndex();
    minimum_ = minimum;
    maximum_ = maximum;
    position_ = position;
    back_ = backColour;
    backAlpha_ = backAlpha;
    bar_ = barColour;
    barAlpha_ = barAlpha;
    return Control::create(baseCreate(parent, container, x, y, width.value_or(150), height.value_or(16),
                                      KIND_PROGRESS_BAR));
}

int ProgressBar::position(std::optional<int> value) {
    // An unchanged value neither repaints nor calls the routine, so each distinct position runs
    // the stage routine once.
    if (!value || *value == position_) return position_;
    position_ = *value;
    repaint();
    if (changed_) callRoutine(changed_, {static_cast<std::uintptr_t>(itemIndex()), static_cast<std::uintptr_t>(position_)});
    return position_;
}

void ProgressBar::paint(int state) {
    HDC dc = recreateFaceDC(state);
    if (!dc) return;
    const int w = width(), h = height();
    kx::Graphics graphics;
    graphics.createFromHdc(dc);
    kx::SolidBrush back;
    back.create(kx::colorToArgb(static_cast<std::uint32_t>(back_), backAlpha_));
    graphics.fillRectangleI(back, 0, 0, w, h);
    const int span = maximum_ - minimum_;
    // The product is taken in 64 bits before dividing. For minimum 0, maximum 100, position 30 and
    // width 540, filled is 162; a span of zero or less fills nothing, and the result is clamped to
    // 0..w.
    int filled = span > 0 ? static_cast<int>(static_cast<long long>(position_ - minimum_) * w / span) : 0;
    if (filled < 0) filled = 0;
    if (filled > w) filled = w;
    if (filled > 0) {
        kx::SolidBrush bar;
        bar.create(kx::colorToArgb(static_cast<std::uint32_t>(bar_), barAlpha_));
        graphics.fillRectangleI(bar, 0, 0, filled, h);
    }
    finishPaint(*this, graphics, state);
}

int MessageDialog::show(HWND parent, const Text& text, int style, const Text& title) {
    // Always has an OK button; the style bits are added to it, and the message box's result is
    // returned.
    return MessageBoxA(parent, text.c_str(), title.c_str(), MB_OK | static_cast<UINT>(style));
}

}  // namespace pending
