// A control's font: the values given replace the stored ones, and a face that is not
// installed never reaches the control.
#include "graphics/Font.h"
#include "ui/controls/Control.h"

namespace {
bool installedFace(const Text& face) { return kx::isFontInstalled(face); }
}  // namespace

bool (*fontFaceInstalled)(const Text& face) = &installedFace;

void Control::storeFont(std::optional<Text> face, std::optional<COLORREF> color, std::optional<int> size,
                        std::optional<int> style, std::optional<int> glow, std::optional<COLORREF> glowColor,
                        std::optional<int> glowScale) {
    // The stored face is checked again even when none is given.
    Text chosen = face ? *face : font_.face;
    if (!fontFaceInstalled(chosen)) chosen = fontFaceInstalled("微软雅黑") ? Text("微软雅黑") : Text("宋体");
    font_.face = chosen;
    if (color) font_.color = *color;
    if (size) font_.size = *size;
    if (style) font_.style = *style;
    if (glow) font_.glow = *glow;
    if (glowColor) font_.glowColor = *glowColor;
    if (glowScale) font_.glowScale = *glowScale;
}

void Control::setFont(std::optional<Text> face, std::optional<COLORREF> color, std::optional<int> size,
                      std::optional<int> style, std::optional<int> glow, std::optional<COLORREF> glowColor,
                      std::optional<int> glowScale) {
    storeFont(std::move(face), color, size, style, glow, glowColor, glowScale);
}

void Control::redefineFont(std::optional<Text> face, std::optional<COLORREF> color, std::optional<int> size,
                           std::optional<int> style, std::optional<int> glow, std::optional<COLORREF> glowColor,
                           std::optional<int> glowScale) {
    storeFont(std::move(face), color, size, style, glow, glowColor, glowScale.value_or(2));
}
