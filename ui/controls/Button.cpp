/*
 * Creates the plain, text and image kinds of button, paints them and reacts to mouse and keyboard.
 * Each create method records its kind and colours, fills in defaults and goes through
 * createButton. That method makes the control and, when tooltip text is given and the control
 * exists, its tooltip. All drawing runs through drawFace, which fills a SkinnedFace from the
 * button's fields and hands it to paintSkinnedFace. paint draws a state straight into the
 * control's face DC, while fade renders a face into its own surface and starts a transition to it.
 * handleMessage maps hover, leave, press, click and space to these.
 */
#include "ui/controls/Button.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/controls/FacePainter.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {
constexpr int kTextHintAntiAliasGridFit = 3;
// Corner size of a plain button's fade; other kinds keep the options' default.
constexpr int kPlainFadeCorner = 5;
}  // namespace

// Shared tail of the create methods; an index of 0 means no control was made, and then no tooltip
// is created.
int Button::createButton(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                         const kx::NinePatchSkin* skin, int kind, const Text& toolTipText) {
    ControlCreate c = controlCreateAt(parent, container, x, y, width, height, kind);
    c.text = text;
    c.tabStop = 1;
    c.skin = skin;
    const int index = Control::create(c);
    toolTipText_ = toolTipText;
    // Only a created button gets its tooltip, so that every tool has the button's index.
    if (index && !toolTipText.empty()) {
        toolTip_.create(parent);
        // The tool starts with an empty rectangle; each hover gives it the button's current place
        // through setToolRect.
        toolTip_.addTool(RECT{0, 0, 0, 0}, toolTipText, index);
    }
    return index;
}

int Button::createPlainButton(HWND parent, int container, int x, int y, std::optional<int> width,
                              std::optional<int> height, const Text& text, std::optional<int> faceColor,
                              const kx::NinePatchSkin* skin, const Text& toolTipText,
                              std::optional<int> accentColor) {
    // A button already created returns its index again and changes nothing; a parent unknown to
    // windowRegistry yields 0.
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    buttonType_ = BUTTON_PLAIN;
    alwaysFramed_ = 1;
    faceColor_ = faceColor.value_or(0xFFFFFF);
    // Without an accent, face and accent share one colour, white by default.
    accentColor_ = accentColor.value_or(faceColor_);
    // Width and height default to 60 by 25.
    return createButton(parent, container, x, y, width.value_or(60), height.value_or(25), text, skin,
                        KIND_PLAIN_BUTTON, toolTipText);
}

int Button::createTextButton(HWND parent, int container, int x, int y, std::optional<int> width,
                             std::optional<int> height, const Text& text, const ByteBlock& iconImage,
                             std::optional<int> faceColor, std::optional<int> iconAbove,
                             std::optional<int> highlightOnHover, const kx::NinePatchSkin* skin,
                             const Text& toolTipText, int alwaysFramed) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    buttonType_ = BUTTON_TEXT;
    iconImage_ = iconImage;
    faceColor_ = faceColor.value_or(0xFFFFFF);
    accentColor_ = faceColor_;
    iconAbove_ = iconAbove.value_or(0);
    alwaysFramed_ = alwaysFramed;
    // An always-framed text button always highlights on hover; otherwise highlighting defaults to
    // on.
    highlightOnHover_ = alwaysFramed ? 1 : highlightOnHover.value_or(1);
    return createButton(parent, container, x, y, width.value_or(60), height.value_or(25), text, skin,
                        KIND_TEXT_BUTTON, toolTipText);
}

int Button::createImageButton(HWND parent, int container, int x, int y, std::optional<int> width,
                              std::optional<int> height, const ByteBlock& normalImage,
                              std::optional<ByteBlock> hoverImage, std::optional<ByteBlock> pressedImage,
                              std::optional<ByteBlock> disabledImage, const Text& toolTipText) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    buttonType_ = BUTTON_IMAGE;
    pictures_ = StatePictures(normalImage, hoverImage, pressedImage, disabledImage);
    int w = width.value_or(0), h = height.value_or(0);
    // A missing side is taken from the normal picture: a 32 by 24 picture with width given as 50
    // makes a 50 by 24 button.
    if (!width || !height) {
        kx::Image picture;
        picture.loadFromBytes(normalImage);
        if (!width) w = static_cast<int>(picture.getWidth());
        if (!height) h = static_cast<int>(picture.getHeight());
    }
    // An image button gets an empty skin and no text, whatever skin the caller holds.
    const kx::NinePatchSkin none;
    return createButton(parent, container, x, y, w, h, Text(), &none, KIND_IMAGE_BUTTON, toolTipText);
}

// Builds the face from controlFace's skin plus the button's fields and draws it onto dc. Hover,
// pressed, frame and accent come from the caller, so a face other than the current state's can be
// drawn.
void Button::drawFace(HDC dc, int hover, int pressed, int alwaysFramed, std::optional<int> accentColor) const {
    kx::Graphics graphics;
    graphics.createFromHdc(dc);
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    kx::NinePatchSkin skinCopy;
    SkinnedFace f = controlFace(*this, skinCopy);
    f.icon = iconImage_;
    f.disabledIcon = iconImage_;
    f.faceColor = faceColor_;
    f.textAlignment = 0;
    f.highlightOnHover = highlightOnHover_;
    f.faceStyle = buttonType_;
    f.setPictures(pictures_);
    f.hover = hover;
    f.pressed = pressed;
    f.iconAbove = iconAbove_;
    f.alwaysFramed = alwaysFramed;
    f.accentColor = accentColor;
    paintSkinnedFace(graphics, f);
}

kx::MemorySurface Button::renderStateFace(int hover) const {
    // The target of a fade: a blank surface of the face's size, never pressed, with the button's
    // own frame and accent.
    kx::MemorySurface face = createBlankOrImageDC(faceWidth(), faceHeight(), ByteBlock(), 0);
    drawFace(face.dc(), hover ? 1 : 0, 0, alwaysFramed_, accentColor_);
    return face;
}

void Button::paint(int state) {
    HDC face = recreateFaceDC(state);
    // With no face DC to draw on, nothing is painted.
    if (!face) return;
    // Hover drops the permanent frame, and pressed drops the accent as well.
    if (state == PAINT_HOVER)
        drawFace(face, 1, 0, 0, accentColor_);
    else if (state == PAINT_PRESSED)
        drawFace(face, 0, 1, 0, std::nullopt);
    else
        drawFace(face, 0, 0, alwaysFramed_, accentColor_);
    // A normal paint is not composed here; PAINT_REPAINT and the other states go to the window at
    // once.
    if (state != PAINT_NORMAL) composeToWindow();
}

void Button::fade(int hover) {
    TransitionOptions options;
    if (buttonType_ == BUTTON_PLAIN) options.cornerSize = kPlainFadeCorner;
    startTransition(renderStateFace(hover), options);
}

int Button::setStateImages(std::optional<ByteBlock> normal, std::optional<ByteBlock> hover,
                           std::optional<ByteBlock> pressed, std::optional<ByteBlock> disabled) {
    // Only image buttons take state pictures; the others return 0 unchanged. Each given picture
    // replaces its own, and unset ones stay.
    if (buttonType_ != BUTTON_IMAGE) return 0;
    if (normal) pictures_.normal = std::move(*normal);
    if (hover) pictures_.hover = std::move(*hover);
    if (pressed) pictures_.pressed = std::move(*pressed);
    if (disabled) pictures_.disabled = std::move(*disabled);
    paint(PAINT_REPAINT);
    return 1;
}

void Button::setFaceColors(int faceColor, std::optional<int> accentColor) {
    faceColor_ = faceColor;
    // As in createPlainButton, the accent follows the face colour when not given.
    accentColor_ = accentColor.value_or(faceColor);
    repaint();
}

LRESULT Button::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT& result) {
        switch (message) {
            case WM_MOUSEHOVER:
                // The tool's rectangle is moved to the button's current absolute place before the
                // hover fade starts.
                if (!toolTipText_.empty()) toolTip_.setToolRect(itemIndex(), absoluteRect());
                fade(1);
                break;
            case WM_MOUSELEAVE: fade(0); break;
            case WM_LBUTTONDOWN:
                // A running fade is stopped first, then the pressed face is drawn at once, without
                // a transition.
                stopTransitions();
                paint(PAINT_PRESSED);
                break;
            case MSG_ITEM_CLICKED: fade(1); break;
            case WM_SHOWWINDOW:
            case WM_MOVE:
                // Showing and moving are handed to toolTipFollows, whose result becomes the
                // chain's return.
                return toolTipFollows(toolTip_, !toolTipText_.empty(), window, message, wParam, lParam, result);
            case WM_KEYUP:
                // Releasing space calls the click routine, when one is set, with the button's
                // index.
                if (wParam == VK_SPACE)
                    if (RoutineAddress routine = eventRoutine(EVENT_CLICK))
                        callRoutine(routine, {static_cast<std::uintptr_t>(itemIndex())});
                break;
            default: break;
        }
        return false;
    });
}

void Button::onDestroy() {
    // Every field is zeroed or emptied before the control's own teardown.
    buttonType_ = alwaysFramed_ = faceColor_ = accentColor_ = iconAbove_ = highlightOnHover_ = 0;
    iconImage_.clear();
    pictures_ = StatePictures();
    toolTipText_.clear();
    Control::onDestroy();
}
