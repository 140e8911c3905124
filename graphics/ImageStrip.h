#pragma once
// Small pictures drawn side by side in one PNG strip, cut into frames once at load time
// and kept as PNG bytes of their own, numbered from 1.
#include <cstdint>
#include <vector>

#include "base/ByteBlock.h"

namespace kx {

struct StripFrame {
    ByteBlock picture;  // PNG
    int width = 0;
    int height = 0;
};

// One run of columns between separator columns: the first column and the width (0 for
// two adjacent separators or a separator at either end).
struct StripRun {
    int first;
    int width;
};
// The runs around the separator columns, left to right; always one more than separators.
std::vector<StripRun> runsBetweenSeparators(const std::vector<bool>& separatorColumns);

class ImageStrip {
public:
    // Empties the strip, keeps the separator colour (0x00BBGGRR) and cuts at its columns.
    int load(const ByteBlock& picture, std::uint32_t separator = 0xFF00FF);
    int cutByWidth(const ByteBlock& picture, int frameWidth, bool guides = false);
    int cutByHeight(const ByteBlock& picture, int frameHeight, bool guides = false);
    int addFrame(const ByteBlock& picture);
    int removeFrame(int n);
    int cutAtSeparators(const ByteBlock& picture);

    ByteBlock frameBytes(int n) const;
    int frameCount() const { return count_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int frameWidth(int n) const { return valid(n) ? frames_[n - 1].width : 0; }
    int frameHeight(int n) const { return valid(n) ? frames_[n - 1].height : 0; }
    std::uint32_t separatorColor() const { return separator_; }

    void clear();
    // Frames are independent byte blocks, so a copy is a deep one.
    ImageStrip copy() const { return *this; }

private:
    bool valid(int n) const { return n >= 1 && n <= static_cast<int>(frames_.size()); }
    int cutFixed(const ByteBlock& picture, int frameSize, bool guides, bool alongWidth);

    int width_ = 0;
    int height_ = 0;
    int count_ = 0;
    std::vector<StripFrame> frames_;
    std::uint32_t separator_ = 0;
};

}  // namespace kx
