#pragma once
// The two glyph strips: objects built with the application's globals, loaded by the
// library's start-up from their embedded pictures.
#include "graphics/ImageStrip.h"

extern kx::ImageStrip checkBoxGlyphs;  // the classic check box's frames
extern kx::ImageStrip auxGlyphs;       // a second strip; nothing draws from it

// Loads both strips; the frame counts are not examined.
void loadGlyphStrips();
