#pragma once
// The windowless push button in three face styles: a text button (caption, optional icon on a
// translucent frame), a plain button (a drawn rounded face or a nine-patch skin) and an image
// button (one picture per state). Hover, leave and click fade the new face in; a press shows
// the pressed face at once.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "graphics/MemorySurface.h"
#include "graphics/NinePatchSkin.h"
#include "ui/controls/Control.h"
#include "ui/controls/FacePainter.h"

enum ButtonType { BUTTON_TEXT = 0, BUTTON_PLAIN = 1, BUTTON_IMAGE = 2 };

class Button : public Control {
public:
    // Each create returns the item index: the existing one when already created, 0 when the
    // parent is not a skinned window. Sizes and colours left out take the defaults.
    int createPlainButton(HWND parent, int container = 0, int x = 0, int y = 0, std::optional<int> width = {},
                          std::optional<int> height = {}, const Text& text = {},
                          std::optional<int> faceColor = {}, const kx::NinePatchSkin* skin = nullptr,
                          const Text& toolTipText = {}, std::optional<int> accentColor = {});
    int createTextButton(HWND parent, int container = 0, int x = 0, int y = 0, std::optional<int> width = {},
                         std::optional<int> height = {}, const Text& text = {}, const ByteBlock& iconImage = {},
                         std::optional<int> faceColor = {}, std::optional<int> iconAbove = {},
                         std::optional<int> highlightOnHover = {}, const kx::NinePatchSkin* skin = nullptr,
                         const Text& toolTipText = {}, int alwaysFramed = 0);
    // A size left out is the normal picture's; a picture left out is a copy of the normal one.
    int createImageButton(HWND parent, int container, int x, int y, std::optional<int> width,
                          std::optional<int> height, const ByteBlock& normalImage,
                          std::optional<ByteBlock> hoverImage = {}, std::optional<ByteBlock> pressedImage = {},
                          std::optional<ByteBlock> disabledImage = {}, const Text& toolTipText = {});

    // The normal face (hover 0) or the hover face, drawn into a new surface of the button's size.
    kx::MemorySurface renderStateFace(int hover) const;
    // Image buttons only (0 otherwise): each picture given replaces the stored one.
    int setStateImages(std::optional<ByteBlock> normal = {}, std::optional<ByteBlock> hover = {},
                       std::optional<ByteBlock> pressed = {}, std::optional<ByteBlock> disabled = {});
    // The accent colour left out is the new face colour.
    void setFaceColors(int faceColor, std::optional<int> accentColor = {});
    int faceColor() const { return faceColor_; }
    int buttonType() const { return buttonType_; }

    void paint(int state) override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

private:
    int createButton(HWND parent, int container, int x, int y, int width, int height, const Text& text,
                     const kx::NinePatchSkin* skin, int kind, const Text& toolTipText);
    // The face for the flags given, drawn on a graphics made on dc.
    void drawFace(HDC dc, int hover, int pressed, int alwaysFramed, std::optional<int> accentColor) const;
    void fade(int hover);

    int buttonType_ = BUTTON_TEXT;
    int alwaysFramed_ = 0;
    int faceColor_ = 0;
    int accentColor_ = 0;
    ByteBlock iconImage_;
    int iconAbove_ = 0;
    int highlightOnHover_ = 0;
    StatePictures pictures_;
    Text toolTipText_;
};
