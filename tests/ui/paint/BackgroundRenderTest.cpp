// The background surface of real attached forms under Wine: frame, border, picture
// placement, caption images, the title band and the window region. Wine does not smooth
// shapes, so border pixels are exact.
#include <gtest/gtest.h>

#include <vector>

#include "PaintTestSupport.h"
#include "graphics/Bitmap.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/TitleAndText.h"

using namespace painttest;

namespace {

constexpr int kBlueBorder = 0xFF0000;  // 0x00BBGGRR

ByteBlock solidPicture(int w, int h, kx::ArgbColor argb, const char* format = kx::kImageFormatPng) {
    return kxtest::makePicture(w, h, [argb](int, int) { return argb; }, format);
}

// A picture whose colours vary, so a misplaced copy shows.
kx::ArgbColor gradientAt(int x, int y) {
    // The divisors match the 588 x 438 main-window picture, so red runs 0 to 255 across its width
    // and green down its height, with blue fixed at 0x40. A copy placed even one pixel off then
    // differs.
    return 0xFF000000u | static_cast<unsigned>((x * 255 / 588) << 16) | static_cast<unsigned>((y * 255 / 438) << 8) | 0x40u;
}

// A layered main window with a blue border, rounded corners, an opaque white background and the
// picture at layout 0, without a title. Tests change single fields from here.
AttachOptions mainWindowOptions(const ByteBlock& picture) {
    AttachOptions o;
    o.layered = true;
    o.border = true;
    o.borderColor = kBlueBorder;
    o.roundedCorners = true;
    o.backgroundColor = 0xFFFFFF;
    o.backgroundAlpha = 255;
    o.backgroundImage = picture;
    o.backgroundLayout = 0;
    o.showTitle = false;
    return o;
}

int channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Each of the four channels, alpha included, may differ by up to tolerance to absorb rounding in
// blending.
void expectNear(std::uint32_t got, std::uint32_t want, int tolerance, const char* what) {
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(channel(got, shift), channel(want, shift), tolerance)
            << what << std::hex << " got " << got << " want " << want;
}

// Row-major, so pixel (x, y) sits at index y * w + x.
std::vector<std::uint32_t> pixelsOf(HDC dc, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(surfacePixel(dc, x, y));
    return out;
}

}  // namespace

TEST(BackgroundRender, MainWindowFrameBorderAndPicture) {
    // The JPEG is also decoded here, so expected interior pixels come from the same lossy decode
    // the form draws rather than from gradientAt.
    const ByteBlock jpeg = kxtest::makePicture(588, 438, gradientAt, kx::kImageFormatJpeg);
    kx::Bitmap decoded;
    ASSERT_EQ(decoded.loadFromBytes(jpeg), 1);
    AttachedForm f(588, 438, mainWindowOptions(jpeg));
    ASSERT_EQ(f.form.borderWidth, 3);
    f.form.renderBackground();
    HDC bg = f.form.backgroundDC();
    ASSERT_NE(bg, nullptr);

    EXPECT_LE(surfacePixel(bg, 0, 0) >> 24, 50u) << "corner outside the frame path";
    EXPECT_EQ(surfacePixel(bg, 0, 0), 0u);
    EXPECT_EQ(surfacePixel(bg, 587, 437), 0u);
    // Top edge: the outer line at alpha 50 alone, then the main line, then the white line.
    EXPECT_EQ(surfacePixel(bg, 294, 0), premultiplied(kx::colorToArgb(kBlueBorder, 50)));
    EXPECT_EQ(surfacePixel(bg, 0, 219), premultiplied(kx::colorToArgb(kBlueBorder, 50)));
    // The white line is alpha 100 over an opaque picture pixel, so each channel is 100 + under *
    // 155 / 255. An under channel of 128 gives 100 + 77 = 177; the tolerance of 2 covers rounding.
    const std::uint32_t under = decoded.getPixel(294, 2);
    std::uint32_t white100 = 0xFF000000;
    for (int shift : {0, 8, 16})
        white100 |= static_cast<std::uint32_t>(100 + channel(under, shift) * 155 / 255) << shift;
    expectNear(surfacePixel(bg, 294, 2), white100, 2, "white line over the picture");
    EXPECT_EQ(surfacePixel(bg, 294, 1) >> 24, 0xFFu) << "the main line lies on the picture";
    // Channel 0 of ARGB is blue, so the blue main line raises it above the picture beneath.
    EXPECT_GT(channel(surfacePixel(bg, 294, 1), 0), channel(under, 0)) << "blue of the main line";
    // The interior is the picture.
    for (POINT p : {POINT{10, 10}, POINT{294, 219}, POINT{580, 430}, POINT{100, 300}})
        expectNear(surfacePixel(bg, p.x, p.y), decoded.getPixel(p.x, p.y), 1, "interior");
}

// Restored, column 199 holds the faint outer line and column 198 the opaque main line. Maximized,
// the main line moves out to column 199, so that pixel is opaque and no longer the outer colour.
TEST(BackgroundRender, MaximizedLinesMoveOutward) {
    AttachOptions o = mainWindowOptions(ByteBlock());
    AttachedForm f(200, 100, o);
    f.form.renderBackground();
    const std::uint32_t outer = premultiplied(kx::colorToArgb(kBlueBorder, 50));
    EXPECT_EQ(surfacePixel(f.form.backgroundDC(), 199, 50), outer);
    EXPECT_GT(surfacePixel(f.form.backgroundDC(), 198, 50) >> 24, 150u) << "the main line";
    f.form.maximized = 1;
    f.form.renderBackground();
    EXPECT_GT(surfacePixel(f.form.backgroundDC(), 199, 50) >> 24, 150u) << "the main line at the edge";
    EXPECT_NE(surfacePixel(f.form.backgroundDC(), 199, 50), outer);
}

TEST(BackgroundRender, ColourNoneLeavesTheInteriorTransparent) {
    AttachOptions o = mainWindowOptions(ByteBlock());
    // -1 means no colour: the interior stays fully transparent, while the outer border line on the
    // top edge is still drawn.
    o.backgroundColor = -1;
    AttachedForm f(200, 100, o);
    f.form.renderBackground();
    EXPECT_EQ(surfacePixel(f.form.backgroundDC(), 100, 50), 0u);
    EXPECT_EQ(surfacePixel(f.form.backgroundDC(), 100, 0), premultiplied(kx::colorToArgb(kBlueBorder, 50)));
}

TEST(BackgroundRender, PicturePlacementByLayoutMode) {
    const kx::ArgbColor red = 0xFFFF0000;
    const std::uint32_t blue = 0xFF0000FF;
    struct Row {
        const char* name;
        bool layered;
        int layout, w, h, pw, ph;
        std::vector<POINT> picture, background;
    };
    // Layout 1 is top right, 2 centred, 3 stretched, 4 tiled. Centred in 301 x 200, a 100 x 50
    // picture starts at (301 - 100) / 2 = 100 and (200 - 50) / 2 = 75, so it spans x 100 to 199
    // and y 75 to 124. The background points are one pixel past each of those edges.
    const std::vector<Row> rows = {
        {"centred", true, 2, 301, 200, 100, 50, {{100, 75}, {199, 124}}, {{99, 75}, {100, 74}, {200, 124}, {199, 125}}},
        {"top right", true, 1, 200, 100, 30, 20, {{170, 0}, {199, 19}}, {{169, 0}, {170, 20}}},
        {"stretched", true, 3, 200, 100, 30, 20, {{0, 0}, {199, 99}}, {}},
        {"tiled, layered: once", true, 4, 200, 100, 30, 20, {{0, 0}, {29, 19}}, {{30, 5}, {5, 20}}},
        {"tiled, not layered", false, 4, 200, 100, 30, 20, {{0, 0}, {35, 5}, {5, 25}, {199, 99}}, {}},
    };
    for (const Row& row : rows) {
        AttachOptions o;
        o.layered = row.layered;
        // As 0x00BBGGRR, 0xFF0000 is blue, which appears as ARGB 0xFF0000FF on the surface.
        o.backgroundColor = 0xFF0000;  // blue
        o.backgroundImage = solidPicture(row.pw, row.ph, red);
        o.backgroundLayout = row.layout;
        o.showTitle = false;
        AttachedForm f(row.w, row.h, o);
        f.form.renderBackground();
        HDC bg = f.form.backgroundDC();
        for (POINT p : row.picture) EXPECT_EQ(surfacePixel(bg, p.x, p.y), red) << row.name << ' ' << p.x << ',' << p.y;
        for (POINT p : row.background) EXPECT_EQ(surfacePixel(bg, p.x, p.y), blue) << row.name << ' ' << p.x << ',' << p.y;
    }
}

TEST(BackgroundRender, CaptionImageFromASurfaceLandsInPlace) {
    AttachOptions o;
    o.backgroundColor = 0xFFFFFF;
    o.showTitle = false;
    AttachedForm f(200, 100, o);
    kx::MemorySurface source = kx::createBlankDCForRect(RECT{0, 0, 20, 10});
    auto* bits = static_cast<std::uint32_t*>(source.bits());
    // 200 pixels fill the whole 20 x 10 source with opaque red.
    for (int i = 0; i < 200; ++i) bits[i] = 0xFFFF0000;
    // A 20 x 10 source copied to (50, 40) at the same size and alpha 255. The checks below take
    // both inner corners and the pixel one past the left, right and bottom edges.
    ASSERT_EQ(f.form.addOverlayFromDC(source.dc(), 20, 10, 50, 40, 20, 10, 255, 0), 1);
    f.form.renderBackground();
    HDC bg = f.form.backgroundDC();
    EXPECT_EQ(surfacePixel(bg, 50, 40), 0xFFFF0000u);
    EXPECT_EQ(surfacePixel(bg, 69, 49), 0xFFFF0000u);
    EXPECT_EQ(surfacePixel(bg, 49, 40), 0xFFFFFFFFu);
    EXPECT_EQ(surfacePixel(bg, 70, 49), 0xFFFFFFFFu);
    EXPECT_EQ(surfacePixel(bg, 50, 50), 0xFFFFFFFFu);
}

TEST(BackgroundRender, PresentAndRepaintOnlyWhenAsked) {
    AttachOptions o;
    o.backgroundColor = 0x00FF00;
    AttachedForm f(200, 100, o);
    f.show();
    FaceItem item;
    item.create(f.window(), RECT{10, 10, 30, 30}, solidFace(0xFF000000));
    FrameRecorder frames;
    // With both flags false the background is only composed: no frame is presented and no item
    // repaints. With both true, exactly one frame and one item paint follow.
    f.form.renderBackground(false, false);
    EXPECT_EQ(frames.count(f.window()), 0);
    EXPECT_EQ(item.paints, 0);
    f.form.renderBackground(true, true);
    EXPECT_EQ(frames.count(f.window()), 1);
    EXPECT_EQ(item.paints, 1);
    EXPECT_EQ(frames.last(f.window()).pixel(100, 50), 0xFF00FF00u);
}

TEST(BackgroundRender, RoundedRegionOnlyForAPlainWindow) {
    for (bool layered : {false, true}) {
        AttachOptions o;
        o.layered = layered;
        o.border = true;
        o.roundedCorners = true;
        o.backgroundColor = 0xFFFFFF;
        AttachedForm f(200, 100, o);
        // Only a plain window gets a rounded region. Its top-left pixel (0, 0) is cut away while
        // the middle of the right edge stays inside; a layered form keeps no region at all.
        f.form.updateRoundedRegion();
        win::unique_hrgn region(CreateRectRgn(0, 0, 0, 0));
        const int kind = GetWindowRgn(f.window(), region.get());
        if (layered) {
            EXPECT_EQ(kind, ERROR) << "a layered form keeps no region";
            continue;
        }
        ASSERT_NE(kind, ERROR);
        EXPECT_FALSE(PtInRegion(region.get(), 0, 0));
        EXPECT_TRUE(PtInRegion(region.get(), 100, 50));
        EXPECT_TRUE(PtInRegion(region.get(), 199, 50));
    }
}

TEST(TitleDrawing, YaHeiSitsThreePixelsHigher) {
    AttachOptions o;
    o.backgroundColor = 0x404040;
    o.showTitle = true;
    AttachedForm f(300, 60, o);
    f.form.text(Text("标题Title"), false);
    std::vector<std::vector<std::uint32_t>> rows;
    // The same title is rendered in each face and the whole surface captured.
    for (const char* face : {"宋体", "微软雅黑"}) {
        f.form.setTitleFont(Text(face), {}, 13, 0, true, {}, false);
        f.form.layoutTitle();
        f.form.renderBackground();
        rows.push_back(pixelsOf(f.form.backgroundDC(), 300, 60));
    }
    int inked = 0;
    for (int y = 3; y < 40; ++y)
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t song = rows[0][y * 300 + x];
            // The second face's pixels at row y - 3 must equal the first face's at row y, i.e. the
            // same image moved up three pixels.
            ASSERT_EQ(rows[1][(y - 3) * 300 + x], song) << x << ',' << y;
            // The bottom-right pixel is assumed to be plain background, so pixels differing from
            // it count as title ink.
            inked += song != rows[0][59 * 300 + 299];
        }
    EXPECT_GT(inked, 20) << "the title was drawn";
}

TEST(TitleDrawing, ATitleChangeLeavesNoGhostPixels) {
    AttachOptions o = mainWindowOptions(kxtest::makePicture(300, 120, gradientAt));
    o.showTitle = true;
    AttachedForm f(300, 120, o);
    f.form.setTitleFont(Text("微软雅黑"), 0xFFFFFF, 13, 0, true, 0x808080, false);
    f.show();
    // Changing the text redraws the title on the shown form. The surface left after two changes
    // must match a full re-render exactly, with no pixels of the longer or earlier text left
    // behind.
    f.form.text(Text("出错了【倒计时：5】"));
    f.form.text(Text("出错了【倒计时：4】"));
    const std::vector<std::uint32_t> changed = pixelsOf(f.form.backgroundDC(), 300, 120);
    f.form.renderBackground();
    const std::vector<std::uint32_t> fresh = pixelsOf(f.form.backgroundDC(), 300, 120);
    int differing = 0;
    for (size_t i = 0; i < fresh.size(); ++i) differing += changed[i] != fresh[i];
    EXPECT_EQ(differing, 0);
}

TEST(TitleDrawing, FaceFallbackOverTheInstalledFaces) {
    struct Row {
        const char* face;
        std::vector<Text> installed;
        const char* expected;
    };
    // The requested face wins if installed. Otherwise the first installed of the two fallbacks is
    // taken, and with neither installed the last one is still returned. An uninstalled fallback
    // face requested directly falls back the same way.
    const std::vector<Row> rows = {
        {"Tahoma", {"Tahoma", "微软雅黑"}, "Tahoma"},
        {"NoSuchFace", {"微软雅黑", "宋体"}, "微软雅黑"},
        {"NoSuchFace", {"宋体"}, "宋体"},
        {"NoSuchFace", {}, "宋体"},
        {"微软雅黑", {"宋体"}, "宋体"},
    };
    for (const Row& row : rows) {
        auto installed = [&](const Text& f) {
            for (const Text& i : row.installed)
                if (i == f) return true;
            return false;
        };
        EXPECT_EQ(installedTitleFace(row.face, installed), row.expected) << row.face;
    }
}

TEST(TitleDrawing, SetTitleFontKeepsWhatIsNotGiven) {
    AttachedForm f(200, 60);
    f.form.setTitleFont(Text("宋体"), 0x112233, 15, 1, false, 0x445566, false);
    // An empty argument leaves that field as set before, so only the colour changes; glow stays
    // false from the first call.
    f.form.setTitleFont({}, 0x00FF00, {}, {}, {}, {}, false);
    EXPECT_EQ(f.form.titleFont.face, "宋体");
    EXPECT_EQ(f.form.titleFont.color, 0x00FF00);
    EXPECT_EQ(f.form.titleFont.size, 15);
    EXPECT_EQ(f.form.titleFont.style, 1);
    EXPECT_FALSE(f.form.titleFont.glow);
    EXPECT_EQ(f.form.titleFont.glowColor, 0x445566);
}

TEST(BackgroundRender, LayeredModeAndLayoutSetters) {
    AttachedForm f(200, 100);
    ASSERT_TRUE(GetWindowLongA(f.window(), GWL_EXSTYLE) & WS_EX_LAYERED);
    SetWindowLongA(f.window(), GWL_EXSTYLE, GetWindowLongA(f.window(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    // Only WS_EX_LAYERED is cleared or set: the tool-window bit added above survives, and the mode
    // is mirrored into the window property and the layered field.
    f.form.setLayeredMode(false);
    EXPECT_FALSE(GetWindowLongA(f.window(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_TRUE(GetWindowLongA(f.window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "other bits kept";
    EXPECT_EQ(readProp(f.window(), prop::layeredMode), 0);
    EXPECT_EQ(f.form.layered, 0);
    f.form.setLayeredMode(true);
    EXPECT_TRUE(GetWindowLongA(f.window(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(readProp(f.window(), prop::layeredMode), 1);
    EXPECT_EQ(f.form.layered, 1);
    f.form.setBackgroundLayout(3);
    EXPECT_EQ(f.form.backgroundLayout, 3);
    f.form.borderWidth = 3;
    // innerRect insets the window by borderWidth on every side: 200 x 100 with 3 gives (3, 3, 197,
    // 97).
    const RECT inner = f.form.innerRect();
    EXPECT_EQ(inner.left, 3);
    EXPECT_EQ(inner.top, 3);
    EXPECT_EQ(inner.right, 197);
    EXPECT_EQ(inner.bottom, 97);
}
