#pragma once
// The progress bar's face as pure routines: the fill width, the percentage text and the
// drawing of track, fill, outline and text into a caller's Graphics.
#include "base/ByteBlock.h"

namespace kx {
class Graphics;
}

enum BarShape { BAR_ROUNDED = 0, BAR_PLAIN = 1, BAR_CAPSULE = 2 };

// The nearest integer, halves away from zero (a hair is added to the magnitude first, so a
// quotient a rounding error below a half still rounds up).
int roundHalfAway(double value);

// Pixels filled for position on a bar of width pixels: position / (maximum / width) with the
// scale held as a 32-bit float, never limited to 0..width. A maximum or width of 0 fills 0.
int progressFillWidth(int position, int maximum, int width);
// The same in double precision: what the shimmer is clipped to.
int shimmerFillWidth(int position, int maximum, int width);
// "N%" for the nearest integer to position / maximum x 100; "0%" for a maximum of 0.
Text progressPercentText(int position, int maximum);

// What the face is drawn from. Colours are 0x00BBGGRR.
struct ProgressFace {
    int x = 0, y = 0, width = 0, height = 0;
    int maximum = 100, position = 0;
    int showText = 0;
    int backColor = 0xFFFFFF, backAlpha = 50;
    int barColor = 0xDDCA22, barAlpha = 150;
    int borderColor = 0;
    int barShape = BAR_ROUNDED;
    Text fontName = "宋体";
    int fontSize = 12;
    int fontColor = 0;
    int glow = 0;
    int glowColor = 0xFFFFFF;
    int glowScale = 4;
};

void renderProgressFace(kx::Graphics& graphics, const ProgressFace& face);
