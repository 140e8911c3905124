#pragma once
// Picture processing behind a form's background changes: the nine-patch probe, the colour a
// picture reduces to, the edge fade of a plain window's picture and the colour split.
#include <optional>

#include "base/ByteBlock.h"
#include "graphics/GraphicsTypes.h"

// 1 for a PNG of at most 1,024,000 bytes with an opaque magenta pixel in its second row
// (x = 1 .. w - 1) or second column (y = 1 .. h - 1), else 0.
int pngIsNinePatch(const ByteBlock& image);

// The 0x00BBGGRR colour of the picture drawn into one pixel by nearest neighbour; 0 for a
// picture that does not decode. A file path given is read into image first.
int sampleImageColor(ByteBlock& image, const Text& filePath = Text());

// 0xAARRGGBB as the colour 0x00BBGGRR (result) and its alpha.
int argbToColor(kx::ArgbColor argb, int& alphaOut);

// New PNG bytes: the picture with its bottom edge and its right edge (left with rightEdge 0)
// fading into colour over fadeWidth pixels (30 % of the width when omitted). A file path
// given replaces image as the source. Empty when the picture does not decode.
ByteBlock fadeImageEdges(const ByteBlock& image, std::optional<int> fadeWidth, int color,
                         std::optional<int> rightEdge = std::nullopt, const Text& filePath = Text());
