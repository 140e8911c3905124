// Picture processing of background changes, over pictures drawn and encoded by GDI+ itself.
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/paint/BackgroundPictures.h"

using namespace kx;

namespace {

constexpr ArgbColor kMagenta = 0xFFFF00FF;
constexpr ArgbColor kGreen = 0xFF00C000;

// Every pixel is green except the single magenta marker at (mx, my). Encoding in another format
// keeps the marker but changes the container the check reads.
ByteBlock pictureWithMarker(int w, int h, int mx, int my, const char* format = kImageFormatPng) {
    return kxtest::makePicture(w, h, [=](int x, int y) { return x == mx && y == my ? kMagenta : kGreen; }, format);
}

// Bitwise CRC-32 as PNG chunks carry it: reflected polynomial, register started at all ones and
// inverted at the end. 0u - (c & 1) is all ones only when the low bit is set, so the polynomial is
// XORed in without a branch.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// The PNG grown to exactly totalSize bytes by an ancillary chunk that decoders skip.
ByteBlock grownPng(ByteBlock png, std::size_t totalSize) {
    // The added chunk costs 12 bytes of framing (4 length, 4 type, 4 CRC) on top of its data, so
    // the data length is whatever brings the PNG to exactly totalSize. totalSize must be at least
    // png.size() + 12, since the subtraction is unsigned.
    const std::size_t dataLength = totalSize - png.size() - 12;
    ByteBlock chunk;
    // PNG stores the chunk length big-endian, so the top byte is pushed first.
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<unsigned char>(dataLength >> s));
    const char type[] = "kxPd";
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), dataLength, 0);
    // The PNG CRC covers the type and data but not the length field, hence the offset of four.
    const std::uint32_t crc = crc32(chunk.data() + 4, chunk.size() - 4);
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<unsigned char>(crc >> s));
    // A PNG ends with the 12-byte IEND chunk (zero length, type, CRC), so inserting at end() - 12
    // keeps IEND last.
    png.insert(png.end() - 12, chunk.begin(), chunk.end());  // before IEND
    return png;
}

}  // namespace

// Only a marker in row 1 or column 1 counts; column 0 alone or an interior pixel does not. The
// last two rows pin the size limit: the same marked PNG is accepted at 1,024,000 bytes and refused
// one byte larger.
TEST(PngIsNinePatch, MarkersFormatsAndSize) {
    const ByteBlock marked = pictureWithMarker(20, 12, 5, 1);
    struct Row {
        const char* name;
        ByteBlock picture;
        int expected;
    };
    const Row rows[] = {
        {"marker in the second row", marked, 1},
        {"marker in the second column", pictureWithMarker(20, 12, 1, 7), 1},
        {"marker at the row's last pixel", pictureWithMarker(20, 12, 19, 1), 1},
        {"marker only in the first column", pictureWithMarker(20, 12, 0, 1), 0},
        {"marker off both lines", pictureWithMarker(20, 12, 5, 5), 0},
        {"JPEG", pictureWithMarker(20, 12, 5, 1, kImageFormatJpeg), 0},
        {"not a picture", ByteBlock(64, 7), 0},
        {"PNG of 1,024,000 bytes", grownPng(marked, 1024000), 1},
        {"PNG of 1,024,001 bytes", grownPng(marked, 1024001), 0},
    };
    for (const Row& row : rows) EXPECT_EQ(pngIsNinePatch(row.picture), row.expected) << row.name;
}

TEST(SampleImageColor, UniformPicturesGiveTheirColour) {
    struct Row {
        ArgbColor argb;
        int expected;  // 0x00BBGGRR
    };
    // Each row pairs an ARGB fill with the expected 0x00BBGGRR result, e.g. 0xFF112233 becomes
    // 0x332211 with red and blue swapped and alpha dropped.
    const Row rows[] = {{0xFF112233, 0x332211}, {0xFFFF0000, 0x0000FF}, {0xFF00C000, 0x00C000}, {0xFFFFFFFF, 0xFFFFFF}};
    for (const Row& row : rows) {
        for (const char* format : {kImageFormatPng, kImageFormatBmp}) {
            ByteBlock picture = kxtest::makePicture(30, 20, [&](int, int) { return row.argb; }, format);
            EXPECT_EQ(sampleImageColor(picture), row.expected) << std::hex << row.argb << ' ' << format;
        }
    }
    // Bytes that do not decode give 0.
    ByteBlock broken(16, 1);
    EXPECT_EQ(sampleImageColor(broken), 0);

    kxtest::ScopedTempDir dir("sample");
    kxtest::writeBytes(dir / "p.png", kxtest::makePicture(8, 8, [](int, int) { return 0xFF112233u; }));
    // The overload with a path reads the file into the given block and samples that.
    ByteBlock fromFile;
    EXPECT_EQ(sampleImageColor(fromFile, dir / "p.png"), 0x332211);
    EXPECT_FALSE(fromFile.empty()) << "the file is read into the variable";
}

TEST(ArgbToColor, SwapsRedAndBlueAndSplitsAlpha) {
    int alpha = 0;
    // The alpha byte goes to the out parameter and the colour comes back with red and blue
    // swapped; an alpha of 0 is reported as 0, not dropped.
    EXPECT_EQ(argbToColor(0x80112233, alpha), 0x332211);
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(argbToColor(0x00FF0000, alpha), 0x0000FF);
    EXPECT_EQ(alpha, 0);
}

TEST(FadeImageEdges, DefaultBandsOfAHundredByFifty) {
    const ByteBlock plain = kxtest::makePicture(100, 50, [](int, int) { return kGreen; });
    const int red = 0x0000FF;
    Bitmap right, left;
    ASSERT_EQ(right.loadFromBytes(fadeImageEdges(plain, std::nullopt, red)), 1);
    ASSERT_EQ(right.getWidth(), 100u);
    ASSERT_EQ(right.getHeight(), 50u);
    // 30 pixels: the right band starts at x = 71, the bottom band at y = 21.
    EXPECT_EQ(right.getPixel(70, 10), kGreen);
    EXPECT_NE(right.getPixel(71, 10), kGreen);
    EXPECT_EQ(right.getPixel(10, 20), kGreen);
    EXPECT_NE(right.getPixel(10, 21), kGreen);
    // The fade colour red, 0x0000FF as 0x00BBGGRR, lands in bits 16 to 23 of the ARGB pixel, so
    // that byte measures how far the edge has turned red.
    EXPECT_GE((right.getPixel(99, 10) >> 16) & 0xFF, 0xE0u) << "the far edge is the colour";
    EXPECT_GE((right.getPixel(10, 49) >> 16) & 0xFF, 0xE0u);

    // A band of 20 with side 0 fades the left edge instead of the right, x 0 to 19, leaving x = 20
    // and the far right plain. The bottom band still appears, now starting at y = 31 (50 - 20 +
    // 1), as 71 = 100 - 30 + 1 did for the default 30.
    ASSERT_EQ(left.loadFromBytes(fadeImageEdges(plain, 20, red, 0)), 1);
    EXPECT_GE((left.getPixel(0, 10) >> 16) & 0xFF, 0xE0u) << "the left edge is the colour";
    EXPECT_EQ(left.getPixel(20, 10), kGreen);
    EXPECT_EQ(left.getPixel(99, 10), kGreen);
    EXPECT_EQ(left.getPixel(50, 30), kGreen);
    EXPECT_NE(left.getPixel(50, 31), kGreen);

    // Input that is not a picture gives an empty block rather than a faded copy.
    EXPECT_TRUE(fadeImageEdges(ByteBlock(10, 3), std::nullopt, red).empty());
}
