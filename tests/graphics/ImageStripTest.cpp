/*
 * Tests for cutting one wide picture into frames, either where key-coloured separator columns mark
 * row 2 or at a fixed width or height. runsBetweenSeparators turns a per-column separator mask
 * into runs of first column and width. ImageStrip.load returns a frame count; frames are then
 * numbered from 1 and read back as encoded bytes with their sizes. The helpers build pictures
 * whose pixels record their own column, so sourceColumn can show which part of the source each
 * frame holds.
 */
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "graphics/ImageStrip.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace kx;

namespace {
const ArgbColor kMagenta = 0xFFFF00FF;
const ArgbColor kDarkMagenta = 0xFF7F007F;

// A strip whose separator columns carry `key` in row 2; every other pixel encodes its own
// column, so each frame's content shows where it was cut.
ByteBlock stripPicture(int w, int h, const std::vector<int>& separators, ArgbColor key = kMagenta) {
    // makePicture calls the lambda once per pixel, so the separators only change the pixels of row
    // 2.
    return kxtest::makePicture(w, h, [&](int x, int y) -> ArgbColor {
        for (int s : separators)
            if (x == s && y == 2) return key;
        // The column sits above the low byte and the row in the low byte; for example x = 130, y =
        // 2 gives 0xFF008202.
        return 0xFF000000u | static_cast<ArgbColor>(x << 8) | static_cast<ArgbColor>(y);
    });
}

// The column encoded in pixel (x, 0) of a frame, -1 when it cannot be decoded.
int sourceColumn(const ByteBlock& frame, int x) {
    Bitmap b;
    // Returns -1 when the bytes don't decode, as with the empty bytes of a zero-width frame.
    if (!b.loadFromBytes(frame)) return -1;
    return static_cast<int>((b.getPixel(x, 0) >> 8) & 0xFFFF);
}
}  // namespace

// Each separator ends one run and the next run starts just after it, so n separators give n + 1
// runs. Separators at an edge or side by side give zero-width runs, and a zero-width mask still
// gives one empty run.
TEST(StripRuns, SeparatorColumnsDivideTheRuns) {
    auto cols = [](int w, std::vector<int> seps) {
        std::vector<bool> v(w, false);
        for (int s : seps) v[s] = true;
        return v;
    };
    struct Row {
        int width;
        std::vector<int> seps;
        std::vector<std::pair<int, int>> runs;  // first, width
    } rows[] = {
        {10, {}, {{0, 10}}},
        {10, {4}, {{0, 4}, {5, 5}}},
        {10, {0}, {{0, 0}, {1, 9}}},
        {10, {9}, {{0, 9}, {10, 0}}},
        {10, {3, 4}, {{0, 3}, {4, 0}, {5, 5}}},
        {131, {21, 43, 65, 87, 109}, {{0, 21}, {22, 21}, {44, 21}, {66, 21}, {88, 21}, {110, 21}}},
        {0, {}, {{0, 0}}},
    };
    for (const Row& r : rows) {
        auto runs = runsBetweenSeparators(cols(r.width, r.seps));
        ASSERT_EQ(runs.size(), r.runs.size()) << r.width;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, r.runs[i].first) << r.width << " run " << i;
            EXPECT_EQ(runs[i].width, r.runs[i].second) << r.width << " run " << i;
        }
    }
}

TEST(ImageStripTest, CheckBoxGlyphsCutIntoSixFrames) {
    ImageStrip strip;
    // The frames are the runs of the 131-wide picture: frame 1 holds columns 0..20 and frame 6
    // holds 110..130.
    ASSERT_EQ(strip.load(stripPicture(131, 16, {21, 43, 65, 87, 109})), 6);
    EXPECT_EQ(strip.width(), 131);
    EXPECT_EQ(strip.height(), 16);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(strip.frameWidth(n), 21) << n;
        EXPECT_EQ(strip.frameHeight(n), 16) << n;
    }
    Bitmap first, last;
    ASSERT_EQ(first.loadFromBytes(strip.frameBytes(1)), 1);
    EXPECT_EQ(first.getWidth(), 21u);
    EXPECT_EQ(first.getHeight(), 16u);
    // Each frame is re-encoded as PNG, whatever the source was.
    EXPECT_EQ(first.getRawFormat(), kImageFormatPng);
    EXPECT_EQ(sourceColumn(strip.frameBytes(1), 0), 0);
    EXPECT_EQ(sourceColumn(strip.frameBytes(1), 20), 20);
    EXPECT_EQ(sourceColumn(strip.frameBytes(6), 0), 110);
    EXPECT_EQ(sourceColumn(strip.frameBytes(6), 20), 130);
}

TEST(ImageStripTest, NoSeparatorGivesOneWholeFrame) {
    ImageStrip strip;
    ASSERT_EQ(strip.load(stripPicture(12, 5, {})), 1);
    EXPECT_EQ(strip.frameWidth(1), 12);
    EXPECT_EQ(strip.frameHeight(1), 5);
    EXPECT_EQ(sourceColumn(strip.frameBytes(1), 11), 11);
}

TEST(ImageStripTest, SeparatorsAtTheEdgesAndSideBySideGiveEmptyFrames) {
    ImageStrip strip;
    // Separators at 0, 4, 5 and 9 of a 10-wide strip: runs "", 1..3, "", 6..8, "".
    ASSERT_EQ(strip.load(stripPicture(10, 4, {0, 4, 5, 9})), 5);
    int widths[] = {0, 3, 0, 3, 0};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(strip.frameWidth(n), widths[n - 1]) << n;
        // A zero-width frame has no bytes at all rather than an encoded empty picture.
        EXPECT_EQ(strip.frameBytes(n).empty(), widths[n - 1] == 0) << n;
    }
    EXPECT_EQ(sourceColumn(strip.frameBytes(2), 0), 1);
    // Frame 4 starts at column 6, so its x = 2 came from source column 8.
    EXPECT_EQ(sourceColumn(strip.frameBytes(4), 2), 8);
}

// The key is given without alpha, yet it matches the opaque dark-magenta pixels; the magenta pixel
// at x = 5 is not a separator and stays in frame 1. 41 = 3 * 13 + 2 gives three 13-wide frames.
TEST(ImageStripTest, OtherSeparatorColourLeavesMagentaInsideFrames) {
    ImageStrip strip;
    ByteBlock pic = kxtest::makePicture(41, 24, [](int x, int y) -> ArgbColor {
        if (y == 2 && (x == 13 || x == 27)) return kDarkMagenta;
        if (y == 2 && x == 5) return kMagenta;
        return 0xFF000000u | static_cast<ArgbColor>(x << 8);
    });
    ASSERT_EQ(strip.load(pic, 0x7F007F), 3);
    EXPECT_EQ(strip.separatorColor(), 0x7F007Fu);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(strip.frameWidth(n), 13) << n;
    Bitmap first;
    ASSERT_EQ(first.loadFromBytes(strip.frameBytes(1)), 1);
    EXPECT_EQ(first.getPixel(5, 2), kMagenta);
}

TEST(ImageStripTest, OutOfRangeFramesAreEmpty) {
    ImageStrip strip;
    ASSERT_EQ(strip.load(stripPicture(10, 4, {4})), 2);
    // Frame numbers start at 1, so 0 and count + 1 are both out of range.
    EXPECT_TRUE(strip.frameBytes(0).empty());
    EXPECT_TRUE(strip.frameBytes(3).empty());
    EXPECT_EQ(strip.frameWidth(0), 0);
    EXPECT_EQ(strip.frameWidth(3), 0);
    EXPECT_EQ(strip.frameHeight(3), 0);
}

TEST(ImageStripTest, EmptyAndUndecodablePictures) {
    ImageStrip strip;
    // An empty picture gives no frames but still keeps the separator colour that was passed in.
    EXPECT_EQ(strip.load({}, 0x7F007F), 0);
    EXPECT_EQ(strip.width(), 0);
    EXPECT_EQ(strip.height(), 0);
    EXPECT_EQ(strip.frameCount(), 0);
    EXPECT_EQ(strip.separatorColor(), 0x7F007Fu);

    ByteBlock junk = {1, 2, 3, 4, 5};
    // Undecodable bytes still count as one frame, whereas cutByWidth on the same bytes reports
    // none.
    EXPECT_EQ(strip.load(junk), 1);  // one empty frame of 0 x 0
    EXPECT_EQ(strip.frameWidth(1), 0);
    EXPECT_EQ(strip.frameHeight(1), 0);
    EXPECT_TRUE(strip.frameBytes(1).empty());
    EXPECT_EQ(strip.cutByWidth(junk, 4), 0);
}

TEST(ImageStripTest, AddRemoveAndClear) {
    ImageStrip strip;
    ASSERT_EQ(strip.load(stripPicture(10, 4, {4})), 2);
    // An empty block adds nothing and returns 0.
    EXPECT_EQ(strip.addFrame({}), 0);
    EXPECT_EQ(strip.frameCount(), 2);
    EXPECT_EQ(strip.width(), 10);
    EXPECT_EQ(strip.addFrame(kxtest::makePicture(10, 20, [](int, int) { return 0xFF0000FFu; })), 3);
    // Adding a frame grows the width by that frame's width (10 + 10) but leaves the height at 4,
    // although the new frame is 20 high.
    EXPECT_EQ(strip.width(), 20);
    EXPECT_EQ(strip.height(), 4);
    EXPECT_EQ(strip.frameWidth(3), 10);
    EXPECT_EQ(strip.frameHeight(3), 20);

    EXPECT_EQ(strip.removeFrame(0), 0);
    EXPECT_EQ(strip.removeFrame(4), 0);
    EXPECT_EQ(strip.removeFrame(1), 1);  // the 4-wide frame of the horizontal strip
    EXPECT_EQ(strip.frameCount(), 2);
    // Removing the 4-wide frame takes 20 down to 16.
    EXPECT_EQ(strip.width(), 16);
    EXPECT_EQ(strip.height(), 4);
    EXPECT_EQ(strip.frameWidth(1), 5);

    ImageStrip copy = strip.copy();
    // clear restores the default separator colour; the copy taken before it keeps both frames.
    strip.clear();
    EXPECT_EQ(strip.frameCount(), 0);
    EXPECT_EQ(strip.width(), 0);
    EXPECT_EQ(strip.separatorColor(), 0xFF00FFu);
    EXPECT_EQ(copy.frameCount(), 2);
    EXPECT_FALSE(copy.frameBytes(2).empty());
}

TEST(ImageStripTest, FixedWidthAndHeightCuts) {
    ImageStrip strip;
    ByteBlock pic = stripPicture(12, 6, {});
    // 12 / 4 gives three frames, the third starting at column 8.
    ASSERT_EQ(strip.cutByWidth(pic, 4), 3);
    EXPECT_EQ(sourceColumn(strip.frameBytes(3), 0), 8);
    EXPECT_EQ(strip.frameWidth(2), 4);
    EXPECT_EQ(strip.frameHeight(2), 6);
    // A width of 5 still gives three frames; the last one reports width 5, but its bitmap holds
    // only the 2 remaining columns.
    ASSERT_EQ(strip.cutByWidth(pic, 5), 3);  // the last frame covers columns 10 and 11
    EXPECT_EQ(strip.frameWidth(3), 5);
    Bitmap partial;
    ASSERT_EQ(partial.loadFromBytes(strip.frameBytes(3)), 1);
    EXPECT_EQ(partial.getWidth(), 2u);
    EXPECT_EQ(strip.cutByWidth(pic, 0), 0);
    // Height cuts keep the full width: 6 rows / 3 gives two 12 x 3 frames.
    ASSERT_EQ(strip.cutByHeight(pic, 3), 2);
    EXPECT_EQ(strip.frameWidth(1), 12);
    EXPECT_EQ(strip.frameHeight(1), 3);
    EXPECT_EQ(strip.cutByHeight(pic, -1), 0);
}

TEST(ImageStripTest, GuidesAreDrawnAcrossTheMiddle) {
    ImageStrip strip;
    ByteBlock pic = kxtest::makePicture(20, 10, [](int, int) { return 0xFF000000u; });
    // The third argument asks for guide lines in each 10 x 10 frame, drawn in magenta.
    ASSERT_EQ(strip.cutByWidth(pic, 10, true), 2);
    Bitmap f;
    ASSERT_EQ(f.loadFromBytes(strip.frameBytes(1)), 1);
    // Lines at y = 4 and 6 (h/2 -+ 1) and x = 4 and 6; the middle row and column stay black.
    EXPECT_EQ(f.getPixel(1, 4), kMagenta);
    EXPECT_EQ(f.getPixel(1, 6), kMagenta);
    EXPECT_EQ(f.getPixel(4, 1), kMagenta);
    EXPECT_EQ(f.getPixel(6, 8), kMagenta);
    EXPECT_EQ(f.getPixel(1, 5), 0xFF000000u);
    EXPECT_EQ(f.getPixel(5, 1), 0xFF000000u);
}
