// Prints the main window's frame costs: a full composition on the present path and the
// literal one, against a naive redraw of decoded pictures through GDI+ on a fresh surface;
// composition plus the layered-window update; surfaces made per frame; and what 1,000
// frames leave behind (surfaces and GDI objects).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "PaintTestSupport.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

#include "bench/BenchClock.h"

namespace {

using bench::now;


// Gives every pixel an opaque ARGB value whose channels come from x and y. For example, (100, 60)
// gives red 300 & 0xFF = 0x2C, green 300 & 0xFF = 0x2C and blue 100 ^ 60 = 0x58, which is
// 0xFF2C2C58.
std::uint32_t pattern(int x, int y) {
    return 0xFF000000u | ((x * 3 & 0xFF) << 16) | ((y * 5 & 0xFF) << 8) | ((x ^ y) & 0xFF);
}

// A decoded picture of the pattern, as the naive redraw would hold it.
std::unique_ptr<kx::Bitmap> decodedPicture(int w, int h) {
    auto b = std::make_unique<kx::Bitmap>();
    b->createBlank(w, h);
    Gdiplus::BitmapData data{};
    // Locks the whole bitmap for writing in 32bpp ARGB.
    b->lockBits(kx::Rect(0, 0, w, h), Gdiplus::ImageLockModeWrite, kx::kPixelFormat32bppArgb, data);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the locked data's Stride rather than by w * 4, so any row padding is
        // respected.
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < w; ++x) row[x] = pattern(x, y);
    }
    b->unlockBits(data);
    return b;
}

struct Face {
    RECT rect;
};

}  // namespace

int main() {
    painttest::startGdiplus();
    constexpr int W = 588, H = 438;
    // The first page: install button, two web buttons, the label, the caption bar.
    const Face faces[] = {{{168, 250, 419, 312}},
                          {{60, 330, 160, 360}},
                          {{428, 330, 528, 360}},
                          {{144, 380, 444, 400}},
                          {{543, 1, 585, 22}}};

    // The form is declared before the test window, so it is destroyed after it.
    Form form;
    painttest::TestWindow window(50, 50, W, H);
    AttachOptions o;
    o.layered = true;
    o.border = true;
    o.roundedCorners = true;
    o.backgroundColor = 0x804020;
    form.attachToWindow(window.get(), o);
    std::vector<std::unique_ptr<painttest::FaceItem>> items;
    for (const Face& f : faces) {
        items.push_back(std::make_unique<painttest::FaceItem>());
        // Each face is filled with the same pattern as the background and the naive pictures, so
        // every path draws the same pixels.
        items.back()->create(window.get(), f.rect, pattern);
    }
    ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    // Lets the show and paint messages run before the background is replaced and timing begins.
    painttest::pumpMessages(100);
    // The background picture as the render would leave it.
    replaceSurfaceProperty(window.get(), prop::backgroundSurface, [&] {
        kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, W, H});
        auto* p = static_cast<std::uint32_t*>(s.bits());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) p[static_cast<size_t>(H - 1 - y) * W + x] = pattern(x, y);
        return s;
    }());

    std::vector<std::unique_ptr<kx::Bitmap>> pictures;
    // Index 0 holds the window-sized picture and indexes 1 to 5 hold one picture per face in
    // faces' order, which the drawing loop's i + 1 relies on.
    pictures.push_back(decodedPicture(W, H));
    for (const Face& f : faces)
        pictures.push_back(decodedPicture(f.rect.right - f.rect.left, f.rect.bottom - f.rect.top));

    const int runs = 300;
    const double presentPath = bench::medianMs(runs, [&] { composeWindowIntoCache(window.get()); });
    const double literal = bench::medianMs(runs, [&] { composeWindow(window.get()); });
    // The naive redraw makes a fresh window-sized surface on each run and draws six decoded
    // bitmaps onto it with GDI+.
    const double naive = bench::medianMs(runs, [&] {
        kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, W, H});
        kx::Graphics g;
        g.createFromHdc(s.dc());
        g.drawImageRect(*pictures[0], 0, 0, W, H);
        for (size_t i = 0; i < std::size(faces); ++i) {
            const RECT& r = faces[i].rect;
            g.drawImageRect(*pictures[i + 1], float(r.left), float(r.top), float(r.right - r.left),
                            float(r.bottom - r.top));
        }
    });
    // The first face is the install button; its item limits both partial compositions.
    const int buttonItem = items[0]->itemIndex();
    const double partialInCache =
        bench::medianMs(runs, [&] { composeWindowPartIntoCache(window.get(), nullptr, 255, buttonItem); });
    const double partialLiteral = bench::medianMs(runs, [&] { composeWindow(window.get(), nullptr, 255, buttonItem); });
    const double composeAndPresent = bench::medianMs(runs, [&] { form.present(window.get()); });
    // The cache is read after the present runs above, so the update-only timing pushes the latest
    // composition.
    HDC cache = surfaceProperty(window.get(), prop::imageCache);
    const double updateOnly = bench::medianMs(runs, [&] { kx::updateLayeredWindow(window.get(), cache, 255); });

    // Returns the surfaces made per call. For example, 200 made over 100 frames gives 2.00.
    auto surfacesPerFrame = [](int n, const std::function<void()>& frame) {
        painttest::SurfaceCountScope counts;
        for (int i = 0; i < n; ++i) frame();
        return static_cast<double>(counts.made()) / n;
    };
    const double presentSurfaces = surfacesPerFrame(100, [&] { form.present(window.get()); });
    const double literalSurfaces = surfacesPerFrame(100, [&] { composeWindow(window.get()); });
    const double partialSurfaces =
        surfacesPerFrame(100, [&] { composeWindowPartIntoCache(window.get(), nullptr, 255, buttonItem); });

    // The first reading is discarded.
    painttest::gdiHandleHeadroom();  // warm-up
    const int headroom = painttest::gdiHandleHeadroom();
    painttest::SurfaceCountScope thousand;
    // Each of the 1,000 rounds runs one present, one literal partial composition whose result is
    // dropped at once, and one partial composition in the cache. The item cycles through the five
    // faces with i % 5.
    for (int i = 0; i < 1000; ++i) {
        form.present(window.get());
        composeWindow(window.get(), nullptr, 255, items[static_cast<size_t>(i % 5)]->itemIndex());
        composeWindowPartIntoCache(window.get(), nullptr, 255, items[static_cast<size_t>(i % 5)]->itemIndex());
    }
    const long long net = thousand.net();
    // Any drop in headroom since the second reading is counted as objects left in use.
    const int leaked = headroom - painttest::gdiHandleHeadroom();

    std::printf("compose_full_present_path_median %.3f ms\n", presentPath);
    std::printf("compose_full_literal_median %.3f ms\n", literal);
    std::printf("redraw_naive_gdiplus_median %.3f ms\n", naive);
    // Prints 0 instead of dividing when the present-path median is zero.
    std::printf("naive_to_present_path_ratio %.1f x\n", presentPath > 0 ? naive / presentPath : 0.0);
    std::printf("compose_partial_in_cache_median %.3f ms\n", partialInCache);
    std::printf("compose_partial_literal_median %.3f ms\n", partialLiteral);
    std::printf("compose_and_present_median %.3f ms\n", composeAndPresent);
    std::printf("layered_update_only_median %.3f ms\n", updateOnly);
    std::printf("surfaces_per_frame_present_path %.2f surfaces\n", presentSurfaces);
    std::printf("surfaces_per_frame_literal %.2f surfaces\n", literalSurfaces);
    std::printf("surfaces_per_frame_partial_in_cache %.2f surfaces\n", partialSurfaces);
    std::printf("surface_net_after_1000_frames %lld surfaces\n", net);
    std::printf("gdi_objects_leaked_after_1000_frames %d objects\n", leaked);
    return 0;
}
