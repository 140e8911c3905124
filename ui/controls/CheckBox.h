#pragma once
// The windowless check box, its checked value kept in the widget's user value (any non-zero
// value is checked). Faces: glyph frames with a check animation (the default), a drawn box
// with a tinted tick, eight state pictures, the face painter's button looks, or an on/off switch.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "graphics/NinePatchSkin.h"
#include "ui/controls/CheckBoxFaces.h"
#include "ui/controls/Control.h"
#include "ui/controls/FacePainter.h"

class CheckBox : public Control {
public:
    static constexpr int kAnimationPeriod = 50;  // ms a frame of the check animation

    // Each create returns the item index: the existing one when already created, 0 when the
    // parent is not a skinned window.
    int create(HWND parent, int container = 0, int x = 0, int y = 0, std::optional<int> width = {},
               std::optional<int> height = {}, const Text& text = {}, int checked = 0,
               std::optional<int> glyph = {});
    int createColorCheckBox(HWND parent, int container, int x, int y, std::optional<int> width,
                            std::optional<int> height, const Text& text, const ByteBlock& icon,
                            std::optional<int> faceColor = {}, int iconAbove = 0,
                            const kx::NinePatchSkin* skin = nullptr, int checked = 0, int checkedLooksPressed = 0);
    int createImageCheckBox(HWND parent, int container, int x, int y, std::optional<int> width,
                            std::optional<int> height, const Text& text, const ByteBlock& normalImage,
                            std::optional<ByteBlock> hoverImage = {}, std::optional<ByteBlock> pressedImage = {},
                            std::optional<ByteBlock> disabledImage = {}, const kx::NinePatchSkin* skin = nullptr,
                            std::optional<int> captionOnPicture = {}, const Text& toolTipText = {},
                            int checked = 0, int checkedLooksPressed = 0);
    int createSwitch(HWND parent, int container = 0, int x = 0, int y = 0, std::optional<int> width = {},
                     std::optional<int> height = {}, std::optional<Text> onText = {},
                     std::optional<Text> offText = {}, std::optional<int> onColor = {},
                     std::optional<int> offColor = {}, std::optional<int> knobColor = {},
                     const ByteBlock& onImage = {}, const ByteBlock& offImage = {});

    // Omitted: the checked value. Given: stored as given, shown (a glyph box animates again
    // even when unchanged); returns the value.
    int checked(std::optional<int> value = {});
    // Pictures left out are the normal one of their checked value; turns the animation off.
    void setStateImages(const ByteBlock& checkedNormal, std::optional<ByteBlock> checkedHover,
                        std::optional<ByteBlock> checkedPressed, std::optional<ByteBlock> checkedDisabled,
                        const ByteBlock& uncheckedNormal, std::optional<ByteBlock> uncheckedHover,
                        std::optional<ByteBlock> uncheckedPressed, std::optional<ByteBlock> uncheckedDisabled,
                        int repaint = 0);
    int drawOption(std::optional<int> value = {});
    int layoutSwitchKnob();

    void paint(int state) override { paintFace(state, 0, 0); }
    void paintFace(int state, int animating, int frame);
    void paintSwitch(int state);
    void onTimer(std::uintptr_t window, std::uintptr_t message, std::uintptr_t id, std::uintptr_t time) override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

    int animationFrame() const { return animationFrame_; }
    UINT_PTR checkTimer() const { return checkTimer_; }
    UINT_PTR uncheckTimer() const { return uncheckTimer_; }
    int isPressed() const { return pressed_; }
    const RECT& trackRect() const { return trackRect_; }
    const RECT& knobRect() const { return knobRect_; }

private:
    int createBox(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                  const kx::NinePatchSkin* skin, int checked);
    void startCheckAnimation(int value);
    void stopAnimationTimers();
    void drawButtonFace(kx::Graphics& graphics, int hover, int pressed) const;
    void toggle();

    int statePicturesSet_ = 0;
    CheckStatePictures statePictures_;
    int glyphFace_ = 0;
    UINT_PTR checkTimer_ = 0, uncheckTimer_ = 0;
    int animationFrame_ = 0;
    int focusFrame_ = 0;
    int buttonFace_ = 0;
    int buttonFaceKind_ = 0;
    ByteBlock iconImage_;
    int faceColor_ = 0;
    int iconAbove_ = 0;
    int checkedLooksPressed_ = 0;
    StatePictures pictures_;
    int captionOnPicture_ = 0;
    Text toolTipText_;
    int isSwitch_ = 0;
    Text onText_, offText_;
    int onColor_ = 0, offColor_ = 0, knobColor_ = 0;
    RECT trackRect_{}, knobRect_{};
    ByteBlock onImage_, offImage_;
    int pressed_ = 0;
};
