// A control recomposes its own rectangle of the window: read back from the frames handed
// to the presenter and from the window's image cache.
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace controltest;
using painttest::surfacePixel;

namespace {

// The window's image cache is a DC whose handle is stored as a window prop.
HDC cacheOf(HWND window) { return reinterpret_cast<HDC>(readProp(window, prop::imageCache)); }

// Pixels are stored row by row, so (x, y) sits at y times width plus x.
std::vector<std::uint32_t> cachePixels(HWND window, int width, int height) {
    std::vector<std::uint32_t> v;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) v.push_back(surfacePixel(cacheOf(window), x, y));
    return v;
}

// Half-open like RECT: the right and bottom edges lie outside.
bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The form is never shown, so painting reaches no presenter, and the composing flag must not be
// left set by the dropped composition.
TEST(ControlComposition, NothingReachesTheScreenBeforeTheFirstFrame) {
    painttest::AttachedForm f(200, 100);
    painttest::FrameRecorder frames;
    ProbeControl p;
    ASSERT_GT(p.createAt(f.window(), 10, 10, 40, 20), 0);
    p.paint(PAINT_HOVER);
    EXPECT_EQ(frames.count(f.window()), 0);
    EXPECT_EQ(readProp(f.window(), prop::controlComposing), 0);
}

TEST(ControlComposition, OnlyTheControlsRectangleOfTheCacheChanges) {
    painttest::AttachedForm f(200, 100);
    f.show();
    ProbeControl p;
    p.createAt(f.window(), 30, 20, 40, 25);
    // Snapshot of the cache before painting, to tell the control's rectangle from everything else.
    const std::vector<std::uint32_t> before = cachePixels(f.window(), 200, 100);
    painttest::FrameRecorder frames;
    p.paint(PAINT_PRESSED);
    ASSERT_EQ(frames.count(f.window()), 1);
    // The control's rectangle: 30 plus 40 and 20 plus 25.
    const RECT r{30, 20, 70, 45};
    const std::vector<std::uint32_t> after = cachePixels(f.window(), 200, 100);
    int changedOutside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t px = after[static_cast<size_t>(y * 200 + x)];
            if (inside(r, x, y))
                ASSERT_EQ(px, probeFace(PAINT_PRESSED)) << x << "," << y;
            else if (px != before[static_cast<size_t>(y * 200 + x)])
                ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(frames.last(f.window()).pixel(30, 20), probeFace(PAINT_PRESSED));
    // (70, 45) is the first pixel past the right and bottom edges, so it keeps its old value.
    EXPECT_EQ(frames.last(f.window()).pixel(70, 45), before[45 * 200 + 70]);
    EXPECT_EQ(readProp(f.window(), prop::controlComposing), 0);
}

// A transparent face shows what lies under it: the old background under the new one at
// the cross-fade's current alpha.
TEST(ControlComposition, DuringACrossFadeTheRectangleFollowsTheFadesAlpha) {
    // A white background under a surface cleared to 0xFF0000FF. The channel at bits 16..23 is 0 in
    // the old surface and 255 in the new background, so it comes out near the alpha: about 50 for
    // alpha 50 and 200 for 200. The low byte is 255 in both, so it stays 255.
    AttachOptions white = painttest::AttachedForm::layeredOptions();
    white.backgroundColor = 0xFFFFFF;
    painttest::AttachedForm f(200, 100, white);
    f.show();
    ProbeControl p;
    p.createAt(f.window(), 30, 20, 40, 25);
    kx::MemorySurface old = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    {
        kx::Graphics g;
        g.createFromHdc(old.dc());
        g.clear(0xFF0000FF);
    }
    for (int alpha : {50, 200}) {
        // The cross-fade state is set by hand before each paint, with old's DC as the source.
        writeProp(f.window(), prop::crossFading, 1);
        writeProp(f.window(), prop::crossFadeSource, reinterpret_cast<std::intptr_t>(old.dc()));
        writeProp(f.window(), prop::crossFadeAlpha, alpha);
        painttest::FrameRecorder frames;
        p.paint(PAINT_AFTER_LEAVE);  // a transparent face
        ASSERT_EQ(frames.count(f.window()), 1);
        const std::uint32_t px = frames.last(f.window()).pixel(40, 30);
        EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), alpha, 2) << alpha;
        EXPECT_EQ(px & 0xFF, 0xFFu) << alpha;
    }
    // Cleared afterward so the form does not keep fading from old's DC once old goes out of scope.
    writeProp(f.window(), prop::crossFading, 0);
    writeProp(f.window(), prop::crossFadeSource, 0);
    writeProp(f.window(), prop::crossFadeAlpha, 0);
}

// With controlComposing set, the paint is dropped and no frame is presented; once the flag is
// cleared, the same paint presents exactly one frame.
TEST(ControlComposition, ACompositionRequestedDuringAnotherIsDropped) {
    painttest::AttachedForm f(200, 100);
    f.show();
    ProbeControl p;
    p.createAt(f.window(), 30, 20, 40, 25);
    painttest::FrameRecorder frames;
    writeProp(f.window(), prop::controlComposing, 1);
    p.paint(PAINT_HOVER);
    EXPECT_EQ(frames.count(f.window()), 0);
    writeProp(f.window(), prop::controlComposing, 0);
    p.paint(PAINT_HOVER);
    EXPECT_EQ(frames.count(f.window()), 1);
}

// A control of a form embedded in a layered host shows in the host's frame, at its place
// within the host.
TEST(ControlComposition, AnEmbeddedFormsControlUpdatesItsLayeredHost) {
    painttest::AttachedForm host(300, 200);
    host.show();
    // A native child at 50, 40 inside the layered host; the embedded form attaches to it and names
    // the host.
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 50, 40, 150, 100, host.window(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    Form embedded;
    AttachChildOptions o;
    o.hostWindow = host.window();
    o.backgroundColor = 0x00FF00;
    ASSERT_TRUE(embedded.attachToChildWindow(child, o));
    // Marked by hand as having shown its first frame, so that composing is not held back.
    writeProp(child, prop::firstFrameShown, 1);
    ProbeControl p;
    ASSERT_GT(p.createAt(child, 10, 5, 20, 10), 0);
    painttest::FrameRecorder frames;
    p.paint(PAINT_PRESSED);
    ASSERT_EQ(frames.count(host.window()), 1);
    EXPECT_EQ(frames.count(child), 0);
    // The child's rectangle in host coordinates. (12, 7) inside the control at 10, 5 becomes that
    // origin plus 12 and 7 in the host's frame.
    const RECT inHost = windowRectRelativeTo(child, host.window());
    EXPECT_EQ(frames.last(host.window()).pixel(inHost.left + 12, inHost.top + 7), probeFace(PAINT_PRESSED));
    p.destroy();
    DestroyWindow(child);
}

// Read from the window's own surface, not the screen: the tests' windows share one display,
// and another test's window may lie over this one.
COLORREF clientPixel(HWND window, int x, int y) {
    // A DC from GetDC must go back through ReleaseDC.
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

// A window that is not layered gets the control's rectangle copied onto its client area,
// around the native child windows.
TEST(ControlComposition, APlainWindowGetsTheRectangleButNotOverItsChildWindows) {
    // A form that is not layered, drawn once with redraw(1) and pumped for 50 ms before the
    // control is added.
    AttachOptions o = painttest::AttachedForm::layeredOptions();
    o.layered = false;
    o.backgroundColor = 0xFFFFFF;
    painttest::AttachedForm f(200, 100, o);
    f.show();
    f.form.redraw(1);  // a plain window's first frame
    painttest::pumpMessages(50);
    // A black native child at 60..100 by 30..50 overlaps the control at 20..80 by 20..50.
    HWND edit = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 60, 30, 40, 20, f.window(),
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(edit);
    ProbeControl p;
    p.createAt(f.window(), 20, 20, 60, 30);
    p.paint(PAINT_PRESSED);
    // Flushes batched GDI drawing of this thread, so GetPixel sees the result.
    GdiFlush();
    const COLORREF pressed = RGB(0xC0, 0, 0);
    EXPECT_EQ(clientPixel(f.window(), 25, 25), pressed);
    // 79 and 49 are the last column and the last row inside the control.
    EXPECT_EQ(clientPixel(f.window(), 79, 25), pressed);
    EXPECT_EQ(clientPixel(f.window(), 20, 49), pressed);
    EXPECT_NE(clientPixel(f.window(), 65, 35), pressed);  // the child window keeps its pixels
    EXPECT_NE(clientPixel(f.window(), 81, 25), pressed);  // outside the control
    p.destroy();
}

// Without a size, the snapshot is the control's own 40 x 25; with 80 x 50 it is scaled to that.
// Both are BMP bytes starting with 'BM', and the bottom-right pixel shows the hover face.
TEST(ControlComposition, SnapshotAtItsOwnSizeAndScaled) {
    painttest::AttachedForm f(200, 100);
    f.show();
    ProbeControl p;
    p.createAt(f.window(), 30, 20, 40, 25);
    p.paint(PAINT_HOVER);
    struct Row {
        std::optional<int> width, height;
        UINT expectWidth, expectHeight;
    };
    for (const Row& row : {Row{{}, {}, 40, 25}, Row{80, 50, 80, 50}}) {
        const ByteBlock bytes = p.snapshot({}, row.width, row.height);
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        kx::Bitmap picture;
        ASSERT_TRUE(picture.loadFromBytes(bytes));
        EXPECT_EQ(picture.getWidth(), row.expectWidth);
        EXPECT_EQ(picture.getHeight(), row.expectHeight);
        // Only the low 24 bits are compared, leaving out the top byte.
        EXPECT_EQ(picture.getPixel(static_cast<int>(row.expectWidth) - 1, static_cast<int>(row.expectHeight) - 1) &
                      0xFFFFFF,
                  probeFace(PAINT_HOVER) & 0xFFFFFF);
    }
}

}  // namespace
