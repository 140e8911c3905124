// The form's title and the shared text drawing.
#include "graphics/Font.h"
#include "ui/core/Form.h"

void Form::setTitleFont(std::optional<Text> face, std::optional<int> color, std::optional<int> size,
                        std::optional<int> style, std::optional<bool> glow, std::optional<int> glowColor,
                        bool) {
    if (face) titleFont.face = kx::isFontInstalled(*face) ? *face : Text("宋体");
    if (color) titleFont.color = *color;
    if (size) titleFont.size = *size;
    if (style) titleFont.style = *style;
    if (glow) titleFont.glow = *glow;
    if (glowColor) titleFont.glowColor = *glowColor;
}

void Form::layoutTitle() {}

void Form::drawTitle(bool) {}
