// The label and the link on a real layered form: their faces read back pixel by pixel,
// the link's clicks through real mouse messages and the shell seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/SystemSeams.h"
#include "graphics/LayeredDrawing.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/Label.h"
#include "ui/controls/LinkLabel.h"

using painttest::surfacePixel;

namespace {

struct Ink {
    // Left and top start huge and right and bottom start at -1, so the first pixel found sets all
    // four. Unlike Canvas::bounds, the bounds are inclusive and stay as they started when the face
    // is empty.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int pixels = 0;
};

// Where a face holds anything at all.
Ink inkOf(HDC face, int w, int h) {
    Ink ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (surfacePixel(face, x, y)) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

std::vector<std::uint32_t> pixelsOf(HDC face, int w, int h) {
    // The pixels are stored row by row, so two faces compare equal only when they have the same
    // size and every pixel matches.
    std::vector<std::uint32_t> v;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v.push_back(surfacePixel(face, x, y));
    return v;
}

TEST(LabelText, OneLineDropsLineBreakPairsAndAlwaysTrims) {
    struct Row {
        const char* text;
        int multiLine, trim;
        const char* drawn;
        int flags;
        std::optional<int> trimming;  // unset: the new format's default, trimming at a character
    };
    // Only one-line mode drops "\r\n" pairs and sets these flags with trimming 3, even for empty
    // text. Multi-line mode sets trimming only when trim is 1.
    const Row rows[] = {
        {"ab\r\ncd\r\n", 0, 0, "abcd", 0x1000 | 0x2000 | 0x800, 3},
        {"a\rb\nc\n\rd", 0, 0, "a\rb\nc\n\rd", 0x1000 | 0x2000 | 0x800, 3},  // lone breaks stay
        {"ab\r\ncd", 1, 0, "ab\r\ncd", 0, std::nullopt},
        {"ab\r\ncd", 1, 1, "ab\r\ncd", 0, 3},
        {"", 0, 1, "", 0x1000 | 0x2000 | 0x800, 3},
    };
    for (const Row& row : rows) {
        const LabelTextLayout layout = labelTextLayout(row.text, row.multiLine, row.trim);
        EXPECT_EQ(layout.text, row.drawn) << row.text;
        EXPECT_EQ(layout.formatFlags, row.flags) << row.text;
        EXPECT_EQ(layout.trimming, row.trimming) << row.text;
    }
}

struct OnForm : public ::testing::Test {
    painttest::AttachedForm form{300, 200};
    void SetUp() override { form.show(); }
};

using LabelTest = OnForm;

// Every label sits at 10, 10 on the form; only its size and text vary.
LabelCreate labelAt(HWND window, int w, int h, const char* text) {
    LabelCreate c;
    c.parent = window;
    c.x = 10;
    c.y = 10;
    c.width = w;
    c.height = h;
    c.text = text;
    return c;
}

TEST_F(LabelTest, AlignmentOutsideTheRangeChangesNothingAndRightAlignmentMovesTheText) {
    Label label;
    ASSERT_GT(label.create(labelAt(form.window(), 120, 30, "AB")), 0);
    // The vertical alignment defaults to 1.
    EXPECT_EQ(label.verticalAlignment(), 1);
    label.repaint();
    const Ink left = inkOf(label.faceDC(), 120, 30);
    ASSERT_GT(left.pixels, 0);
    EXPECT_LT(left.right, 40);
    HDC before = label.faceDC();
    // 3 is rejected: the call returns the current alignment 0 and the face stays the same surface.
    EXPECT_EQ(label.horizontalAlignment(3), 0);
    EXPECT_EQ(label.faceDC(), before);  // not repainted
    EXPECT_EQ(label.horizontalAlignment(2), 2);
    const Ink right = inkOf(label.faceDC(), 120, 30);
    // The same pixel count on both sides shows the text only moved, from before column 40 to past
    // column 80.
    EXPECT_GT(right.left, 80);
    EXPECT_EQ(right.pixels, left.pixels);
}

TEST_F(LabelTest, OneLineJoinsBreakPairsAndAWrappedLabelTakesMoreRows) {
    // Fifteen characters with no spaces, so the 60-pixel label can only wrap by breaking between
    // characters.
    const char* longText = "一二三四五六七八九十一二三四五";
    Label oneLine, wrapped, joined, plain;
    oneLine.create(labelAt(form.window(), 60, 80, longText));
    LabelCreate w = labelAt(form.window(), 60, 80, longText);
    w.multiLine = 1;
    wrapped.create(w);
    joined.create(labelAt(form.window(), 120, 30, "AB\r\nCD"));
    plain.create(labelAt(form.window(), 120, 30, "ABCD"));
    for (Label* l : {&oneLine, &wrapped, &joined, &plain}) l->repaint();
    const Ink one = inkOf(oneLine.faceDC(), 60, 80);
    const Ink many = inkOf(wrapped.faceDC(), 60, 80);
    ASSERT_GT(one.pixels, 0);
    // One row of text spans under 16 pixels, while the wrapped label's ink spans over 30.
    EXPECT_LT(one.bottom - one.top, 16);
    EXPECT_GT(many.bottom - many.top, 30);
    // In one-line mode "AB\r\nCD" must draw exactly the pixels of "ABCD".
    EXPECT_EQ(pixelsOf(joined.faceDC(), 120, 30), pixelsOf(plain.faceDC(), 120, 30));
}

TEST_F(LabelTest, BackgroundOnlyWithAColourAndSomeAlpha) {
    struct Row {
        int colour, alpha;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {0x0000FF, 255, 0xFFFF0000},
        {0x0000FF, 0, 0},
        {-1, 255, 0},
        {0x0000FF, 128, painttest::premultiplied(0x80FF0000)},
    };
    for (const Row& row : rows) {
        Label label;
        LabelCreate c = labelAt(form.window(), 50, 20, "");
        c.backColour = row.colour;
        c.backAlpha = row.alpha;
        label.create(c);
        label.repaint();
        EXPECT_EQ(surfacePixel(label.faceDC(), 25, 10), row.expected) << row.colour << "/" << row.alpha;
    }
}

TEST_F(LabelTest, ASkinClipsTheBackgroundToItsInsideAndHoverOrPressedPaintsNothing) {
    // A fully clear 20 x 20 skin, so any colour on the face comes from the background alone.
    const ByteBlock clear = kxtest::makePicture(20, 20, [](int, int) { return 0u; });
    kx::NinePatchSkin skin;
    ASSERT_EQ(skin.load(clear, std::nullopt, std::nullopt, std::nullopt, 0, 5), 1);
    Label label;
    LabelCreate c = labelAt(form.window(), 60, 40, "");
    c.backColour = 0x00FF00;
    c.backAlpha = 255;
    c.skin = &skin;
    label.create(c);
    label.repaint();
    // On the 60 x 40 label the green covers only pixels at least 5 in from each edge, so (2, 2)
    // and (57, 37) stay empty.
    EXPECT_EQ(surfacePixel(label.faceDC(), 2, 2), 0u);
    EXPECT_EQ(surfacePixel(label.faceDC(), 57, 37), 0u);
    EXPECT_EQ(surfacePixel(label.faceDC(), 5, 5), 0xFF00FF00u);
    EXPECT_EQ(surfacePixel(label.faceDC(), 30, 20), 0xFF00FF00u);

    HDC face = label.faceDC();
    // Hover and pressed paints leave the face on the same surface.
    label.paint(PAINT_HOVER);
    label.paint(PAINT_PRESSED);
    EXPECT_EQ(label.faceDC(), face);
}

using LinkTest = OnForm;

std::vector<std::string> shellCalls;
// Records each shell call as one string of its fields joined by "|", prefixed with "owner " when a
// window is passed.
HINSTANCE WINAPI recordShell(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show) {
    shellCalls.push_back(std::string(owner ? "owner " : "") + verb + "|" + file + "|" + parameters + "|" +
                         directory + "|" + std::to_string(show));
    // Returns a value above 32, which ShellExecute uses to report success.
    return reinterpret_cast<HINSTANCE>(33);
}

// Click routines that answer 0 or 1 for every click.
std::uintptr_t CALLBACK answerZero(std::uintptr_t) { return 0; }
std::uintptr_t CALLBACK answerOne(std::uintptr_t) { return 1; }

// A real click: the pointer moves onto the point, the button goes down and up there.
void clickAt(HWND window, int x, int y) {
    POINT p{x, y};
    // SetCursorPos takes screen coordinates, while the posted messages carry client ones.
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    // The posted messages are only handled when pumped, so the click completes within this call.
    painttest::pumpMessages(60);
}

// The link spans 20 to 140 across and 20 to 45 down, so a click at 60, 30 lands on it and one at
// 250, 150 misses it.
LinkLabelCreate linkAt(HWND window, const char* text, const char* url) {
    LinkLabelCreate c;
    c.parent = window;
    c.x = 20;
    c.y = 20;
    c.width = 120;
    c.height = 25;
    c.text = text;
    c.url = url;
    return c;
}

TEST_F(LinkTest, TheClickRoutineDecidesWhetherTheAddressOpens) {
    struct Row {
        const char* name;
        RoutineAddress routine;
        const char* url;
        size_t shellCalls;
        int visited;
    };
    const Row rows[] = {
        {"no routine, address", 0, "https://example.org/kx", 1, 1},
        {"no routine, no address", 0, "", 0, 1},
        {"routine 0, address", reinterpret_cast<RoutineAddress>(&answerZero), "https://example.org/kx", 0, 0},
        {"routine 0, no address", reinterpret_cast<RoutineAddress>(&answerZero), "", 0, 0},
        {"routine 1, address", reinterpret_cast<RoutineAddress>(&answerOne), "https://example.org/kx", 1, 1},
        {"routine 1, no address", reinterpret_cast<RoutineAddress>(&answerOne), "", 0, 1},
    };
    // Set once for the whole loop, so every row's click reaches recordShell.
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordShell);
    for (const Row& row : rows) {
        shellCalls.clear();
        LinkLabel link;
        ASSERT_GT(link.create(linkAt(form.window(), "kX", row.url)), 0) << row.name;
        link.setLinkClickRoutine(row.routine);
        clickAt(form.window(), 60, 30);
        ASSERT_EQ(shellCalls.size(), row.shellCalls) << row.name;
        if (row.shellCalls) {
            // No owner, the verb "open", empty parameters and directory, and a normal window.
            EXPECT_EQ(shellCalls[0], std::string("open|") + row.url + "|||" + std::to_string(SW_SHOWNORMAL));
        }
        EXPECT_EQ(link.visited(), row.visited) << row.name;
        link.destroy();
        clickAt(form.window(), 250, 150);  // the pointer leaves before the next row
    }
}

// Every fully covered pixel of the text is the colour itself (Wine smooths the glyph edges
// whatever the hint, and its full coverage takes the brush's 254 to 250).
void expectOnlyColour(HDC face, std::uint32_t colour, const char* what) {
    int covered = 0;
    for (std::uint32_t px : pixelsOf(face, 120, 25)) {
        const std::uint32_t alpha = px >> 24;
        // Edge pixels with an alpha below 250 are left out of the check.
        if (alpha < 250) continue;
        ++covered;
        // The expected value is built from the pixel's own alpha, so only the colour is being
        // checked.
        const std::uint32_t expected = painttest::premultiplied(kx::colorToArgb(colour, static_cast<int>(alpha)));
        for (int shift : {0, 8, 16}) {  // the premultiplication may round either way
            const int got = static_cast<int>((px >> shift) & 0xFF);
            const int want = static_cast<int>((expected >> shift) & 0xFF);
            ASSERT_LE(std::abs(got - want), 1) << what << std::hex << " " << px << " " << expected;
        }
    }
    // More than 10 covered pixels are required, so a face with no text cannot pass.
    EXPECT_GT(covered, 10) << what;
}

TEST_F(LinkTest, HoverColourWinsAndTheVisitedColourShowsAfterTheLeave) {
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordShell);
    LinkLabel link;
    const int index = link.create(linkAt(form.window(), "kX Project", "https://example.org/kx"));
    ASSERT_GT(index, 0);
    // Only the normal colour is given, yet hover below shows 49, 106, 197.
    link.setColors(RGB(0, 128, 0));
    expectOnlyColour(link.faceDC(), RGB(0, 128, 0), "normal");
    sendItemMessage(index, form.window(), WM_MOUSEHOVER, 0, 0);
    expectOnlyColour(link.faceDC(), RGB(49, 106, 197), "hover");
    // The click marks the link visited, but while hovered it keeps the hover colour.
    sendItemMessage(index, form.window(), MSG_ITEM_CLICKED, 0, 0);
    EXPECT_EQ(link.visited(), 1);
    expectOnlyColour(link.faceDC(), RGB(49, 106, 197), "hover after the click");
    sendItemMessage(index, form.window(), WM_MOUSELEAVE, 0, 0);
    // After the pointer leaves, the visited colour 128, which is RGB(128, 0, 0), takes over.
    expectOnlyColour(link.faceDC(), 128, "visited");
    EXPECT_EQ(link.cursor(), LoadCursorA(nullptr, IDC_HAND));
}

TEST_F(LinkTest, AnEmptyTransparentLinkPaintsNothingYetOpens) {
    shellCalls.clear();
    seams::Override<seams::ShellExecuteFn> shell(seams::shellExecute, &recordShell);
    LinkLabel link;
    // The link has no text and no background, yet its whole rectangle still takes the click.
    link.create(linkAt(form.window(), "", "tencent://chat"));
    link.repaint();
    EXPECT_EQ(inkOf(link.faceDC(), 120, 25).pixels, 0);
    clickAt(form.window(), 60, 30);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0], "open|tencent://chat|||" + std::to_string(SW_SHOWNORMAL));
}

TEST_F(LinkTest, AFramedLinkDrawsTwoLinesAtAlpha150InsideItsInset) {
    LinkLabel link;
    LinkLabelCreate c = linkAt(form.window(), "", "");
    c.framed = 1;
    c.frameColour = 0x0000FF;
    link.create(c);
    // A framed link reports an inset of 2.
    EXPECT_EQ(link.inset(), 2);
    link.repaint();
    // Row 1 stays empty, row 2 is the frame colour (red, as a COLORREF of 0x0000FF) and row 3 is
    // white, each at alpha 0x96, which is 150.
    EXPECT_EQ(surfacePixel(link.faceDC(), 60, 1), 0u);
    EXPECT_EQ(surfacePixel(link.faceDC(), 60, 2), painttest::premultiplied(0x96FF0000));
    EXPECT_EQ(surfacePixel(link.faceDC(), 60, 3), painttest::premultiplied(0x96FFFFFF));
}

}  // namespace
