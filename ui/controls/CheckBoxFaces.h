#pragma once
// The check box's two drawn faces (glyph frames from the program's strip, or shapes with a
// tinted tick), the tick's tint, and the capsule outline the switch and the progress bar share.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"

namespace kx {
class Graphics;
class GraphicsPath;
}  // namespace kx

// What both faces are drawn from. Colours are 0x00BBGGRR.
struct CheckFace {
    int x = 0, y = 0, width = 0, height = 0;
    Text text;
    int hover = 0, checked = 0, pressed = 0, disabled = 0;
    Text fontName = "宋体";
    int fontSize = 12;
    int fontStyle = 0;
    int fontColor = 0;
    int glow = 0;
    int glowColor = 0xFFFFFF;
    // In and out: omitted, the default {x, y, x + width + 1, y + height + 1} is written here.
    std::optional<RECT> clip;
    int glowScale = 4;
};

// The drawn face's eight pictures, four states for each checked value; empty = none.
struct CheckStatePictures {
    ByteBlock checkedNormal, checkedHover, checkedPressed, checkedDisabled;
    ByteBlock uncheckedNormal, uncheckedHover, uncheckedPressed, uncheckedDisabled;
};

// The tick's tint of the drawn face.
constexpr int kCheckTint = 0xDDCA22;

// Glyph face: box and tick from the check-box glyph strip, the caption to the right, a dotted
// frame round it when focused with focusFrame. While animating, frame is the frame code
// 0, 1, 3 or 4 of the check animation.
void drawGlyphCheckBox(kx::Graphics& graphics, CheckFace& face, int animating, int frame, int focused,
                       int focusFrame);

// Drawn face: a small box with a gradient, the tinted tick, a glow on hover; or, with
// statePicturesSet, the picture of the current state in its place.
void drawTintedCheckBox(kx::Graphics& graphics, CheckFace& face, int statePicturesSet,
                        const CheckStatePictures& pictures);

// The embedded tick picture tinted with color, as PNG bytes.
ByteBlock makeTintedCheckMark(std::optional<int> color = std::nullopt);
// The tint of any picture: exactly white pixels stay; every other one takes the colour's
// share of its own channels and the alpha its brightness gives, whatever its own alpha was.
ByteBlock tintCheckMark(const ByteBlock& picture, int color);

// Adds one closed capsule figure to path (the path is not reset); the ends are half circles
// of the given diameter, the height when omitted, truncated to whole pixels.
void addCapsulePath(kx::GraphicsPath& path, float x, float y, float width, float height,
                    std::optional<float> diameter = std::nullopt);
