#pragma once
// Text that the form's title and the controls share: the one-line width of a text, and the
// glow text renderer (a blurred copy and an outline in the glow colour under the text).
#include "base/ByteBlock.h"
#include "graphics/GraphicsTypes.h"

namespace kx {
class Graphics;
class StringFormat;
}  // namespace kx

// Width in pixels of text on one line: floor of the measured width + 1, so "" gives 1.
// A format that was never made measures with GDI+'s default format.
int measureTextWidth(const Text& text, const Text& fontName, int size, int style,
                     const kx::StringFormat& stringFormat);

// The optional arguments of drawTextInRect, with their defaults.
struct GlowTextOptions {
    int glowScale = 4;            // blur divisor, 1 or more
    Text fontName = "宋体";       // an empty name draws in "宋体"
    int style = 0;                // GDI+ font style bits
    float size = 12.0f;           // pixels
    int horizontalAlignment = 0;  // 0 near, 1 centre, 2 far
    int verticalAlignment = 0;
    int wrap = 0;                 // 0: the text stays on one line
    int ellipsis = 0;             // non-zero: an overlong text ends with an ellipsis
    // When given, replaces the format built from the alignments, wrap and ellipsis.
    const kx::StringFormat* stringFormat = nullptr;
};

// Draws text in layoutRect on graphics in three layers, each shifted by (1, 1): the blurred
// glow, a one-pixel outline in the glow colour at alpha 100, the text at alpha 254. Colours
// are 0x00BBGGRR. Leaves the graphics' text rendering hint at anti-aliased, grid-fitted.
void drawTextInRect(kx::Graphics& graphics, const Text& text, const kx::RectF& layoutRect,
                    int textColor, int glowColor, const GlowTextOptions& options = {});
