/*
 * Tests of the form's overlay image list and its caption button bar. Overlay entries come from
 * encoded pictures or from a caller's device context. Position and size left out are taken from
 * the form, and a last repaint argument decides whether the background surface is rendered again
 * and presented. RenderTrace sees that as a changed surface property and a rise in the composition
 * count. The caption bar tests check the rectangle the form reports, the width and strip frame of
 * each button for a style, and hit testing at the bar's right edge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FormTestSupport.h"
#include "base/ScopedWin.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace formtest;

namespace {

// A plain 300x200 popup attached without layering, so attaching itself renders nothing.
struct AttachedForm {
    // A member initialiser runs before the constructor body, so the window exists when it is
    // attached.
    HWND window = makePlainWindow(40, 40, 300, 200, "overlay", true);
    Form form;
    explicit AttachedForm(int captionButtons = 0, int style = 0, bool border = false) {
        AttachOptions o;
        o.layered = false;
        o.captionButtons = captionButtons;
        o.captionButtonStyle = style;
        o.border = border;
        form.attachToWindow(window, o);
    }
    ~AttachedForm() {
        if (IsWindow(window)) DestroyWindow(window);
    }
};

// What a render leaves since the trace began: a new background surface, and the
// composition that presenting it made.
struct RenderTrace {
    HWND window;
    // Both snapshots read window, which is declared first and so is set before them.
    HDC background = surfaceProperty(window, prop::backgroundSurface);
    long long compositions = compositionCount();
    explicit RenderTrace(HWND w) : window(w) {}
    bool rendered() const { return surfaceProperty(window, prop::backgroundSurface) != background; }
    long long presents() const { return compositionCount() - compositions; }
};

ByteBlock redSquare() {
    return kxtest::makePicture(8, 8, [](int, int) { return kx::ArgbColor{0xFFFF0000}; });
}

}  // namespace

TEST(OverlayImages, PictureWithDefaultsCoversTheFormWithoutRepaint) {
    AttachedForm f;
    RenderTrace trace(f.window);
    ASSERT_EQ(f.form.width(), 300);
    // Returns the new entry count; position and size default to the whole 300x200 form, alpha to
    // 255, and no repaint happens.
    EXPECT_EQ(f.form.addOverlayImage(redSquare()), 1);
    ASSERT_EQ(f.form.overlayImages.size(), 1u);
    const OverlayImage& e = f.form.overlayImages[0];
    EXPECT_EQ(e.skin.isLoaded(), 1);
    EXPECT_EQ(e.skin.stateSize1().width, 8);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.width, 300);
    EXPECT_EQ(e.height, 200);
    EXPECT_EQ(e.sourceKind, 0);
    EXPECT_EQ(e.sourceDC, nullptr);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_FALSE(trace.rendered());
}

TEST(OverlayImages, GivenValuesAndRepaintPresentTheBackgroundOnly) {
    AttachedForm f;
    f.form.addOverlayImage(redSquare());
    RenderTrace trace(f.window);
    // The last argument 1 asks for a repaint: one render, one present, and an image cache surface.
    EXPECT_EQ(f.form.addOverlayImage(redSquare(), 5, 6, 70, 80, 128, 1), 2);
    const OverlayImage& e = f.form.overlayImages[1];
    EXPECT_EQ(e.x, 5);
    EXPECT_EQ(e.y, 6);
    EXPECT_EQ(e.width, 70);
    EXPECT_EQ(e.height, 80);
    EXPECT_EQ(e.alpha, 128);
    EXPECT_TRUE(trace.rendered());
    EXPECT_EQ(trace.presents(), 1);
    EXPECT_NE(surfaceProperty(f.window, prop::imageCache), nullptr);
}

TEST(OverlayImages, UndecodablePictureStillTakesAnEntry) {
    AttachedForm f;
    // Bytes that cannot be decoded still add an entry, with an unloaded skin.
    EXPECT_EQ(f.form.addOverlayImage(ByteBlock{1, 2, 3}), 1);
    EXPECT_EQ(f.form.overlayImages[0].skin.isLoaded(), 0);
}

TEST(OverlayImages, DeviceContextEntryKeepsTheCallersContext) {
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    {
        AttachedForm f;
        RenderTrace trace(f.window);
        // Device context entries are kind 1, keep the handle and the source size given, and have
        // no skin.
        EXPECT_EQ(f.form.addOverlayFromDC(dc.get(), 40, 30), 1);
        EXPECT_EQ(f.form.addOverlayFromDC(dc.get(), 40, 30, 1, 2, 3, 4, 9, 1), 2);
        const OverlayImage& a = f.form.overlayImages[0];
        EXPECT_EQ(a.sourceKind, 1);
        EXPECT_EQ(a.sourceDC, dc.get());
        EXPECT_EQ(a.sourceWidth, 40);
        EXPECT_EQ(a.sourceHeight, 30);
        EXPECT_EQ(a.skin.isLoaded(), 0);
        EXPECT_EQ(a.width, 300);
        EXPECT_EQ(a.height, 200);
        EXPECT_EQ(a.alpha, 255);
        const OverlayImage& b = f.form.overlayImages[1];
        EXPECT_EQ(b.x, 1);
        EXPECT_EQ(b.y, 2);
        EXPECT_EQ(b.width, 3);
        EXPECT_EQ(b.height, 4);
        EXPECT_EQ(b.alpha, 9);
        EXPECT_TRUE(trace.rendered());
        EXPECT_EQ(trace.presents(), 1);
    }
    // The form and its window are gone; the context is still the caller's.
    EXPECT_EQ(GetObjectType(dc.get()), static_cast<DWORD>(OBJ_MEMDC));
}

TEST(OverlayImages, MoveChangesOnlyTheGivenValuesAndRefusesOtherIndexes) {
    AttachedForm f;
    f.form.addOverlayImage(redSquare(), 10, 20, 30, 40);
    f.form.addOverlayImage(redSquare());
    RenderTrace trace(f.window);
    // Indexes start at 1; 0 and 3 fall outside the two entries and give 0 with no repaint.
    EXPECT_EQ(f.form.moveOverlayImage(0, 1, 1), 0);
    EXPECT_EQ(f.form.moveOverlayImage(3, 1, 1), 0);
    EXPECT_FALSE(trace.rendered());
    EXPECT_EQ(trace.presents(), 0);

    EXPECT_EQ(f.form.moveOverlayImage(), 1);  // only an index: unchanged, repainted
    const OverlayImage& e = f.form.overlayImages[0];
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 20);
    EXPECT_EQ(e.width, 30);
    EXPECT_EQ(e.height, 40);
    EXPECT_TRUE(trace.rendered());
    EXPECT_EQ(trace.presents(), 1);

    RenderTrace quiet(f.window);

    // std::nullopt keeps x and width; the final 0 skips the repaint. e still refers to entry 1,
    // since no entry is added after it.
    EXPECT_EQ(f.form.moveOverlayImage(1, std::nullopt, 7, std::nullopt, 9, 0), 1);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 7);
    EXPECT_EQ(e.width, 30);
    EXPECT_EQ(e.height, 9);
    EXPECT_FALSE(quiet.rendered());
    EXPECT_EQ(quiet.presents(), 0);
    // Index 2 changes only the second entry.
    EXPECT_EQ(f.form.moveOverlayImage(2, 50), 1);
    EXPECT_EQ(f.form.overlayImages[1].x, 50);
    EXPECT_EQ(f.form.overlayImages[0].x, 10);
}

TEST(OverlayImages, NextAttachStartsWithAnEmptyList) {
    Form form;
    HWND first = makePlainWindow(40, 40, 200, 100);
    AttachOptions o;
    o.layered = false;
    form.attachToWindow(first, o);
    form.addOverlayImage(redSquare());
    form.addOverlayFromDC(nullptr, 1, 1);
    DestroyWindow(first);
    HWND second = makePlainWindow(40, 40, 200, 100);
    // Attaching again empties the list left over from the first window.
    ASSERT_EQ(form.attachToWindow(second, o), second);
    EXPECT_TRUE(form.overlayImages.empty());
    DestroyWindow(second);
}

TEST(CaptionBarRect, IsTheBarsItemRectangle) {
    // A 588x438 window with a border and one button, the 42-pixel close.
    HWND window = makePlainWindow(50, 50, 588, 438, "main");
    Form form;
    AttachOptions o;
    o.border = true;
    o.captionButtons = 1;
    ASSERT_EQ(form.attachToWindow(window, o), window);
    ASSERT_EQ(form.borderWidth, 3);
    const RECT r = form.captionBarRect();
    // 587 - 545 = 42, the close button's width; the bar is 21 high.
    EXPECT_EQ(r.left, 545);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 587);
    EXPECT_EQ(r.bottom, 22);
    DestroyWindow(window);
    // With the window gone every side is 0.
    const RECT gone = form.captionBarRect();
    EXPECT_EQ(gone.left | gone.top | gone.right | gone.bottom, 0);
}

TEST(CaptionBarRect, IsAllZeroWithoutCaptionButtons) {
    AttachedForm f;
    const RECT r = f.form.captionBarRect();
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    Form windowless;
    const RECT w = windowless.captionBarRect();
    EXPECT_EQ(w.left | w.top | w.right | w.bottom, 0);
}

namespace {
struct BarCase {
    int style;
    int y;  // with border width 2
    std::vector<int> widths;
    std::vector<int> normalFrames;
    int stripWidth;
    int stripFrames;
};
}  // namespace

// Every button is as large as its normal frame in the style's strip.
TEST(CaptionBar, ButtonsTakeTheSizesOfTheirNormalFrames) {
    // Two styles with border width 2; each case gives the button widths, their normal frames, and
    // the strip's width and frame count.
    const BarCase cases[] = {
        {0, 0, {28, 28, 28, 28, 42}, {6, 11, 15, 19, 27}, 925, 30},
        {1, -1, {28, 28, 28, 28, 39}, {16, 13, 10, 4, 1}, 554, 18},
    };
    for (const BarCase& c : cases) {
        // Flags 31 ask for all five buttons.
        AttachedForm f(31, c.style, true);
        ASSERT_EQ(f.form.borderWidth, 2);
        const CaptionButtonBar& bar = *f.form.captionBar;
        EXPECT_EQ(bar.strip().width(), c.stripWidth) << "style " << c.style;
        EXPECT_EQ(bar.strip().frameCount(), c.stripFrames) << "style " << c.style;
        ASSERT_EQ(bar.itemCount(), 5) << "style " << c.style;
        for (int i = 0; i < 5; ++i) {
            const CaptionBarItem& b = bar.item(i + 1);
            EXPECT_EQ(b.normalFrame, c.normalFrames[static_cast<size_t>(i)]) << "style " << c.style << " button " << i + 1;
            EXPECT_EQ(b.width, c.widths[static_cast<size_t>(i)]) << "style " << c.style << " button " << i + 1;
            EXPECT_EQ(b.height, 20) << "style " << c.style << " button " << i + 1;
        }
        // With five buttons the maximize button is item 4.
        EXPECT_EQ(f.form.maximizeButtonItem, 4);
        const int w = c.style == 0 ? 154 : 151;
        const RECT r = f.form.captionBarRect();
        // The border terms cancel: in style 0 the left is 300 - 154 = 146.
        EXPECT_EQ(r.left, 300 - w - 2 + 2) << "style " << c.style;
        EXPECT_EQ(r.top, c.y) << "style " << c.style;
        EXPECT_EQ(r.right - r.left, w) << "style " << c.style;
        EXPECT_EQ(r.bottom - r.top, 21) << "style " << c.style;
        // The last button ends at the bar's right edge, which still hits it (edges inclusive).
        EXPECT_EQ(bar.hitTest(r.right - 1, r.top + 5), 5) << "style " << c.style;
        EXPECT_EQ(bar.hitTest(r.right, r.top + 5), 5) << "style " << c.style;
        // One pixel past the right edge hits nothing.
        EXPECT_EQ(bar.hitTest(r.right + 1, r.top + 5), 0) << "style " << c.style;
    }
}

// The bar works on its own copy: a style-1 close button has no disabled frame, so its
// normal frame stands in.
TEST(CaptionBar, StyleOneButtonsUseTheirNormalFrameWhenDisabled) {
    AttachedForm f(1, 1, true);
    ASSERT_EQ(f.form.captionBar->itemCount(), 1);
    // Frame 1 is the close button's normal frame in style 1, as in the table above; the button is
    // 39 wide.
    EXPECT_EQ(f.form.captionBar->item(1).disabledFrame, 1);
    EXPECT_EQ(f.form.captionBar->item(1).width, 39);
}
