/*
 * One control that draws as a glyph check box, a tinted or state-picture box, a colour or picture
 * button face, or an on/off switch. The face is chosen by the flags that each create variant, or
 * setStateImages, sets before createBox makes the control and stores the checked state as its user
 * value. paintFace sends the switch to paintSwitch; other faces are drawn into a fresh surface for
 * a fade or into the face DC. A click toggles the value only when the release follows a press that
 * no leave or focus loss cancelled. Two timers step the glyph through its animation frames.
 */
#include "ui/controls/CheckBox.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/PathGradientBrush.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/FacePainter.h"
#include "ui/core/WindowRegistry.h"

namespace {
constexpr int kTextHintAntiAliasGridFit = 3, kTextHintSingleBitGridFit = 1;
constexpr int kInterpolationHighQuality = 2, kSmoothingAntiAlias = 4;
constexpr int kAlignCentre = 1;
constexpr int kWhite = 0xFFFFFF, kBlack = 0;
constexpr int kSwitchRing = 0xFF8800;  // RGB(0, 136, 255)
constexpr int kHandCursor = 12;

// Joins an int colour and an alpha into the colour type the drawing calls take.
kx::ArgbColor argb(int color, int alpha) { return kx::colorToArgb(static_cast<std::uint32_t>(color), alpha); }
}  // namespace

int CheckBox::createBox(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                        const kx::NinePatchSkin* skin, int checked) {
    ControlCreate c = controlCreateAt(parent, container, x, y, width, height, KIND_CHECK_BOX);
    c.text = text;
    c.tabStop = 1;
    c.skin = skin;
    const int index = Control::create(c);
    // The checked state is stored only when creation succeeded.
    if (index) setUserValue(checked);
    return index;
}

int CheckBox::create(HWND parent, int container, int x, int y, std::optional<int> width,
                     std::optional<int> height, const Text& text, int checked, std::optional<int> glyph) {
    if (itemIndex() > 0) return itemIndex();
    // A parent with no record in the window registry yields 0 and creates nothing.
    if (!windowRegistry.recordOf(parent)) return 0;
    // The glyph face is on unless the caller passes 0. The focus frame starts on, and drawOption
    // can change it.
    glyphFace_ = glyph.value_or(1);
    focusFrame_ = 1;
    const kx::NinePatchSkin none;
    // A blank skin is passed, so the box is drawn by the face code and not from a skin; the
    // default size is 80×25.
    return createBox(parent, container, x, y, width.value_or(80), height.value_or(25), text, &none, checked);
}

int CheckBox::createColorCheckBox(HWND parent, int container, int x, int y, std::optional<int> width,
                                  std::optional<int> height, const Text& text, const ByteBlock& icon,
                                  std::optional<int> faceColor, int iconAbove, const kx::NinePatchSkin* skin,
                                  int checked, int checkedLooksPressed) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    iconImage_ = icon;
    faceColor_ = faceColor.value_or(0xFFFFFF);
    iconAbove_ = iconAbove;
    checkedLooksPressed_ = checkedLooksPressed;
    buttonFace_ = 1;
    // The colour face is drawn as a button face, so paintFace uses drawButtonFace for it.
    buttonFaceKind_ = FACE_TEXT;
    return createBox(parent, container, x, y, width.value_or(80), height.value_or(25), text, skin, checked);
}

int CheckBox::createImageCheckBox(HWND parent, int container, int x, int y, std::optional<int> width,
                                  std::optional<int> height, const Text& text, const ByteBlock& normalImage,
                                  std::optional<ByteBlock> hoverImage, std::optional<ByteBlock> pressedImage,
                                  std::optional<ByteBlock> disabledImage, const kx::NinePatchSkin* skin,
                                  std::optional<int> captionOnPicture, const Text& toolTipText, int checked,
                                  int checkedLooksPressed) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    toolTipText_ = toolTipText;
    buttonFace_ = 1;
    buttonFaceKind_ = FACE_PICTURE;
    checkedLooksPressed_ = checkedLooksPressed;
    const bool skinned = skin && skin->isLoaded();
    // With a loaded skin the pictures are not stored, and the caption is drawn over the picture
    // unless told otherwise. With no skin and an empty normal picture, neither branch runs and
    // both stay as they were.
    if (skinned) {
        captionOnPicture_ = captionOnPicture.value_or(1);
    } else if (!normalImage.empty()) {
        pictures_ = StatePictures(normalImage, hoverImage, pressedImage, disabledImage);
        captionOnPicture_ = captionOnPicture.value_or(0);
    }
    const int index =
        createBox(parent, container, x, y, width.value_or(80), height.value_or(25), text, skin, checked);
    // The tooltip is added after creation, so its tool is keyed on the new index and placed at the
    // box's window rectangle.
    if (index && !toolTipText.empty()) {
        toolTip_.create(parent);
        toolTip_.addTool(absoluteRect(), toolTipText, index);
    }
    return index;
}

int CheckBox::createSwitch(HWND parent, int container, int x, int y, std::optional<int> width,
                           std::optional<int> height, std::optional<Text> onText, std::optional<Text> offText,
                           std::optional<int> onColor, std::optional<int> offColor, std::optional<int> knobColor,
                           const ByteBlock& onImage, const ByteBlock& offImage) {
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(parent)) return 0;
    setFont({}, 0xFFFFFF);
    isSwitch_ = 1;
    onText_ = onText.value_or(Text("开启"));
    offText_ = offText.value_or(Text("关闭"));
    onColor_ = onColor.value_or(0x00CC00);
    offColor_ = offColor.value_or(0x0000FF);
    knobColor_ = knobColor.value_or(0xFFFFFF);
    onImage_ = onImage;
    offImage_ = offImage;
    const kx::NinePatchSkin none;
    // A switch always starts off: the checked value passed to createBox is 0 and there is no
    // caption text. The default size is 65×26.
    const int index = createBox(parent, container, x, y, width.value_or(65), height.value_or(26), Text(), &none, 0);
    if (!index) return 0;
    setCursor(kHandCursor);
    // The knob needs the face size, so it is laid out only after the control exists.
    layoutSwitchKnob();
    return index;
}

void CheckBox::stopAnimationTimers() {
    if (checkTimer_) killTimer(checkTimer_);
    if (uncheckTimer_) killTimer(uncheckTimer_);
    checkTimer_ = uncheckTimer_ = 0;
}

void CheckBox::startCheckAnimation(int value) {
    // Any animation already running is cut short before the new one starts.
    stopAnimationTimers();
    if (value) {
        // The first frame is painted at once; the timer paints the other three.
        animationFrame_ = 4;
        paintFace(PAINT_HOVER, 1, animationFrame_);
        checkTimer_ = setTimer(kAnimationPeriod);
    } else {
        animationFrame_ = 1;
        paintFace(PAINT_HOVER, 1, animationFrame_);
        uncheckTimer_ = setTimer(kAnimationPeriod);
    }
}

// Checking shows the frame codes 4, 3, 1, 3; unchecking 1, 3, 4, 0; the fourth paint ends it.
void CheckBox::onTimer(std::uintptr_t, std::uintptr_t, std::uintptr_t id, std::uintptr_t) {
    // Stopped timer fields hold 0, so an id of 0 would match a stopped timer; it is ignored before
    // the comparisons.
    if (id == 0) return;
    if (id == checkTimer_) {
        if (animationFrame_ == 4) {
            animationFrame_ = 3;
        } else if (animationFrame_ == 3) {
            animationFrame_ = 1;
        } else if (animationFrame_ == 1) {
            animationFrame_ = 3;
            killTimer(checkTimer_);
            checkTimer_ = 0;
        }
    } else if (id == uncheckTimer_) {
        if (animationFrame_ == 1) {
            animationFrame_ = 3;
        } else if (animationFrame_ == 3) {
            animationFrame_ = 4;
        } else if (animationFrame_ == 4) {
            animationFrame_ = 0;
            killTimer(uncheckTimer_);
            uncheckTimer_ = 0;
        }
    } else {
        // A timer this box did not start paints nothing.
        return;
    }
    paintFace(PAINT_HOVER, 1, animationFrame_);
}

int CheckBox::checked(std::optional<int> value) {
    // Called with no value, it only reads the state.
    if (!value) return userValue();
    setUserValue(*value);
    // Running fades are stopped first so none can cover the new state.
    stopTransitions();
    if (isSwitch_) {
        layoutSwitchKnob();
        paintFace(PAINT_REPAINT, 0, 0);
    } else if (glyphFace_) {
        startCheckAnimation(*value);
    } else {
        paintFace(PAINT_REPAINT, 0, 0);
    }
    // Returns the value as given, not reduced to 0 or 1.
    return *value;
}

void CheckBox::setStateImages(const ByteBlock& checkedNormal, std::optional<ByteBlock> checkedHover,
                              std::optional<ByteBlock> checkedPressed, std::optional<ByteBlock> checkedDisabled,
                              const ByteBlock& uncheckedNormal, std::optional<ByteBlock> uncheckedHover,
                              std::optional<ByteBlock> uncheckedPressed, std::optional<ByteBlock> uncheckedDisabled,
                              int repaint) {
    // Turning the glyph off sends drawing to drawTintedCheckBox with these pictures, and lets
    // hover and leave fade.
    glyphFace_ = 0;
    statePicturesSet_ = 1;
    CheckStatePictures& p = statePictures_;
    p.checkedNormal = checkedNormal;
    // A state picture left out is a copy of the normal picture for the same checked state.
    p.checkedHover = checkedHover.value_or(checkedNormal);
    p.checkedPressed = checkedPressed.value_or(checkedNormal);
    p.checkedDisabled = checkedDisabled.value_or(checkedNormal);
    p.uncheckedNormal = uncheckedNormal;
    p.uncheckedHover = uncheckedHover.value_or(uncheckedNormal);
    p.uncheckedPressed = uncheckedPressed.value_or(uncheckedNormal);
    p.uncheckedDisabled = uncheckedDisabled.value_or(uncheckedNormal);
    if (repaint) paintFace(PAINT_REPAINT, 0, 0);
}

int CheckBox::drawOption(std::optional<int> value) {
    // Reads focusFrame_ when no value is given; the value is passed to drawGlyphCheckBox.
    if (value) focusFrame_ = *value;
    return focusFrame_;
}

void CheckBox::drawButtonFace(kx::Graphics& graphics, int hover, int pressed) const {
    kx::NinePatchSkin skinCopy;
    // Starts from the control's own face settings, with the skin copied into the local skinCopy.
    SkinnedFace f = controlFace(*this, skinCopy);
    f.icon = iconImage_;
    f.faceColor = faceColor_;
    f.highlightOnHover = 1;
    f.faceStyle = buttonFaceKind_;
    f.setPictures(pictures_);
    f.hover = hover;
    f.pressed = pressed;
    // The icon placement applies only to the text face and the caption placement only to the
    // picture face; each is 0 for the other.
    f.iconAbove = buttonFaceKind_ == FACE_TEXT ? iconAbove_ : 0;
    f.captionOnPicture = buttonFaceKind_ == FACE_PICTURE ? captionOnPicture_ : 0;
    // A checked box keeps the hover look, or the pressed look, wherever the pointer is.
    f.highlighted = userValue();
    f.pushed = checkedLooksPressed_;
    paintSkinnedFace(graphics, f);
}

void CheckBox::paintFace(int state, int animating, int frame) {
    if (isSwitch_) {
        paintSwitch(state);
        return;
    }
    // Only hover and leave fade, and only for faces other than the plain glyph box. Example: a
    // glyph box with no state pictures and no button face redraws the face DC and composes at
    // once, while a picture box fades.
    const bool fading =
        (state == PAINT_HOVER || state == PAINT_AFTER_LEAVE) && (buttonFace_ || !glyphFace_ || statePicturesSet_);
    kx::MemorySurface picture;
    HDC dc = nullptr;
    if (fading) {
        picture = createFaceDC();
        dc = picture.dc();
    } else {
        // A failed face DC means nothing is drawn or composed.
        dc = recreateFaceDC(state);
        if (!dc) return;
    }
    {
        kx::Graphics graphics;
        graphics.createFromHdc(dc);
        graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
        const int hover = state == PAINT_HOVER, pressed = state == PAINT_PRESSED;
        if (buttonFace_) {
            drawButtonFace(graphics, hover, pressed);
        } else {
            const FontSpec font = fontSpec();
            CheckFace f;
            f.width = faceWidth();
            f.height = faceHeight();
            f.text = textCopy();
            f.hover = hover;
            f.checked = userValue() != 0;
            f.pressed = pressed;
            f.disabled = disabledFlag();
            f.fontName = font.face;
            f.fontSize = font.size;
            f.fontStyle = font.style;
            f.fontColor = static_cast<int>(font.color);
            f.glow = font.glow;
            f.glowColor = static_cast<int>(font.glowColor);
            f.glowScale = font.glowScale;
            if (glyphFace_)
                drawGlyphCheckBox(graphics, f, animating == 1, frame, isFocused(), focusFrame_);
            else
                drawTintedCheckBox(graphics, f, statePicturesSet_, statePictures_);
        }
    }
    // A normal paint only draws into the face DC; composing is left to the caller.
    if (state == PAINT_NORMAL) return;
    if (fading) {
        TransitionOptions options;
        options.kind = itemIndex();
        options.width = faceWidth();
        options.height = faceHeight();
        // The surface is moved into a fade keyed on the control's index.
        startTransition(std::move(picture), options);
    } else {
        composeToWindow();
    }
}

int CheckBox::layoutSwitchKnob() {
    const int w = faceWidth(), h = faceHeight();
    // The track is inset 5 left and right and 4 top and bottom. The knob is a square as tall as
    // the face: at the left when checked, at the right when not. Example at 65×26: track 5,4 to
    // 60,22; knob 0 to 26 when checked, 39 to 65 when not.
    trackRect_ = RECT{5, 4, w - 5, h - 4};
    knobRect_ = userValue() ? RECT{0, 0, h, h} : RECT{w - h, 0, w, h};
    return h;
}

void CheckBox::paintSwitch(int state) {
    HDC dc = recreateFaceDC(state);
    if (!dc) return;
    {
        kx::Graphics g;
        g.createFromHdc(dc);
        g.setTextRenderingHint(kTextHintSingleBitGridFit);
        g.setInterpolationMode(kInterpolationHighQuality);
        g.setSmoothingMode(kSmoothingAntiAlias);
        const bool on = userValue() != 0;
        // Pictures are used only when both are given; with either one empty the switch is drawn as
        // shapes.
        if (!onImage_.empty() && !offImage_.empty()) {
            kx::Image picture;
            picture.loadFromBytes(on ? onImage_ : offImage_);
            g.drawImageAt(picture, 0, 0);
        } else {
            const RECT& t = trackRect_;
            const RECT& k = knobRect_;
            const float tl = static_cast<float>(t.left), tt = static_cast<float>(t.top);
            const float tw = static_cast<float>(t.right - t.left), th = static_cast<float>(t.bottom - t.top);
            const int kw = k.right - k.left, kh = k.bottom - k.top;
            kx::GraphicsPath path;
            path.create(0);
            addCapsulePath(path, tl, tt, tw, th);
            kx::SolidBrush brush;
            // The track gets a white base, then the state colour (grey when disabled), then a
            // vertical dark-to-light shade, a dark outline and a light inner outline inset by one
            // pixel.
            brush.create(argb(kWhite, 200));
            g.fillPath(brush, path);
            brush.setColor(argb(disabledFlag() ? 0x808080 : on ? onColor_ : offColor_, 200));
            g.fillPath(brush, path);
            kx::LinearGradientBrush shade;
            shade.create(kx::PointF(tl, tt), kx::PointF(tl, static_cast<float>(t.bottom)), argb(kBlack, 50),
                         argb(kWhite, 50));
            g.fillPath(shade, path);
            kx::Pen pen;
            pen.create(argb(kBlack, 130), 1.0f);
            g.drawPath(pen, path);
            path.reset();
            addCapsulePath(path, tl + 1, tt + 1, tw - 2, th - 2);
            pen.setColor(argb(kWhite, 80));
            g.drawPath(pen, path);

            const auto knobEllipse = [&](int inset) {
                path.reset();
                path.addEllipse(static_cast<float>(k.left + inset), static_cast<float>(k.top + inset),
                                static_cast<float>(kw - 2 * inset), static_cast<float>(kh - 2 * inset));
            };
            // The knob is the knob square inset by 3: white under the knob colour, then a radial
            // light that is bright at the centre when on and dark when off.
            knobEllipse(3);
            brush.setColor(argb(kWhite, 254));
            g.fillPath(brush, path);
            brush.setColor(argb(knobColor_, 200));
            g.fillPath(brush, path);
            {
                kx::PathGradientBrush light;
                light.fromPath(path);
                light.setCenterColor(on ? argb(kWhite, 220) : argb(kBlack, 20));
                light.setSurroundColors({on ? argb(kBlack, 80) : argb(kWhite, 220)});
                light.setLinearBlend(1.0f, 1.0f);
                light.setFocusScales(0.6f, 0.6f);
                g.fillPath(light, path);
            }
            const auto ring = [&](int inset, int color, int alpha) {
                knobEllipse(inset);
                pen.setColor(argb(color, alpha));
                g.drawPath(pen, path);
            };
            if (on) {
                ring(3, kWhite, 50);
                ring(1, kSwitchRing, 80);
            }
            // Rings are drawn at insets 2, 3 and 4 in every state; when on, two more go at insets
            // 3 and 1 first.
            ring(2, kSwitchRing, 80);
            ring(3, kBlack, 180);
            ring(4, kSwitchRing, 80);

            const float knobW = static_cast<float>(k.right - k.left);
            // The caption fills the space beside the knob. Example at 65×26: on, it spans x 26
            // with width 55 − 26 = 29; off, x 5 with width 65 − 26 = 39.
            const kx::RectF rect = on ? kx::RectF(static_cast<float>(k.right), tt + 1, tw - knobW, th)
                                      : kx::RectF(tl, tt + 1, static_cast<float>(faceWidth()) - knobW, th);
            const Text& caption = on ? onText_ : offText_;
            kx::StringFormat format;
            format.genericTypographic();
            format.setAlign(kAlignCentre);
            format.setLineAlign(kAlignCentre);
            const FontSpec font = fontSpec();
            drawFontCaption(g, caption, rect, format, font, font.color);
        }
    }
    // Hover, leave and press leave the switch's look as it is.
    if (state == PAINT_REPAINT) composeToWindow();
}

// A click sets the box to the opposite of checked: any non-zero value counts as checked, so
// inverting only the lowest bit would turn 2 into 3 and never clear it.
void CheckBox::toggle() {
    setUserValue(userValue() ? 0 : 1);
    if (isSwitch_) {
        layoutSwitchKnob();
        paintFace(PAINT_REPAINT, 0, 0);
    } else if (glyphFace_) {
        // The glyph animates to the new state.
        startCheckAnimation(userValue());
    } else {
        // Other faces fade to their hover look, since the pointer is still over the box.
        paintFace(PAINT_HOVER, 0, 0);
    }
}

LRESULT CheckBox::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT& result) {
        switch (message) {
            case WM_MOUSEHOVER: paintFace(PAINT_HOVER, 0, 0); break;
            case WM_MOUSELEAVE:
                pressed_ = 0;
                paintFace(PAINT_AFTER_LEAVE, 0, 0);
                break;
            case WM_LBUTTONDOWN:
                pressed_ = 1;
                // A running hover fade on a button face would otherwise draw over the pressed
                // face.
                if (buttonFace_) stopTransitions();
                paintFace(PAINT_PRESSED, 0, 0);
                break;
            case WM_LBUTTONUP:
                // Toggles only after a press on the box that no leave or focus loss has cancelled.
                if (pressed_) toggle();
                pressed_ = 0;
                break;
            case WM_SHOWWINDOW:
            case WM_MOVE:
                // The tooltip is moved or hidden with the box only when tooltip text was given;
                // the helper's answer is returned as the chain's result.
                return toolTipFollows(toolTip_, !toolTipText_.empty(), window, message, wParam, lParam, result);
            case WM_KILLFOCUS:
                pressed_ = 0;
                // Losing focus cancels the press and redraws without the focus frame.
                paintFace(PAINT_REPAINT, 0, 0);
                break;
            case WM_SETFOCUS: paintFace(PAINT_REPAINT, 0, 0); break;
            default: break;
        }
        return false;
    });
}

void CheckBox::onDestroy() {
    // Timers are stopped first so no tick paints while the state is being cleared; the base class
    // is torn down last.
    stopAnimationTimers();
    statePictures_ = CheckStatePictures();
    iconImage_.clear();
    pictures_ = StatePictures();
    onImage_.clear();
    offImage_.clear();
    toolTipText_.clear();
    onText_.clear();
    offText_.clear();
    statePicturesSet_ = glyphFace_ = animationFrame_ = focusFrame_ = buttonFace_ = buttonFaceKind_ = 0;
    faceColor_ = iconAbove_ = checkedLooksPressed_ = captionOnPicture_ = isSwitch_ = 0;
    onColor_ = offColor_ = knobColor_ = 0;
    SetRectEmpty(&trackRect_);
    SetRectEmpty(&knobRect_);
    Control::onDestroy();
}
