/*
 * Tests how a form turns its composed window into picture bytes and single colours, and how
 * copyDCToBitmap copies a memory surface. Most tests build an AttachedForm with a blue background
 * and lay FaceItem faces on it. They then compare the results with composeWindow or with fixed
 * colours. Snapshots are checked by decoding their bytes with kx::Bitmap, and colour queries are
 * read in the 0x00BBGGRR form. The last test checks that a copy leaves its source DC and bitmap
 * alive when passed 0, and releases both under the default argument.
 */
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"
#include "ui/paint/WindowSnapshots.h"

using namespace painttest;

namespace {

// Options for a form with a blue background; the caller picks layering, so one test can run both
// kinds of form.
AttachOptions coloured(bool layered) {
    AttachOptions o;
    o.layered = layered;
    o.backgroundColor = 0xFF0000;  // blue
    return o;
}

// Opaque faces only: a snapshot's formats keep colour, not alpha.
std::uint32_t stripes(int x, int y) { return 0xFF000000u | ((x * 7) << 16) | ((y * 11) << 8) | 0x33; }

}  // namespace

TEST(Snapshot, WithoutArgumentsABmpOfTheComposedWindowEvenWhileHidden) {
    // The form is never shown here, so the snapshot must come from composition.
    AttachedForm f(200, 100, coloured(true));
    FaceItem face;
    face.create(f.window(), RECT{20, 10, 50, 30}, stripes);
    Text format;
    // With no format or size given, the format used is written back through the pointer and the
    // picture keeps the window's 200 by 100 size.
    const ByteBlock bytes = f.form.snapshot(&format);
    EXPECT_EQ(format, Text(kx::kImageFormatBmp));
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    kx::Bitmap picture;
    ASSERT_EQ(picture.loadFromBytes(bytes), 1);
    ASSERT_EQ(picture.getWidth(), 200u);
    ASSERT_EQ(picture.getHeight(), 100u);
    // Every third pixel in each direction is compared with a fresh composition, with alpha forced
    // to opaque because the BMP keeps only colour.
    kx::MemorySurface composed = composeWindow(f.window());
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(picture.getPixel(x, y) | 0xFF000000u, surfacePixel(composed.dc(), x, y)) << x << ',' << y;
}

TEST(Snapshot, AGivenFormatAndSizeScaleThePicture) {
    AttachedForm f(200, 150, coloured(true));
    FaceItem face;
    // Rows of red and green: a stretch that ANDs the rows it drops would turn them black.
    face.create(f.window(), RECT{0, 0, 100, 150}, [](int, int y) { return y % 2 ? 0xFF00FF00u : 0xFFFF0000u; });
    Text format = kx::kImageFormatPng;
    // Asking for 100 by 75 halves both sides of the 200 by 150 window.
    const ByteBlock bytes = f.form.snapshot(&format, 100, 75);
    kx::Bitmap picture;
    ASSERT_EQ(picture.loadFromBytes(bytes), 1);
    EXPECT_EQ(picture.getRawFormat(), Text(kx::kImageFormatPng));
    EXPECT_EQ(picture.getWidth(), 100u);
    EXPECT_EQ(picture.getHeight(), 75u);
    // x 20 maps back into the striped face, so either stripe colour passes; black would mean the
    // stretch merged rows.
    const std::uint32_t left = picture.getPixel(20, 40) | 0xFF000000u;
    EXPECT_TRUE(left == 0xFFFF0000u || left == 0xFF00FF00u) << std::hex << left;
    // x 80 maps back to x 160, past the face's 100 pixel width, so the blue background shows, read
    // here as ARGB.
    EXPECT_EQ(picture.getPixel(80, 40) | 0xFF000000u, 0xFF0000FFu);
    // A format text the snapshot does not recognise yields no bytes at all.
    Text unknown = "{00000000-0000-0000-0000-000000000000}";
    EXPECT_TRUE(f.form.snapshot(&unknown).empty());
}

TEST(ColorAt, ALayeredFormComposesAndAnOtherFormReadsItsLastComposition) {
    for (bool layered : {true, false}) {
        AttachedForm f(200, 100, coloured(layered));
        FaceItem face;
        face.create(f.window(), RECT{10, 10, 40, 40}, [](int, int) { return 0xFFFF0000u; });
        // After renderBackground both kinds of form read the red face at 20,20.
        f.form.renderBackground(true, false);
        EXPECT_EQ(f.form.colorAt(20, 20), 0x0000FF) << layered;  // red as 0x00BBGGRR
        face.setFace([](int, int) { return 0xFF00FF00u; });
        // A change not yet presented: only a layered form composes afresh for the query.
        EXPECT_EQ(f.form.colorAt(20, 20), layered ? 0x00FF00 : 0x0000FF) << layered;
        // 60,60 lies outside the face at 10..40, so the blue background answers.
        EXPECT_EQ(f.form.colorAt(60, 60), 0xFF0000) << layered;
    }
    // A form never attached has no pixels and answers -1.
    Form none;
    EXPECT_EQ(none.colorAt(1, 1), -1);
}

// A form embedded away from its layered host's corner: its pixels lie at its own place in
// the host's composition, where the host's own face at the same coordinates would mislead.
TEST(ColorAt, AnEmbeddedFormOfALayeredHostReadsItsOwnPixels) {
    AttachedForm host(200, 100, coloured(true));
    FaceItem hostFace;
    hostFace.create(host.window(), RECT{0, 0, 100, 50}, [](int, int) { return 0xFF00FF00u; });
    // The child sits at 130,40 in the host. Reading the host's composition at the child's own
    // coordinates would hit the host's green face, so every answer below must be the child's
    // colours.
    HWND childWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 130, 40, 50, 40, host.window(),
                                       nullptr, nullptr, nullptr);
    Form child;
    AttachChildOptions o;
    o.backgroundColor = 0x00FFFF;  // yellow
    o.backgroundAlpha = 255;
    ASSERT_EQ(child.attachToChildWindow(childWindow, o), childWindow);
    child.renderBackground();
    FaceItem childFace;
    childFace.create(childWindow, RECT{0, 0, 10, 10}, [](int, int) { return 0xFFFF0000u; });
    host.show();
    struct Case {
        int x, y;
        int color;  // 0x00BBGGRR
    };
    // 5,5 and 9,9 fall on the child's 10 by 10 red face; 10,10 is just past it and shows the
    // yellow background, as does 49,39, the child's last pixel.
    const Case cases[] = {{5, 5, 0x0000FF}, {9, 9, 0x0000FF}, {10, 10, 0x00FFFF}, {20, 20, 0x00FFFF},
                          {49, 39, 0x00FFFF}};
    for (const Case& c : cases) EXPECT_EQ(child.colorAt(c.x, c.y), c.color) << c.x << ',' << c.y;
    DestroyWindow(childWindow);
}

TEST(CopyDCToBitmap, CopiesTheAreaAndReleasesTheSourceOnlyWhenAsked) {
    kx::MemorySurface source = kx::createBlankDCForRect(RECT{0, 0, 6, 4});
    auto* bits = static_cast<std::uint32_t*>(source.bits());
    // Each of the 24 pixels of the 6 by 4 surface differs by its index, so copying the wrong pixel
    // would show.
    for (int i = 0; i < 24; ++i) bits[i] = 0x80402010u + static_cast<std::uint32_t>(i);
    const std::uint32_t corner = surfacePixel(source.dc(), 5, 3);

    // A last argument of 0 keeps the source: the DC stays a memory DC and its corner pixel is
    // unchanged.
    win::unique_hbitmap kept = copyDCToBitmap(source.dc(), 6, 4, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(GetObjectType(source.dc()), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(surfacePixel(source.dc(), 5, 3), corner);
    {
        // The copy is selected into a fresh DC so its corner can be read back and compared with
        // the source.
        win::unique_hdc dc(CreateCompatibleDC(nullptr));
        win::SelectObjectScope selected(dc.get(), kept.get());
        EXPECT_EQ(surfacePixel(dc.get(), 5, 3), corner);
    }
    HBITMAP sourceBitmap = source.bitmap();
    // detach takes the DC out of the surface's hands. With the default argument, the copy then
    // releases both the DC and its bitmap, which GetObjectType reports as 0.
    HDC dc = source.detach();
    win::unique_hbitmap released = copyDCToBitmap(dc, 6, 4);
    EXPECT_TRUE(released);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(sourceBitmap), 0u);
}
