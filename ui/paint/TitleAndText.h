#pragma once
// Text that the form's title and the controls share: the one-line width of a text, and the
// glow text renderer (a blurred copy and an outline in the glow colour under the text).
#include <windows.h>

#include <functional>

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
    Text fontName = "宋体";       // an empty name draws in "宋体", which it then holds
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
// The caller's options receive the face drawn with.
void drawTextInRect(kx::Graphics& graphics, const Text& text, const kx::RectF& layoutRect,
                    int textColor, int glowColor, GlowTextOptions& options);

// Title layout as pure arithmetic over a measured text width.
// The title rectangle {left, top, right, bottom}: after the border (at least 3) and the
// icon; never closer than 100 pixels to the right edge of a form wider than 100.
RECT titleLayoutRect(int borderWidth, bool hasIcon, int textWidth, int titleSize, int formWidth);
// The rectangle the title text is laid out in; "微软雅黑" sits 3 pixels higher.
kx::RectF titleTextRect(const RECT& titleRect, int textWidth, int clientWidth, int titleSize,
                        bool yaHeiFace);
// The band a title change clears and restores: every row the text's layers reach (they
// spread 2 pixels right and down of the layout rectangle and may pass titleRect), from the
// title's left to the client's right edge, inside the surface.
RECT titleBandRect(const RECT& titleRect, const kx::RectF& textRect, int clientWidth, int clientHeight);
// Top of the 17 x 17 icon, centred on the title (1 pixel higher without glow).
int titleIconTop(const RECT& titleRect, bool glow);

// The title face drawn 3 pixels higher.
inline bool isYaHei(const Text& face) { return face == "微软雅黑"; }
// A face that is not installed falls back to "微软雅黑" when that is installed, else "宋体".
Text installedTitleFace(const Text& face, const std::function<bool(const Text&)>& isInstalled);
