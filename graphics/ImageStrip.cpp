/*
 * Cuts one picture into frames, each kept as PNG bytes with the size it is recorded at and
 * numbered from 1. load empties the strip and cuts at columns whose pixel in row 2 matches the
 * separator colour, while cutByWidth and cutByHeight cut fixed steps through cutFixed; all of them
 * crop through cutFrame. addFrame and removeFrame change the list afterwards and adjust width_ or
 * height_, and each of them resets count_ to frames_.size().
 */
#include "graphics/ImageStrip.h"

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/Pen.h"

namespace kx {

// Each true entry closes the run before it and opens the one after it, so n separators give n + 1
// runs. Example: 7 columns with separators at 2 and 3 give {0,2}, {3,0} and {4,3}; an empty vector
// gives the single run {0,0}.
std::vector<StripRun> runsBetweenSeparators(const std::vector<bool>& separatorColumns) {
    std::vector<StripRun> runs;
    int start = 0;
    const int w = static_cast<int>(separatorColumns.size());
    for (int x = 0; x < w; ++x) {
        if (!separatorColumns[x]) continue;
        runs.push_back({start, x - start});
        start = x + 1;
    }
    runs.push_back({start, w - start});
    return runs;
}

namespace {
// A frame cut out of the strip as its own 32-bpp picture, encoded as PNG; an empty
// area gives an empty picture.
ByteBlock cutFrame(const Bitmap& strip, int x, int y, int w, int h, bool guides) {
    if (w <= 0 || h <= 0) return {};
    Bitmap frame;
    // A failed copy of the area gives empty bytes rather than a partial frame.
    if (!strip.cloneArea(makeRectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                   static_cast<float>(h)),
                         kPixelFormat32bppArgb, frame))
        return {};
    // Two lines one pixel to either side of each centre line, in the default separator value; a 20
    // x 10 frame gets lines at y 4 and 6 and at x 9 and 11. If the drawing surface or pen cannot
    // be made, the frame is kept without them.
    if (guides) {
        Graphics g;
        Pen pen;
        if (g.fromImage(frame) && pen.create(colorToArgb(0xFF00FF), 1.0f)) {
            float fw = static_cast<float>(w), fh = static_cast<float>(h);
            g.drawLine(pen, 0, fh / 2 - 1, fw, fh / 2 - 1);
            g.drawLine(pen, 0, fh / 2 + 1, fw, fh / 2 + 1);
            g.drawLine(pen, fw / 2 - 1, 0, fw / 2 - 1, fh);
            g.drawLine(pen, fw / 2 + 1, 0, fw / 2 + 1, fh);
        }
    }
    return frame.saveToBytes(Text(kImageFormatPng));
}
}  // namespace

// clear resets the separator, so the given colour must be stored after it.
int ImageStrip::load(const ByteBlock& picture, std::uint32_t separator) {
    clear();
    separator_ = separator;
    return cutAtSeparators(picture);
}

int ImageStrip::cutAtSeparators(const ByteBlock& picture) {
    if (picture.empty()) return 0;
    Bitmap strip;
    strip.loadFromBytes(picture);
    width_ = static_cast<int>(strip.getWidth());
    height_ = static_cast<int>(strip.getHeight());
    // Alpha 255 means only opaque pixels of the colour match. Only row 2 is read, so a strip under
    // three rows tall has no separators and comes out as one frame.
    const ArgbColor key = colorToArgb(separator_, 255);
    std::vector<bool> separators(width_ > 0 ? width_ : 0, false);
    if (height_ >= 3)
        for (int x = 0; x < width_; ++x) separators[x] = strip.getPixel(x, 2) == key;
    // Frames are appended to any already held. Zero-width runs become frames with empty bytes.
    for (const StripRun& run : runsBetweenSeparators(separators))
        frames_.push_back({cutFrame(strip, run.first, 0, run.width, height_, false), run.width, height_});
    count_ = static_cast<int>(frames_.size());
    return count_;
}

int ImageStrip::cutFixed(const ByteBlock& picture, int frameSize, bool guides, bool alongWidth) {
    count_ = 0;
    frames_.clear();
    Bitmap strip;
    strip.loadFromBytes(picture);
    width_ = static_cast<int>(strip.getWidth());
    height_ = static_cast<int>(strip.getHeight());
    if (frameSize >= 1) {
        const int length = alongWidth ? width_ : height_;
        // Example: 100 pixels cut by 30 give frames at 0, 30, 60 and 90, the last cropped to 10
        // pixels. A frameSize below 1 gives no frames but still records the picture's size.
        for (int at = 0; at < length; at += frameSize) {
            // A last, partial frame holds the part of the picture it covers and is
            // recorded at the full frame size.
            int inside = length - at < frameSize ? length - at : frameSize;
            ByteBlock bytes = alongWidth ? cutFrame(strip, at, 0, inside, height_, guides)
                                         : cutFrame(strip, 0, at, width_, inside, guides);
            frames_.push_back(alongWidth ? StripFrame{std::move(bytes), frameSize, height_}
                                         : StripFrame{std::move(bytes), width_, frameSize});
        }
    }
    count_ = static_cast<int>(frames_.size());
    return count_;
}

int ImageStrip::cutByWidth(const ByteBlock& picture, int frameWidth, bool guides) {
    return cutFixed(picture, frameWidth, guides, true);
}

int ImageStrip::cutByHeight(const ByteBlock& picture, int frameHeight, bool guides) {
    return cutFixed(picture, frameHeight, guides, false);
}

int ImageStrip::addFrame(const ByteBlock& picture) {
    if (picture.empty()) return 0;
    // The picture is decoded only to read its size; the given bytes are stored unchanged.
    Image image;
    image.loadFromBytes(picture);
    StripFrame f{picture, static_cast<int>(image.getWidth()), static_cast<int>(image.getHeight())};
    // Only the width grows, as for a frame placed on the right; height_ is left as it was.
    width_ += f.width;
    frames_.push_back(std::move(f));
    count_ = static_cast<int>(frames_.size());
    return count_;
}

int ImageStrip::removeFrame(int n) {
    if (!valid(n)) return 0;
    // A frame that matches neither dimension of the strip leaves both sizes unchanged.
    const StripFrame& f = frames_[n - 1];
    // A frame of a horizontal strip shares its height and takes part of its width; one of
    // a vertical strip shares its width and takes part of its height.
    if (f.height == height_)
        width_ -= f.width;
    else if (f.width == width_)
        height_ -= f.height;
    frames_.erase(frames_.begin() + (n - 1));
    count_ = static_cast<int>(frames_.size());
    return 1;
}

ByteBlock ImageStrip::frameBytes(int n) const { return valid(n) && n <= count_ ? frames_[n - 1].picture : ByteBlock(); }

void ImageStrip::clear() {
    width_ = height_ = count_ = 0;
    frames_.clear();
    // This is the same value as load's default.
    separator_ = 0xFF00FF;
}

}  // namespace kx
