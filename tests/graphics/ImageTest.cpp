/*
 * Tests for the GDI+ wrappers and the pieces they depend on. MemoryStream copies bytes into an
 * HGLOBAL-backed COM stream. Image and Bitmap load from that stream or from files, report sizes
 * and formats as GUID text, and save through the encoder that matches a format. They also clone,
 * rotate, and convert to GDI handles. Most calls return 1 on success and 0 on failure and leave
 * the GDI+ status in lastStatus, which several tests check after a failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "graphics/MemoryStream.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kx;

namespace {
// The standard eight-byte PNG file signature.
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
ByteBlock smallPng() {
    // Multiplication binds tighter than the shift, so the green byte is x * 40 (at most 160) and
    // the blue byte is y.
    return kxtest::makePicture(5, 3, [](int x, int y) { return 0xFF000000u | static_cast<ArgbColor>(x * 40 << 8 | y); });
}
// A block must be longer than the signature, so the signature alone does not count as a PNG.
bool isPng(const ByteBlock& b) { return b.size() > 8 && std::memcmp(b.data(), kPngSignature, 8) == 0; }
}  // namespace

TEST(MemoryStreamTest, CopiesTheBytesAndReadsThemBack) {
    MemoryStream s;
    EXPECT_EQ(s.getSize(), 0u);
    EXPECT_EQ(s.getStream(), nullptr);
    EXPECT_TRUE(s.readBytes().empty());
    s.close();  // closing a closed stream does nothing

    ByteBlock bytes = {1, 2, 3, 4, 5};
    ASSERT_NE(s.openFromBytes(bytes), nullptr);
    EXPECT_EQ(s.getSize(), 5u);
    EXPECT_EQ(s.readBytes(), bytes);
    // The copied bytes live in an HGLOBAL that the stream exposes.
    EXPECT_NE(s.getHglobal(), nullptr);

    // The size argument truncates the copy (3 bytes) or pads it with zeros (8 bytes).
    s.openFromBytes(bytes, 3u);
    EXPECT_EQ(s.readBytes(), (ByteBlock{1, 2, 3}));
    s.openFromBytes(bytes, 8u);
    EXPECT_EQ(s.readBytes(), (ByteBlock{1, 2, 3, 4, 5, 0, 0, 0}));

    // An empty block still creates a stream, with size 0; closing it twice is allowed.
    s.openFromBytes({});
    EXPECT_NE(s.getStream(), nullptr);
    EXPECT_EQ(s.getSize(), 0u);
    EXPECT_TRUE(s.readBytes().empty());
    s.close();
    s.close();
    EXPECT_EQ(s.getStream(), nullptr);
}

TEST(MemoryStreamTest, AttachTakesOverAStream) {
    MemoryStream s;
    IStream* raw = nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    // The stream is created with FALSE, so releasing it does not free the HGLOBAL.
    ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &raw), S_OK);
    EXPECT_EQ(s.attachStream(raw), 1);
    EXPECT_EQ(s.getHglobal(), h);
    // The size is that of the 4-byte HGLOBAL the stream sits on.
    EXPECT_EQ(s.getSize(), 4u);
    s.close();
    EXPECT_EQ(s.getStream(), nullptr);
}

TEST(ImageTest, LoadsMeasuresAndSavesPng) {
    ByteBlock png = smallPng();
    ASSERT_TRUE(isPng(png));
    Image image;
    ASSERT_EQ(image.loadFromBytes(png), 1);
    EXPECT_EQ(lastStatus, 0);
    EXPECT_EQ(image.getWidth(), 5u);
    EXPECT_EQ(image.getHeight(), 3u);
    EXPECT_EQ(image.getRawFormat(), kImageFormatPng);
    EXPECT_GT(image.stream().getSize(), 0u);
    // Saving takes the format as GUID text and looks up the encoder for it.
    ByteBlock again = image.saveToBytes(Text(kImageFormatPng));
    EXPECT_TRUE(isPng(again));
    // Lower case finds no encoder: the comparison is exact.
    Text lower = kImageFormatPng;
    for (char& ch : lower) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(image.saveToBytes(lower).empty());
    // dispose releases both the image and its stream; a second call has nothing to release and
    // returns 0.
    EXPECT_EQ(image.dispose(), 1);
    EXPECT_EQ(image.stream().getStream(), nullptr);
    EXPECT_EQ(image.dispose(), 0);
}

TEST(ImageTest, EmptyBytesFailAndKeepTheStreamUntilRelease) {
    Image image;
    // Loading empty bytes fails with a nonzero status but leaves an open, empty stream behind.
    EXPECT_EQ(image.loadFromBytes({}), 0);
    EXPECT_NE(lastStatus, 0);
    EXPECT_FALSE(image.isCreated());
    EXPECT_NE(image.stream().getStream(), nullptr);
    EXPECT_EQ(image.stream().getSize(), 0u);
    int before = lastStatus;
    // With no image created, dispose returns 0, leaves lastStatus unchanged and does not close the
    // stream.
    EXPECT_EQ(image.dispose(), 0);
    EXPECT_EQ(lastStatus, before);
    EXPECT_NE(image.stream().getStream(), nullptr);
}

TEST(ImageTest, TwoImagesFromOneBlockAreIndependent) {
    ByteBlock png = smallPng();
    Image a, b;
    ASSERT_EQ(a.loadFromBytes(png), 1);
    ASSERT_EQ(b.loadFromBytes(png), 1);
    // Each Image reads its own stream copy, so zeroing the source and disposing a do not affect b.
    png.assign(png.size(), 0);  // the caller's block is not needed after the load
    a.dispose();
    Bitmap copy;
    EXPECT_EQ(b.clone(copy), 1);
    EXPECT_EQ(b.getWidth(), 5u);
    EXPECT_TRUE(isPng(b.saveToBytes()));
}

TEST(ImageTest, RawPixelsHaveNoEncoderAndFilesDefaultToBmp) {
    Bitmap raw;
    ASSERT_EQ(raw.createBlank(4, 4), 1);
    // A bitmap made from raw pixels reports the in-memory format, which has no encoder, so saving
    // without a format yields nothing.
    EXPECT_EQ(raw.getRawFormat(), kImageFormatMemoryBmp);
    EXPECT_TRUE(raw.saveToBytes().empty());
    kxtest::ScopedTempDir dir;
    Text file = dir / "snap.bmp";
    // With no format given, the file is written as BMP, whose header starts with "BM".
    ASSERT_EQ(raw.saveToFileW(toWideText(file)), 1);
    Text saved = kxtest::readText(file);
    ASSERT_GT(saved.size(), 2u);
    EXPECT_EQ(saved.substr(0, 2), "BM");
    Image back;
    ASSERT_EQ(back.loadFromFile(file), 1);
    EXPECT_EQ(back.getRawFormat(), kImageFormatBmp);
    back.dispose();
    // Giving the PNG format explicitly overrides that default.
    EXPECT_EQ(raw.saveToFile(dir / "x.png", Text(kImageFormatPng)), 1);
    EXPECT_TRUE(isPng([&] {
        Text t = kxtest::readText(dir / "x.png");
        return ByteBlock(t.begin(), t.end());
    }()));
}

TEST(ImageTest, GuidTextsAndEncoderList) {
    // GUID text is the braced form, 32 hex digits plus 4 dashes and 2 braces, which makes 38
    // characters.
    EXPECT_EQ(guidToText(ByteBlock(16, 0)), "{00000000-0000-0000-0000-000000000000}");
    GUID zero = textToGuid("");
    EXPECT_EQ(std::memcmp(&zero, ByteBlock(16, 0).data(), 16), 0);
    GUID png = textToGuid(kImageFormatPng);
    EXPECT_EQ(guidToText(png), kImageFormatPng);
    EXPECT_EQ(guidToText(png).size(), 38u);

    std::vector<CodecRecord> encoders;
    int n = encoderList(encoders);
    ASSERT_GT(n, 0);
    bool sawPng = false;
    for (const CodecRecord& c : encoders) {
        if (c.formatId != kImageFormatPng) continue;
        sawPng = true;
        EXPECT_EQ(c.mimeType, "image/png");
        // The signature pattern holds sigCount patterns of sigSize bytes each.
        EXPECT_EQ(c.sigPattern.size(), static_cast<size_t>(c.sigCount) * c.sigSize);
        EXPECT_EQ(findEncoderForFormat(kImageFormatPng), c.classId);
    }
    EXPECT_TRUE(sawPng);
    // No encoder matches the all-zero format.
    EXPECT_TRUE(findEncoderForFormat("{00000000-0000-0000-0000-000000000000}").empty());
}

TEST(ImageTest, GettersOfAnEmptyWrapperReturnZero) {
    Image none;
    EXPECT_EQ(none.getWidth(), 0u);
    // A wrapper with no image returns 0 and records InvalidParameter.
    EXPECT_EQ(lastStatus, Gdiplus::InvalidParameter);
    EXPECT_EQ(none.getRawFormat(), "{00000000-0000-0000-0000-000000000000}");
    int unit = 7;
    RectF r = none.getBounds(unit);
    EXPECT_EQ(r.Width, 0.0f);
    // On failure the out parameters and vectors are left exactly as the caller passed them.
    EXPECT_EQ(unit, 7);
    std::vector<int> delays = {42};
    EXPECT_EQ(none.getFrameDelays(delays), 0);
    EXPECT_EQ(delays, std::vector<int>{42});
    std::vector<int> ids = {9};
    EXPECT_EQ(none.getPropertyIdList(ids), 0);
    EXPECT_EQ(ids, std::vector<int>{9});
}

TEST(ImageTest, FramesPropertiesAndPalette) {
    Image image;
    ASSERT_EQ(image.loadFromBytes(smallPng()), 1);
    std::vector<Text> dims;
    // A PNG has a single frame dimension containing a single frame.
    EXPECT_EQ(image.getFrameDimensionsList(dims), 1);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(image.getFrameCount(dims[0]), 1u);
    EXPECT_EQ(image.selectActiveFrame(dims[0], 0), 1);
    std::vector<int> delays = {42};
    EXPECT_EQ(image.getFrameDelays(delays), 0);  // no frame-delay property on a PNG
    EXPECT_EQ(delays, std::vector<int>{42});
    std::vector<int> ids;
    EXPECT_GE(image.getPropertyIdList(ids), 0);
    // The returned count equals the number of ids written into the vector.
    EXPECT_EQ(static_cast<int>(ids.size()), image.getPropertyIdList(ids));

    Bitmap b;
    ASSERT_EQ(b.createBlank(2, 2, 0x30803), 1);  // 8-bpp indexed
    PaletteRecord p;
    ASSERT_EQ(b.getPalette(p), 1);
    // The palette count matches the number of entries returned.
    EXPECT_EQ(p.count, static_cast<int>(p.entries.size()));
    EXPECT_GT(p.count, 0);
    PaletteRecord mine{0, 2, {0xFF112233, 0xFF445566}};
    EXPECT_EQ(b.setPalette(mine), 1);
    PaletteRecord back;
    ASSERT_EQ(b.getPalette(back), 1);
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.entries, mine.entries);
}

TEST(BitmapTest, BlankCanvasPixelsAndCloning) {
    Bitmap b;
    ASSERT_EQ(b.createBlank(3, 2), 1);
    EXPECT_EQ(b.getPixelFormat(), kPixelFormat32bppArgb);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(b.getPixel(x, y), 0u);
    EXPECT_EQ(b.setPixel(0, 0, 0xFFFF00FF), 1);
    EXPECT_EQ(b.getPixel(0, 0), 0xFFFF00FFu);
    // Reading outside the bitmap returns 0 and leaves a nonzero status.
    EXPECT_EQ(b.getPixel(5, 5), 0u);
    EXPECT_NE(lastStatus, 0);

    Bitmap part;
    EXPECT_EQ(b.cloneArea(RectF(0, 0, 2, 1), kPixelFormat32bppArgb, part), 1);
    EXPECT_EQ(part.getWidth(), 2u);
    EXPECT_EQ(part.getPixel(0, 0), 0xFFFF00FFu);
    // The rectangle goes past the 3 x 2 bitmap, so the clone fails and the target's previous
    // bitmap is gone.
    EXPECT_EQ(b.cloneAreaI(Rect(2, 1, 5, 5), kPixelFormat32bppArgb, part), 0);
    EXPECT_FALSE(part.isCreated());  // a failed clone leaves the target without a bitmap

    Gdiplus::BitmapData data{};
    ASSERT_EQ(b.lockBits(Rect(0, 0, 3, 2), Gdiplus::ImageLockModeRead, kPixelFormat32bppArgb, data), 1);
    EXPECT_EQ(data.Width, 3u);
    // With 32-bpp ARGB locked for reading, the first scan-line word is pixel (0, 0).
    EXPECT_EQ(static_cast<const unsigned*>(data.Scan0)[0], 0xFFFF00FFu);
    EXPECT_EQ(b.unlockBits(data), 1);
    EXPECT_EQ(b.dispose(), 1);
    EXPECT_EQ(b.dispose(), 0);
}

TEST(BitmapTest, LoadedBitmapKeepsItsFormatAndGdiRoundTrip) {
    Bitmap b;
    ASSERT_EQ(b.loadFromBytes(kxtest::makePicture(4, 4, [](int, int) { return 0xFF00FF00u; },
                                                  kImageFormatJpeg)),
              1);
    EXPECT_EQ(b.getRawFormat(), kImageFormatJpeg);
    // Without a format argument, saving re-encodes in the loaded format, JPEG here, whose data
    // begins with the FF D8 start marker.
    ByteBlock re = b.saveToBytes();
    ASSERT_GT(re.size(), 2u);
    EXPECT_EQ(re[0], 0xFF);
    EXPECT_EQ(re[1], 0xD8);

    // The handles are held in owning wrappers so that they are destroyed when the test ends.
    win::unique_hbitmap h(b.toHbitmap());
    ASSERT_TRUE(h);
    Bitmap back;
    ASSERT_EQ(back.fromHbitmap(h.get()), 1);
    EXPECT_EQ(back.getWidth(), 4u);
    win::unique_hicon icon(b.toHicon());
    EXPECT_TRUE(icon);
}

TEST(BitmapTest, RotatedSizes) {
    struct Row {
        float w, h;
        int angle;
        float ow, oh;
    } rows[] = {
        {100, 50, 0, 100, 50}, {100, 50, 90, 50, 100}, {100, 100, 45, 141.4214f, 141.4214f},
        {1, 1, 0, 1, 1},       {10, 20, 180, 10, 20},
    };
    for (const Row& r : rows) {
        float ow = 0, oh = 0;
        // The output is the bounding box of the rotated rectangle: at 45 degrees a 100 x 100
        // square needs 100 * (cos 45 + sin 45), about 141.42, on each side.
        Bitmap::rotatedSize(r.w, r.h, r.angle, ow, oh);
        EXPECT_NEAR(ow, r.ow, 0.001) << r.w << "x" << r.h << "@" << r.angle;
        EXPECT_NEAR(oh, r.oh, 0.001) << r.w << "x" << r.h << "@" << r.angle;
    }
}

TEST(BitmapTest, RotatedCanvasHoldsTheWholePicture) {
    Bitmap src;
    ASSERT_EQ(src.loadFromBytes(kxtest::makePicture(4, 2, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; })),
              1);
    Bitmap same;
    ASSERT_EQ(src.rotateBitmap(0, same), 1);
    // At angle 0 the canvas matches the source exactly.
    EXPECT_EQ(same.getWidth(), 4u);  // not one pixel smaller
    EXPECT_EQ(same.getHeight(), 2u);
    EXPECT_EQ(same.getPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(same.getPixel(3, 1), 0xFF0000FFu);

    Bitmap turned;
    ASSERT_EQ(src.rotateBitmap(90, turned, 0xFF00FF00u), 1);
    EXPECT_EQ(turned.getWidth(), 2u);
    EXPECT_EQ(turned.getHeight(), 4u);
    // Clockwise: the red left column becomes the top row. (Wine leaves the first canvas
    // column of a rotated draw unpainted, so only the second column is compared.)
    EXPECT_EQ(turned.getPixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(turned.getPixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(turned.getPixel(1, 3), 0xFF0000FFu);

    Bitmap sized;
    // The canvas size is truncated to 6 x 4, and centring the 4 x 2 picture offsets it by 1 on
    // each axis, so source (0, 0) lands at (1, 1).
    ASSERT_EQ(src.rotateBitmap(0, sized, 0xFF00FF00u, std::nullopt, Bitmap::CanvasSize{6.9f, 4.2f}), 1);
    EXPECT_EQ(sized.getWidth(), 6u);
    EXPECT_EQ(sized.getPixel(0, 0), 0xFF00FF00u);  // background around the centred picture
    EXPECT_EQ(sized.getPixel(1, 1), 0xFFFF0000u);

    Bitmap none;
    Bitmap target;
    // A source with no image gives a 0 x 0 canvas, so rotation fails and the target stays
    // uncreated.
    EXPECT_EQ(none.rotateBitmap(30, target), 0);  // 0 x 0 canvas
    EXPECT_FALSE(target.isCreated());
    EXPECT_NE(lastStatus, 0);
}
