/*
 * Checks how a form's window is composed into a memory surface and presented. Layers are composed
 * in this order: an optional cross-fade source, the background surface, visible item faces and any
 * embedded child forms. The results are written into the window's image cache. State passes
 * through window properties such as the image cache, the background surface and the cross-fade
 * values, which tests read and overwrite directly. FrameRecorder captures what presenting sends to
 * the screen. Composition tests first compose fully to fill the cache, then change faces, then
 * compose part again. The into-cache variants must match the literal composition's pixels without
 * making new surfaces.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PaintTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

using namespace painttest;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF;     // the form's background
// Blended over kBlue, red stays 0x40 and blue becomes 255 * 127 / 255 = 0x7F at full alpha, which
// gives kHalfRedOverBlue.
constexpr std::uint32_t kHalfRed = 0x80400000;  // straight 0x80800000, premultiplied
constexpr std::uint32_t kHalfRedOverBlue = 0xFF40007F;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// Layered options with a blue background, which is given as 0x00BBGGRR.
AttachOptions blueLayered() {
    AttachOptions o = AttachedForm::layeredOptions();
    o.backgroundColor = 0xFF0000;  // 0x00BBGGRR
    return o;
}

// Opaque, the blue channel counting the face's columns.
std::uint32_t column(int x, int) { return 0xFF000000u | static_cast<std::uint32_t>(x); }

// An ASSERT fails only this helper, so the calling loop goes on to the next pixel. Each byte may
// differ by 1 to allow for blend rounding.
void expectChannelsNear(std::uint32_t got, std::uint32_t want, const char* what, int x, int y) {
    for (int shift = 0; shift < 32; shift += 8)
        ASSERT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
            << what << " at " << x << ',' << y << std::hex << " got " << got << " want " << want;
}

// The 200 x 100 form of the composition tests: a half-transparent face, a face reaching
// past the left edge, and a hidden one.
struct ComposedForm {
    AttachedForm f{200, 100, blueLayered()};
    FaceItem half, leftEdge, hidden;
    // These indexes are returned by create and passed to composeWindow to restrict a partial
    // composition to one item.
    int halfIndex, leftIndex;
    ComposedForm() {
        halfIndex = half.create(f.window(), RECT{120, 20, 160, 60}, solidFace(kHalfRed));
        // The left face starts 10 columns off the surface, so only its columns 10 to 49 can show.
        leftIndex = leftEdge.create(f.window(), RECT{-10, 5, 40, 30}, column);
        hidden.create(f.window(), RECT{60, 60, 90, 90}, solidFace(kGreen));
        hidden.setShown(false);
    }
    // The pixel the full composition must give at each point. The left face at x shows column x +
    // 10, so x 0 gives blue channel 10. The hidden face's area stays background blue.
    static std::uint32_t expected(int x, int y) {
        if (x >= 0 && x < 40 && y >= 5 && y < 30) return column(x + 10, 0);  // from column 10
        if (x >= 120 && x < 160 && y >= 20 && y < 60) return kHalfRedOverBlue;
        return kBlue;
    }
};

// Row-major order, so pixel x, y is at index y * w + x.
std::vector<std::uint32_t> pixelsOf(HDC dc, int w, int h) {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.push_back(surfacePixel(dc, x, y));
    return p;
}

}  // namespace

// The full composition is compared within rounding, but its cache copy must match it exactly.
TEST(ComposeWindow, FullCompositionStacksBackgroundAndVisibleFacesExactly) {
    ComposedForm c;
    kx::MemorySurface composed = composeWindow(c.f.window());
    ASSERT_EQ(composed.width(), 200);
    ASSERT_EQ(composed.height(), 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            expectChannelsNear(surfacePixel(composed.dc(), x, y), ComposedForm::expected(x, y), "full", x, y);
    // The window keeps a copy as its image cache.
    HDC cache = surfaceProperty(c.f.window(), prop::imageCache);
    EXPECT_EQ(pixelsOf(cache, 200, 100), pixelsOf(composed.dc(), 200, 100));
}

// In these calls, item 0 means no item. With only an item, the redrawn area is the item's
// rectangle cut to the form, 0, 5, 40, 30. A given dirty rectangle replaces the item's rectangle.
TEST(ComposeWindow, PartialCompositionRedrawsOnlyTheDirtyRectangle) {
    struct Case {
        const char* name;
        bool byItem;
        std::optional<RECT> dirty;
        RECT redrawn;
    };
    const Case cases[] = {
        {"item reaching past the left edge", true, std::nullopt, {0, 5, 40, 30}},
        {"dirty rectangle wins over the item", true, RECT{0, 0, 20, 20}, {0, 0, 20, 20}},
        {"dirty rectangle alone", false, RECT{110, 10, 130, 30}, {110, 10, 130, 30}},
    };
    for (const Case& k : cases) {
        ComposedForm c;
        // The full composition fills the image cache, which supplies the pixels that must stay
        // unchanged outside the redrawn area.
        composeWindow(c.f.window());
        const std::vector<std::uint32_t> before =
            pixelsOf(surfaceProperty(c.f.window(), prop::imageCache), 200, 100);
        // New faces everywhere; only the dirty rectangle may show them.
        c.leftEdge.setFace(solidFace(kGreen), 50, 25);
        c.half.setFace(solidFace(kGreen));
        kx::MemorySurface partial =
            composeWindow(c.f.window(), nullptr, 255, k.byItem ? c.leftIndex : 0, k.dirty);
        HDC cache = surfaceProperty(c.f.window(), prop::imageCache);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const POINT pt{x, y};
                const std::uint32_t got = surfacePixel(partial.dc(), x, y);
                // Outside the redrawn area every pixel must equal the earlier cache. Inside, the
                // new faces or blue must show, and the cache must hold the same pixel as the
                // returned surface.
                if (!PtInRect(&k.redrawn, pt)) {
                    ASSERT_EQ(got, before[static_cast<size_t>(y) * 200 + x])
                        << k.name << " outside at " << x << ',' << y;
                    continue;
                }
                const bool onLeftFace = x < 40 && y >= 5 && y < 30;
                const bool onHalfFace = x >= 120 && x < 160 && y >= 20 && y < 60;
                ASSERT_EQ(got, onLeftFace || onHalfFace ? kGreen : kBlue)
                    << k.name << " inside at " << x << ',' << y;
                ASSERT_EQ(surfacePixel(cache, x, y), got) << k.name << " cache at " << x << ',' << y;
            }
    }
}

// The background is only 150 by 80 and the face only 20 by 10 inside a 40 by 50 item. Where
// neither reaches, the surface stays 0, and the face is not stretched.
TEST(ComposeWindow, TooSmallBackgroundAndFaceStillDraw) {
    AttachedForm f(200, 100, blueLayered());
    kx::MemorySurface small = kx::createBlankDCForRect(RECT{0, 0, 150, 80});
    auto* bits = static_cast<std::uint32_t*>(small.bits());
    for (int i = 0; i < 150 * 80; ++i) bits[i] = kGreen;
    replaceSurfaceProperty(f.window(), prop::backgroundSurface, std::move(small));
    FaceItem face;
    face.create(f.window(), RECT{160, 10, 200, 60}, solidFace(0xFFFF0000), 0, 20, 10);

    kx::MemorySurface composed = composeWindow(f.window());
    EXPECT_EQ(surfacePixel(composed.dc(), 149, 79), kGreen);
    EXPECT_EQ(surfacePixel(composed.dc(), 150, 79), 0u);
    EXPECT_EQ(surfacePixel(composed.dc(), 149, 80), 0u);
    EXPECT_EQ(surfacePixel(composed.dc(), 160, 10), 0xFFFF0000u);
    EXPECT_EQ(surfacePixel(composed.dc(), 179, 19), 0xFFFF0000u);
    EXPECT_EQ(surfacePixel(composed.dc(), 180, 19), 0u);  // the face's own size, not stretched
    EXPECT_EQ(surfacePixel(composed.dc(), 179, 20), 0u);
}

// Composed at alpha 100 over a green cross-fade source, the form's blue lies over the green.
TEST(ComposeWindow, ACrossFadeSourceLiesUnderTheBackgroundAtItsAlpha) {
    AttachedForm f(200, 100, blueLayered());
    kx::MemorySurface old = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    auto* bits = static_cast<std::uint32_t*>(old.bits());
    for (int i = 0; i < 200 * 100; ++i) bits[i] = kGreen;
    kx::MemorySurface composed = composeWindow(f.window(), old.dc(), 100);
    // blue at 100 over green: 0xFF, 0, 155, 100
    expectChannelsNear(surfacePixel(composed.dc(), 50, 50), 0xFF009B64, "fade", 50, 50);
}

// What presenting composes straight into the cache must equal the literal composition.
TEST(ComposeWindow, ThePresentPathComposesTheSamePixelsIntoTheCache) {
    ComposedForm c;
    kx::MemorySurface green = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    auto* bits = static_cast<std::uint32_t*>(green.bits());
    for (int i = 0; i < 200 * 100; ++i) bits[i] = kGreen;
    struct Case {
        HDC fade;
        int alpha;
    };
    // composeWindow also leaves a 200 by 100 image cache, so composeWindowIntoCache must reuse it
    // and make no surface.
    for (const Case& k : {Case{nullptr, 255}, Case{green.dc(), 100}, Case{nullptr, 128}}) {
        kx::MemorySurface literal = composeWindow(c.f.window(), k.fade, k.alpha);
        const std::vector<std::uint32_t> want = pixelsOf(literal.dc(), 200, 100);
        SurfaceCountScope counts;
        HDC cache = composeWindowIntoCache(c.f.window(), k.fade, k.alpha);
        EXPECT_EQ(counts.made(), 0);  // the cache of the right size is reused
        EXPECT_EQ(cache, surfaceProperty(c.f.window(), prop::imageCache));
        EXPECT_EQ(pixelsOf(cache, 200, 100), want) << k.alpha;
    }
}

// A control's recomposition inside the cache must leave the very pixels the literal partial
// composition returns, inside the rectangle and out, without a fresh surface.
TEST(ComposeWindow, ThePartialPathInTheCacheGivesTheLiteralPixels) {
    kx::MemorySurface green = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    auto* bits = static_cast<std::uint32_t*>(green.bits());
    for (int i = 0; i < 200 * 100; ++i) bits[i] = kGreen;
    struct Case {
        const char* name;
        bool byItem;
        std::optional<RECT> dirty;
        HDC fade;
        int alpha;
        bool dropCache;
    };
    const Case cases[] = {
        {"item past the left edge", true, std::nullopt, nullptr, 255, false},
        {"dirty rectangle over the half face", false, RECT{100, 10, 170, 70}, nullptr, 255, false},
        {"half background over the old pixels", false, RECT{100, 10, 170, 70}, nullptr, 128, false},
        {"cross-fade under the item", true, std::nullopt, green.dc(), 100, false},
        {"no cache yet", false, RECT{100, 10, 170, 70}, nullptr, 128, true},
    };
    for (const Case& k : cases) {
        ComposedForm c;
        composeWindow(c.f.window());
        c.leftEdge.setFace(solidFace(kHalfRed), 50, 25);
        c.half.setFace(solidFace(kGreen));
        // An empty surface removes the cache, so the partial path has to make its own.
        if (k.dropCache) replaceSurfaceProperty(c.f.window(), prop::imageCache, kx::MemorySurface());
        HDC cache = surfaceProperty(c.f.window(), prop::imageCache);
        // The cache is saved before the literal composition, which also writes the cache. It is
        // restored afterwards, so both paths start from the same pixels.
        kx::MemorySurface saved = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
        if (cache) BitBlt(saved.dc(), 0, 0, 200, 100, cache, 0, 0, SRCCOPY);

        const int item = k.byItem ? c.leftIndex : 0;
        kx::MemorySurface literal = composeWindow(c.f.window(), k.fade, k.alpha, item, k.dirty);
        const std::vector<std::uint32_t> want = pixelsOf(literal.dc(), 200, 100);
        if (cache) {
            BitBlt(cache, 0, 0, 200, 100, saved.dc(), 0, 0, SRCCOPY);
        } else {
            replaceSurfaceProperty(c.f.window(), prop::imageCache, kx::MemorySurface());
        }

        SurfaceCountScope counts;
        HDC got = composeWindowPartIntoCache(c.f.window(), k.fade, k.alpha, item, k.dirty);
        // Without a cache a new surface has to be made, so the count is checked only when one
        // exists.
        if (!k.dropCache) {
            EXPECT_EQ(counts.made(), 0) << k.name;  // the cache is reused
        }
        ASSERT_TRUE(got) << k.name;
        EXPECT_EQ(got, surfaceProperty(c.f.window(), prop::imageCache)) << k.name;
        EXPECT_EQ(pixelsOf(got, 200, 100), want) << k.name;
    }
}

// The inner face is created under the container item boxIndex. The probes show that the
// container's clip cuts its child at x 21 and 78 and at y 21, keeping 22 and 76. It also cuts the
// corners at 22, 22 and 77, 77.
TEST(ClipToRoundedRegion, ContainersAndTheWindowRingKeepItemsInside) {
    AttachedForm f(200, 100, blueLayered());
    FaceItem box, inner;
    const int boxIndex = box.create(f.window(), RECT{20, 20, 80, 80}, solidFace(0), 0, 0, 0, 2, 8);
    inner.create(f.window(), RECT{20, 20, 80, 80}, solidFace(0xFFFF0000), boxIndex);
    kx::MemorySurface composed = composeWindow(f.window());
    struct Probe {
        int x, y;
        bool red;
    };
    for (const Probe& p : {Probe{50, 50, true}, Probe{21, 50, false}, Probe{22, 50, true},
                           Probe{50, 21, false}, Probe{50, 22, true}, Probe{76, 50, true},
                           Probe{78, 50, false}, Probe{22, 22, false}, Probe{77, 77, false}})
        EXPECT_EQ(surfacePixel(composed.dc(), p.x, p.y), p.red ? 0xFFFF0000u : kBlue) << p.x << ',' << p.y;
}

// With the window's clip inset at 2, a full-size red face loses rows and columns 0, 1, 198 and
// 199, and also the corner at 2, 2. At both corner sizes, 4, 4 is inside.
TEST(ClipToRoundedRegion, TheBorderInsetKeepsItemsOffTheTwoPixelRing) {
    for (int corner : {5, 8}) {
        AttachedForm f(200, 100, blueLayered());
        writeProp(f.window(), prop::clipInset, 2);
        writeProp(f.window(), prop::clipCorner, corner);
        FaceItem cover;
        cover.create(f.window(), RECT{0, 0, 200, 100}, solidFace(0xFFFF0000));
        kx::MemorySurface composed = composeWindow(f.window());
        struct Probe {
            int x, y;
            bool red;
        };
        for (const Probe& p :
             {Probe{1, 50, false}, Probe{2, 50, true}, Probe{197, 50, true}, Probe{198, 50, false},
              Probe{100, 1, false}, Probe{100, 2, true}, Probe{100, 97, true}, Probe{100, 98, false},
              Probe{0, 0, false}, Probe{2, 2, false}, Probe{4, 4, true}, Probe{100, 50, true}})
            EXPECT_EQ(surfacePixel(composed.dc(), p.x, p.y), p.red ? 0xFFFF0000u : kBlue)
                << "corner " << corner << " at " << p.x << ',' << p.y;
    }
}

// The child form's green covers its 50 by 40 window, from 30, 20 to 79, 59, within the host's
// composition, and the child still keeps its own image cache.
TEST(EmbeddedForms, ALayeredHostComposesItsChildFormsOverItselfAndKeepsTheirCache) {
    AttachedForm host(200, 100, blueLayered());
    HWND childWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 30, 20, 50, 40, host.window(),
                                       nullptr, nullptr, nullptr);
    Form child;
    AttachChildOptions o;
    o.backgroundColor = 0x00FF00;
    o.backgroundAlpha = 255;
    ASSERT_EQ(child.attachToChildWindow(childWindow, o), childWindow);
    child.renderBackground();
    host.show();
    kx::MemorySurface composed = composeWindow(host.window());
    EXPECT_EQ(surfacePixel(composed.dc(), 30, 20), kGreen);
    EXPECT_EQ(surfacePixel(composed.dc(), 79, 59), kGreen);
    EXPECT_EQ(surfacePixel(composed.dc(), 80, 59), kBlue);
    EXPECT_EQ(surfacePixel(composed.dc(), 29, 20), kBlue);
    HDC childCache = surfaceProperty(childWindow, prop::imageCache);
    ASSERT_NE(childCache, nullptr);
    EXPECT_EQ(surfacePixel(childCache, 0, 0), kGreen);
    DestroyWindow(childWindow);
}

// A form embedded in a host that is not layered draws the host's background under itself,
// and a running cross-fade of the host as the host itself would show it.
TEST(EmbeddedForms, UnderANonLayeredHostTheHostsBackgroundsLieUnderTheForm) {
    // The host is not layered, and the child is attached with no colour, so the child's 50-wide
    // composition shows the host's blue beneath its red face.
    AttachOptions hostOptions = blueLayered();
    hostOptions.layered = false;
    AttachedForm host(200, 100, hostOptions);
    host.form.renderBackground();
    HWND childWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 30, 20, 50, 40, host.window(),
                                       nullptr, nullptr, nullptr);
    Form child;
    ASSERT_EQ(child.attachToChildWindow(childWindow), childWindow);  // no colour: transparent
    child.renderBackground();
    FaceItem face;
    face.create(childWindow, RECT{0, 0, 10, 10}, solidFace(0xFFFF0000));

    kx::MemorySurface plain = composeWindow(childWindow);
    ASSERT_EQ(plain.width(), 50);
    EXPECT_EQ(surfacePixel(plain.dc(), 20, 20), kBlue);
    EXPECT_EQ(surfacePixel(plain.dc(), 5, 5), 0xFFFF0000u);

    kx::MemorySurface old = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    auto* bits = static_cast<std::uint32_t*>(old.bits());
    for (int i = 0; i < 200 * 100; ++i) bits[i] = kGreen;
    // While these host properties mark a cross-fade, the child's composition shows the host as
    // fading green to blue at alpha 100. The flag is cleared again before the green surface goes
    // out of scope.
    writeProp(host.window(), prop::crossFading, 1);
    writeProp(host.window(), prop::crossFadeSource, reinterpret_cast<std::intptr_t>(old.dc()));
    writeProp(host.window(), prop::crossFadeAlpha, 100);
    kx::MemorySurface fading = composeWindow(childWindow);
    expectChannelsNear(surfacePixel(fading.dc(), 20, 20), 0xFF009B64, "host fade", 20, 20);
    writeProp(host.window(), prop::crossFading, 0);
    DestroyWindow(childWindow);
}

// While the layered host is cross-fading, presenting its child form yields no frame for the child.
// It yields one frame for the host, whose pixel 150, 80, outside the child, shows the fade.
TEST(EmbeddedForms, PresentingAFormOfACrossFadingLayeredHostPresentsTheHost) {
    FrameRecorder frames;
    AttachedForm host(200, 100, blueLayered());
    HWND childWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 30, 20, 50, 40, host.window(),
                                       nullptr, nullptr, nullptr);
    Form child;
    ASSERT_EQ(child.attachToChildWindow(childWindow), childWindow);
    host.show();
    frames.clear();
    kx::MemorySurface old = kx::createBlankDCForRect(RECT{0, 0, 200, 100});
    auto* bits = static_cast<std::uint32_t*>(old.bits());
    for (int i = 0; i < 200 * 100; ++i) bits[i] = kGreen;
    writeProp(host.window(), prop::crossFading, 1);
    writeProp(host.window(), prop::crossFadeSource, reinterpret_cast<std::intptr_t>(old.dc()));
    writeProp(host.window(), prop::crossFadeAlpha, 100);
    child.present(childWindow);
    writeProp(host.window(), prop::crossFading, 0);
    EXPECT_EQ(frames.count(childWindow), 0);
    ASSERT_EQ(frames.count(host.window()), 1);
    expectChannelsNear(frames.last(host.window()).pixel(150, 80), 0xFF009B64, "host frame", 150, 80);
    DestroyWindow(childWindow);
}

// A form that is not layered is presented by copying its composition into its window.
TEST(Presenting, ANonLayeredFormCopiesItsCompositionIntoItsWindow) {
    // renderBackground(true, false) followed by setting firstFrameShown by hand lets present reach
    // the screen. The new green face must then appear in the window's own pixels.
    AttachOptions o = blueLayered();
    o.layered = false;
    AttachedForm f(200, 100, o);
    FaceItem face;
    face.create(f.window(), RECT{10, 10, 40, 40}, solidFace(0xFFFF0000));
    ShowWindow(f.window(), SW_SHOWNOACTIVATE);
    pumpMessages(100);
    f.form.renderBackground(true, false);
    writeProp(f.window(), prop::firstFrameShown, 1);
    face.setFace(solidFace(kGreen));
    f.form.present(f.window());
    GdiFlush();
    win::WindowDC dc(f.window());
    EXPECT_EQ(GetPixel(dc.get(), 20, 20) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(GetPixel(dc.get(), 100, 60) & 0xFFFFFF, 0xFF0000u);  // blue as 0x00BBGGRR
}

// A present before the first frame sends nothing and leaves firstFrameShown at 0. Showing sends
// exactly one full-width frame at alpha 255.
TEST(FirstFrame, AFormShownAfterAttachPresentsOneFrameThenFollowsItsItems) {
    FrameRecorder frames;
    AttachedForm g(200, 100, blueLayered());
    FaceItem gface;
    gface.create(g.window(), RECT{10, 10, 30, 30}, solidFace(0xFFFF0000));
    g.form.present(g.window());  // before the first frame nothing reaches the screen
    EXPECT_EQ(frames.count(g.window()), 0);
    EXPECT_EQ(readProp(g.window(), prop::firstFrameShown), 0);
    g.show();
    ASSERT_EQ(frames.count(g.window()), 1);
    EXPECT_EQ(readProp(g.window(), prop::firstFrameShown), 1);
    const FrameRecorder::Frame& first = frames.last(g.window());
    EXPECT_EQ(first.call.alpha, 255);
    EXPECT_EQ(first.call.rect.right - first.call.rect.left, 200);
    EXPECT_EQ(first.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(first.pixel(50, 50), kBlue);

    // Later presents follow the items.
    gface.setFace(solidFace(kGreen));
    g.form.present(g.window());
    ASSERT_EQ(frames.count(g.window()), 2);
    EXPECT_EQ(frames.last(g.window()).pixel(15, 15), kGreen);
    pumpMessages();
    EXPECT_EQ(frames.count(g.window()), 2);  // a repaint without change is served from the cache
}

// Attaching marks the background stale and then renders: the render must leave the mark,
// or the first paint has nothing to present and the form never shows.
TEST(FirstFrame, AFormAttachedWhileVisiblePresentsOnItsNextPaint) {
    // Attaching to an already visible window sends no frame. The posted paint then presents the
    // first frame and sets firstFrameShown.
    FrameRecorder frames;
    TestWindow window(60, 60, 200, 100, true);
    Form form;
    form.attachToWindow(window.get(), blueLayered());
    EXPECT_EQ(frames.count(window.get()), 0);
    PostMessageA(window.get(), WM_PAINT, 0, 0);
    pumpMessages();
    EXPECT_EQ(frames.count(window.get()), 1);
    EXPECT_EQ(readProp(window.get(), prop::firstFrameShown), 1);
    EXPECT_EQ(frames.last(window.get()).pixel(100, 50), kBlue);
    DestroyWindow(window.get());
}

// With show animation 3, showing starts the animation and clears firstPaintPending. redraw(0)
// keeps the same background surface yet sends one more frame, while redraw() renders a new
// background surface.
TEST(FirstFrame, TheShowAnimationStartsOnceAndRedrawWithoutRenderKeepsTheBackground) {
    FrameRecorder frames;
    AttachOptions o = blueLayered();
    o.showAnimation = 3;
    AttachedForm f(200, 100, o);
    EXPECT_EQ(frames.count(f.window()), 0);
    f.show();
    EXPECT_EQ(readProp(f.window(), prop::showAnimationStarted), 1);
    EXPECT_EQ(readProp(f.window(), prop::firstFrameShown), 1);
    EXPECT_EQ(f.form.firstPaintPending, 0);
    const int afterShow = frames.count(f.window());
    EXPECT_GE(afterShow, 1);

    HDC background = surfaceProperty(f.window(), prop::backgroundSurface);
    f.form.redraw(0);
    EXPECT_EQ(surfaceProperty(f.window(), prop::backgroundSurface), background);
    EXPECT_EQ(frames.count(f.window()), afterShow + 1);
    f.form.redraw();
    EXPECT_NE(surfaceProperty(f.window(), prop::backgroundSurface), background);
}

TEST(Presenting, ManyPresentsLeakNoSurfaceAndNoGdiObject) {
    AttachedForm f(200, 100, blueLayered());
    FaceItem face;
    face.create(f.window(), RECT{10, 10, 60, 60}, solidFace(kHalfRed));
    f.show();
    // These warm-up rounds make any surfaces kept between presents before counting starts.
    for (int i = 0; i < 5; ++i) {
        f.form.present(f.window());
        composeWindow(f.window(), nullptr, 255, face.itemIndex());
    }
    gdiHandleHeadroom();  // warm-up
    const int headroom = gdiHandleHeadroom();
    SurfaceCountScope counts;
    // Each round composes three times: once in present and twice directly, which gives 600
    // compositions. Across them the net surface count and the free GDI handles must not change.
    for (int i = 0; i < 200; ++i) {
        f.form.present(f.window());
        composeWindow(f.window(), nullptr, 255, face.itemIndex());
        composeWindow(f.window());
    }
    EXPECT_EQ(counts.net(), 0);
    EXPECT_EQ(counts.compositions(), 600);
    EXPECT_EQ(gdiHandleHeadroom(), headroom);
}
