// The shared text routines, drawn into real GDI+ bitmaps under Wine. One font stands in for
// every face here, so no test relies on a face's own widths.
//
// Cannot run under Wine (a DISABLED_ test below): its GDI+ ignores string trimming, so an
// ellipsis is never drawn.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/StringFormat.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/paint/TitleAndText.h"

using namespace kx;

namespace {

// The fixed canvas scanned by every helper below, and the default layout rectangle at 10, 10, 100
// wide and 20 high.
constexpr int kCanvasW = 160, kCanvasH = 80;
const RectF kLayout(10, 10, 100, 20);

// These extract channels from 0xAARRGGBB.
int alphaOf(ArgbColor c) { return static_cast<int>(c >> 24); }
int redOf(ArgbColor c) { return static_cast<int>((c >> 16) & 0xFF); }
int greenOf(ArgbColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int blueOf(ArgbColor c) { return static_cast<int>(c & 0xFF); }

// Draws into a fresh transparent canvas with white text and glow 0x0000FF, which the pixel tests
// below find as red, so colours here are given as 0x00BBGGRR. A setup failure is recorded with
// EXPECT, so the caller still receives the canvas.
std::unique_ptr<Bitmap> render(const Text& text, GlowTextOptions options = {},
                               const RectF& layout = kLayout, int textColor = 0xFFFFFF,
                               int glowColor = 0x0000FF) {
    auto canvas = std::make_unique<Bitmap>();
    EXPECT_EQ(canvas->createBlank(kCanvasW, kCanvasH), 1);
    Graphics g;
    EXPECT_EQ(g.fromImage(*canvas), 1);
    drawTextInRect(g, text, layout, textColor, glowColor, options);
    return canvas;
}

// Bounds {left, top, right, bottom} (exclusive) of the pixels that pass the test; all 0 when none.
template <typename Pred>
RECT boundsOf(const Bitmap& b, Pred pass) {
    // Starts inverted so that min and max can only tighten the bounds. If no pixel passes, right
    // stays 0 and an all-zero rectangle is returned.
    RECT r{kCanvasW, kCanvasH, 0, 0};
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x)
            if (pass(b.getPixel(x, y))) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right ? r : RECT{};
}

RECT inkBounds(const Bitmap& b) {
    return boundsOf(b, [](ArgbColor c) { return alphaOf(c) > 0; });
}

// Counts every pixel with any alpha, which includes glow and outline as well as text.
int inkCount(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x) n += alphaOf(b.getPixel(x, y)) > 0;
    return n;
}

// Pixel-for-pixel equality over the whole canvas, used to show that two option sets render the
// same.
bool samePixels(const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
    return true;
}

// The thresholds leave room for antialiasing and for the text's alpha of 254.
bool isTextPixel(ArgbColor c) {  // white at alpha 254 over the glow
    return alphaOf(c) >= 250 && redOf(c) >= 230 && greenOf(c) >= 230 && blueOf(c) >= 230;
}
bool isGlowPixel(ArgbColor c) {  // red, any alpha
    return alphaOf(c) > 0 && redOf(c) >= 200 && greenOf(c) <= 80 && blueOf(c) <= 80;
}

}  // namespace

// The empty string measures 1, not 0. A default StringFormat is passed for the format argument.
TEST(MeasureTextWidth, EmptyIsOneAndGrowsWithTextAndSize) {
    StringFormat never;
    EXPECT_EQ(measureTextWidth("", "宋体", 12, 0, never), 1);
    const int one = measureTextWidth("a", "宋体", 12, 0, never);
    const int two = measureTextWidth("ab", "宋体", 12, 0, never);
    const int long_ = measureTextWidth("abababababab", "宋体", 12, 0, never);
    EXPECT_GT(one, 1);
    EXPECT_GT(two, one);
    // Twelve characters must be wider than four times two characters, which only holds if nothing
    // wraps.
    EXPECT_GT(long_, 4 * two);  // one line: nothing wraps in the empty layout rectangle
    EXPECT_GT(measureTextWidth("ab", "宋体", 24, 0, never), two);
    EXPECT_GT(measureTextWidth("安装", "微软雅黑", 13, 0, never), 13);
}

// The test first finds the text's own pixels, then counts red glow pixels. glowFar counts those
// lying more than one pixel to the left, above, or below the text, past where a one-pixel outline
// reaches.
TEST(DrawTextInRect, TextOverGlowAndOutlineInsideTheShiftedRectangle) {
    auto b = render("Hello 你好");
    const RECT text = boundsOf(*b, isTextPixel);
    ASSERT_GT(text.right, 0) << "no text pixel at alpha 254";
    // The glow colour shows around the text, beyond the one-pixel outline.
    int glowBeside = 0, glowFar = 0;
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x) {
            if (!isGlowPixel(b->getPixel(x, y))) continue;
            ++glowBeside;
            if (x < text.left - 1 || y < text.top - 1 || y > text.bottom) ++glowFar;
        }
    EXPECT_GT(glowBeside, 0);
    EXPECT_GT(glowFar, 0) << "the blur spreads past the outline";
    // Every layer stays inside the layout rectangle shifted by up to 2 pixels.
    const RECT ink = inkBounds(*b);
    // Layers are drawn shifted by up to 2 pixels, so ink may reach 112 and 32 but never left of or
    // above 10.
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 10 + 100 + 2);
    EXPECT_LE(ink.bottom, 10 + 20 + 2);
    EXPECT_GE(text.left, 11) << "the text itself starts at the origin + (1, 1)";
}

// A wider glow inks more pixels around the same four letters.
TEST(DrawTextInRect, LargerGlowScaleSpreadsWider) {
    GlowTextOptions sharp, soft;
    sharp.glowScale = 1;
    soft.glowScale = 5;
    EXPECT_GT(inkCount(*render("WWWW", soft)), inkCount(*render("WWWW", sharp)));
}

// No options, an explicit 宋体 at 12 and an empty name must render identically, while size 16 must
// not.
TEST(DrawTextInRect, OmittedFaceAndSizeAreSongTiTwelve) {
    GlowTextOptions explicitFace, emptyFace, larger;
    explicitFace.fontName = "宋体";
    explicitFace.size = 12;
    emptyFace.fontName = "";
    larger.size = 16;
    auto omitted = render("字体Ab");
    EXPECT_TRUE(samePixels(*omitted, *render("字体Ab", explicitFace)));
    EXPECT_TRUE(samePixels(*omitted, *render("字体Ab", emptyFace)));
    EXPECT_FALSE(samePixels(*omitted, *render("字体Ab", larger)));
}

// The caller's name variable receives the face used: "宋体" in place of an omitted name.
TEST(DrawTextInRect, AnOmittedFaceIsHandedBack) {
    const struct {
        const char* given;
        const char* used;
    } rows[] = {{"", "宋体"}, {"微软雅黑", "微软雅黑"}, {"Tahoma", "Tahoma"}};
    for (const auto& row : rows) {
        Bitmap canvas;
        ASSERT_EQ(canvas.createBlank(kCanvasW, kCanvasH), 1);
        Graphics g;
        ASSERT_EQ(g.fromImage(canvas), 1);
        GlowTextOptions o;
        o.fontName = row.given;
        drawTextInRect(g, "Ab", kLayout, 0xFFFFFF, 0x0000FF, o);
        // drawTextInRect writes the face it used back into the options, so an empty name comes
        // back as 宋体.
        EXPECT_EQ(o.fontName, row.used) << row.given;
    }
}

// In a 60 by 60 box, wrap 0 stays one line under 24 pixels high, while wrap 1 spreads over more
// than 30.
TEST(DrawTextInRect, WrapZeroKeepsOneLine) {
    const RectF tall(10, 10, 60, 60);
    const Text words = "aaa bbb ccc ddd eee fff";
    GlowTextOptions oneLine, wrapped;
    wrapped.wrap = 1;
    const RECT single = inkBounds(*render(words, oneLine, tall));
    const RECT multi = inkBounds(*render(words, wrapped, tall));
    EXPECT_LT(single.bottom - single.top, 24);
    EXPECT_GT(multi.bottom - multi.top, 30);
}

// With ellipsis set, the text must end left of where the clipped text ends.
TEST(DrawTextInRect, DISABLED_EllipsisEndsShortOfTheClippedEdge) {
    const Text overlong = "WWWWWWWWWWWWWWWWWWWWWW";
    GlowTextOptions clipped, trimmed;
    trimmed.ellipsis = 1;
    const RECT cut = boundsOf(*render(overlong, clipped), isTextPixel);
    const RECT dots = boundsOf(*render(overlong, trimmed), isTextPixel);
    ASSERT_GT(cut.right, 0);
    ASSERT_GT(dots.right, 0);
    EXPECT_LT(dots.right, cut.right);
}

// Rows 0, 1 and 2 step both alignments together. Each row's ink must start more than 20 pixels
// right of and more than 5 pixels below the row before.
TEST(DrawTextInRect, AlignmentsAndAGivenFormat) {
    struct Row {
        int horizontal;
        int vertical;
    };
    const RectF box(10, 10, 120, 50);
    const Row rows[] = {{0, 0}, {1, 1}, {2, 2}};
    RECT previous{};
    for (const Row& row : rows) {
        GlowTextOptions o;
        o.horizontalAlignment = row.horizontal;
        o.verticalAlignment = row.vertical;
        const RECT ink = inkBounds(*render("Ab", o, box));
        // The first row has no earlier row to compare with, because previous starts all zero.
        if (previous.right) {
            EXPECT_GT(ink.left, previous.left + 20) << row.horizontal;
            EXPECT_GT(ink.top, previous.top + 5) << row.vertical;
        }
        previous = ink;
    }
    // A given format wins over the alignments of the options.
    StringFormat farFormat;
    // The given format asks for alignment 2 both ways. It must render exactly as options asking
    // for 2 both ways do.
    farFormat.genericTypographic();
    farFormat.setFlags(0x1000);
    farFormat.setAlign(2);
    farFormat.setLineAlign(2);
    GlowTextOptions o;
    o.stringFormat = &farFormat;
    GlowTextOptions farOptions;
    farOptions.horizontalAlignment = 2;
    farOptions.verticalAlignment = 2;
    EXPECT_TRUE(samePixels(*render("Ab", o, box), *render("Ab", farOptions, box)));
}
