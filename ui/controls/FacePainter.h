#pragma once
// The face painter that buttons, check boxes and the caption bar share: one complete face
// (shape, state look, icon or picture, caption) drawn into a caller's Graphics, holding no
// state of its own; and the text measurer it and the message dialog use.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "graphics/GraphicsTypes.h"
#include "ui/controls/FontSpec.h"

namespace kx {
class Graphics;
class NinePatchSkin;
class StringFormat;
}  // namespace kx

class Control;

enum FaceStyle { FACE_TEXT = 0, FACE_PLAIN = 1, FACE_PICTURE = 2 };

// One picture per state of a picture face.
struct StatePictures {
    ByteBlock normal, hover, pressed, disabled;

    StatePictures() = default;
    // A state left out shows the normal picture.
    StatePictures(const ByteBlock& normalPicture, const std::optional<ByteBlock>& hoverPicture,
                  const std::optional<ByteBlock>& pressedPicture, const std::optional<ByteBlock>& disabledPicture)
        : normal(normalPicture),
          hover(hoverPicture.value_or(normalPicture)),
          pressed(pressedPicture.value_or(normalPicture)),
          disabled(disabledPicture.value_or(normalPicture)) {}
};

// Everything a face is drawn from. Colours are 0x00BBGGRR. Members left at their defaults
// stand for omitted arguments.
struct SkinnedFace {
    int x = 0, y = 0, width = 0, height = 0;
    Text caption;
    ByteBlock icon;                  // text and plain faces
    ByteBlock disabledIcon;          // drawn instead of icon while disabled
    int faceColor = 0;               // tint of the drawn face
    int captionColor = 0;
    int disabledCaptionColor = 0;    // caption of a disabled face without icon
    int textAlignment = 0;           // enabled text face without icon: 0 centre, 1 left, 2 right
    int highlightOnHover = 0;        // with an icon: hover and press frames; without: underline
    int faceStyle = FACE_TEXT;
    ByteBlock normalPicture, hoverPicture, pressedPicture, disabledPicture;  // picture face
    int hover = 0, pressed = 0, disabled = 0;
    int iconAbove = 0;               // 1: icon above the caption, 0: left of it
    int skinLoaded = 0;
    kx::NinePatchSkin* skin = nullptr;  // used only when skinLoaded
    Text faceName = "宋体";
    int size = 12;
    int style = 0;                   // GDI+ font style bits
    int glow = 0;
    int glowColor = 0xFFFFFF;
    // In and out: omitted, the default {x, y, x + width + 1, y + height + 1} is written here.
    std::optional<RECT> clipRect;
    int captionOnPicture = 0;
    int glowScale = 4;
    int captionAlignment = 1;        // picture, plain and disabled faces: 0 left, 1 centre, 2 right
    int alwaysFramed = 0;            // text face with an icon: the frame in the normal state too
    int highlighted = 0;             // the hover look whatever hover says
    int pushed = 0;                  // with highlighted: the pressed look
    std::optional<int> accentColor;  // plain face's hover and pressed tint; faceColor omitted
    int keepClip = 0;                // neither set nor reset the clip

    void setPictures(const StatePictures& p) {
        normalPicture = p.normal;
        hoverPicture = p.hover;
        pressedPicture = p.pressed;
        disabledPicture = p.disabled;
    }
    // The caption's colour and font from a control's font.
    void setFont(const FontSpec& font) {
        captionColor = static_cast<int>(font.color);
        faceName = font.face;
        size = font.size;
        style = font.style;
        glow = font.glow;
        glowColor = static_cast<int>(font.glowColor);
        glowScale = font.glowScale;
    }
};

// A face of the control's size, caption, font, skin and disabled state, grey when disabled;
// skinCopy receives the skin the face points to and must outlive it.
SkinnedFace controlFace(const Control& control, kx::NinePatchSkin& skinCopy);

// Draws the face into graphics; every GDI+ object it makes is released again.
void paintSkinnedFace(kx::Graphics& graphics, SkinnedFace& face);

// A caption in rect in the given colour: glowing through the text layers when the font
// glows, else a plain string at alpha 254.
void drawFontCaption(kx::Graphics& graphics, const Text& text, const kx::RectF& rect, const kx::StringFormat& format,
                     const FontSpec& font, COLORREF color);

struct TextSize {
    int width = 0, height = 0;
};

// The bounding box of text measured in the layout box (0, 0, layoutWidth, layoutHeight),
// each side truncated toward zero. A format that was never made is GDI+'s default.
TextSize measureTextSize(const Text& text, const Text& faceName, int size, int style, int layoutWidth,
                         int layoutHeight, const kx::StringFormat& format);
