#pragma once
// Background pictures: the nine-patch probe, the colour a picture averages to, and the
// faded edges of a plain picture.
#include <optional>

#include "base/ByteBlock.h"

// 1 for a PNG of at most 1,024,000 bytes with an opaque magenta pixel in its second row or
// column, else 0.
int pngIsNinePatch(const ByteBlock& image);
// The picture's colour (0x00BBGGRR) reduced to one pixel; a file path, when given, is read
// into image first.
int sampleImageColor(ByteBlock& image, const Text& filePath = Text());
// New PNG bytes: the picture with its bottom edge and its right edge (left with rightEdge
// 0) fading into color over fadeWidth (30 % of the width when omitted).
ByteBlock fadeImageEdges(const ByteBlock& image, std::optional<int> fadeWidth, int color,
                         std::optional<int> rightEdge = std::nullopt, const Text& filePath = Text());
