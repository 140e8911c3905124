#pragma once
// Frame plans of the show and close animations: pure functions of the animation number and
// the window's geometry, one row per frame. The executors only play these rows, so every
// rectangle, alpha and pause can be checked as a table. Steps are doubles and every
// assignment to an integer truncates toward zero, as the animations have always computed.
#include <windows.h>

#include <array>
#include <vector>

struct AnimationFrame {
    int x = 0, y = 0, w = 0, h = 0;  // where the layered window stands in this frame
    int alpha = 0;                   // the update's constant alpha
    int sleepMs = 0;                 // the pause after the frame
    bool presented = true;           // a frame of negative size is not put on the screen
    // TV off, frames 8 to 10: the surface is cleared to white at whiteAlpha and the streak
    // picture drawn streakWidth wide at (streakX, streakY); streakWidth 0 means no streak.
    int streakWidth = 0;
    float streakX = 0, streakY = 0;
    int whiteAlpha = 0;
};

// Ten rows for show animations 1 to 9; empty for every other number (10 is the flip).
std::vector<AnimationFrame> showFramePlan(int number, const RECT& windowRect);
// Ten rows for close animations 1 to 9 and 11; empty for every other number.
std::vector<AnimationFrame> closeFramePlan(int number, const RECT& windowRect);

// A corner of the flipped image, in pixels relative to the image centre (y grows down).
struct FlipCorner {
    double x, y, z;
};

// Rotates a corner by angleA about the vertical and angleB about the horizontal axis
// (radians) and projects it from the viewing distance; a point behind the viewer is (0, 0).
POINT rotateProjectPoint(const FlipCorner& corner, double angleA, double angleB, int distance);

// The points of the edge (x1, y1)-(x2, y2) where its minor coordinate steps, with both ends.
void traceEdge(int x1, int y1, int x2, int y2, std::vector<POINT>& list);

// The four fields of a per-pixel-alpha blend; toBlendFunction takes the low byte of each.
struct BlendRecord {
    int operation = AC_SRC_OVER;
    int flags = 0;
    int alpha = 255;
    int format = AC_SRC_ALPHA;
    BLENDFUNCTION toBlendFunction() const;
};
BlendRecord makeBlendFunction(int alpha = 255);

// One vertical strip of a flip frame: the slice srcX..srcX + w of the squeezed image at full
// height, stretched to (x, y, w, h) of the frame.
struct FlipStrip {
    int x, y, w, h, srcX;
};

struct FlipFrame {
    int angle = 0;                 // degrees, 9 a frame (forward up, backward down)
    std::array<POINT, 4> corners{};  // top left, bottom left, bottom right, top right
    std::vector<POINT> top, bottom;  // the walked top and bottom edges
    std::vector<FlipStrip> strips;
    int squeezedWidth = 0;         // width the whole image is squeezed to; 0 edge-on
    int alpha = 0;                 // the strips' constant alpha
    int sleepMs = 0;
};

constexpr int kFlipFrames = 20;

// Frame i (1 to 20) of the flip of a width x height image, forward (show) or reverse (close).
FlipFrame flipFramePlan(int width, int height, int frame, bool reverse);
