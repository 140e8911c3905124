#pragma once
// One fade of a new picture into a control's face: each step blends the picture over the
// face at a growing constant alpha until a step copies it opaque.
#include <optional>

#include "graphics/MemorySurface.h"

struct Transition {
    int kind = 0;
    int finished = 0;
    kx::MemorySurface surface;  // the new picture; released when the fade finishes
    int alpha = 0;              // constant alpha of the next step
    int cornerSize = 0;         // corner ellipse of the face's clip, 0 = none
    int offsetX = 0, offsetY = 0;
    int width = 0, height = 0;
    int hostWidth = 0, hostHeight = 0;  // the host window's size at the start
};

// What a start takes beyond the picture; the optional ones fall back to the defaults.
struct TransitionOptions {
    int cornerSize = 0;
    std::optional<int> startAlpha;  // 25
    std::optional<int> kind;        // 1
    int offsetX = 0, offsetY = 0;
    std::optional<int> width, height;  // the control's
    std::optional<int> period;         // 45 ms
};
