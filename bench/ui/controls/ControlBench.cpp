// Prints: one control transition tick on the main window's model (a 251 x 62 face blend and
// a partial composition of a 588 x 438 layered form), with and without the layered-window
// update that follows it, its share of a 60 Hz frame, the update alone, and the surfaces a
// whole fade leaves behind.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "ui/controls/Control.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowLibrary.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

#include "bench/BenchClock.h"
#include "bench/ui/controls/BenchHost.h"

namespace {

using bench::now;

using bench::median;

// The install button's size; its face a solid fill, what a fade blends over it.
class BenchControl : public Control {
public:
    void paint(int state) override {
        HDC face = recreateFaceDC(state);
        if (!face) return;
        kx::Graphics g;
        g.createFromHdc(face);
        g.clear(0xFF3060A0);
    }
};

kx::MemorySurface picture() {
    kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, 251, 62});
    kx::Graphics g;
    g.createFromHdc(s.dc());
    g.clear(0xFFF0A030);
    return s;
}

struct PresentCounter {
    static void observe(const kx::LayeredFrame&, void* self) { ++static_cast<PresentCounter*>(self)->frames; }
    int frames = 0;
};

}  // namespace

int main() {
    gdiplusToken = startGdiplus();
    bench::Host host;
    HWND window = host.window.get();

    BenchControl button;
    ControlCreate c;
    c.parent = window;
    c.x = 168;
    c.y = 300;
    c.width = 251;
    c.height = 62;
    c.kind = KIND_PLAIN_BUTTON;
    button.create(c);
    button.paintNormal();

    PresentCounter presents;
    kx::setLayeredFrameObserver(&PresentCounter::observe, &presents);

    // A whole tick as the timer runs it: blend, partial composition, layered update.
    std::vector<double> whole;
    for (int fade = 0; fade < 40; ++fade) {
        button.startTransition(picture());
        while (!button.transitions().empty()) {
            const double t0 = now();
            button.onTransitionTick(0, 0, 0, 0);
            whole.push_back((now() - t0) * 1e3);
        }
    }
    // The same tick's work without the update: the blend step and the partial composition.
    std::vector<double> work;
    for (int fade = 0; fade < 40; ++fade) {
        button.startTransition(picture());
        for (int step = 0; step < 7; ++step) {
            const double t0 = now();
            button.drawTransition(1);
            composeWindowPartIntoCache(window, nullptr, 255, button.itemIndex());
            work.push_back((now() - t0) * 1e3);
        }
        button.stopTransitions();
    }
    // Its two parts apart: the blend step and the partial composition inside the cache; and
    // the literal partial composition with the fresh window-sized surface it returns.
    std::vector<double> blend, inCache, compose, fresh;
    for (int fade = 0; fade < 40; ++fade) {
        button.startTransition(picture());
        for (int step = 0; step < 7; ++step) {
            double t0 = now();
            button.drawTransition(1);
            blend.push_back((now() - t0) * 1e3);
            t0 = now();
            composeWindowPartIntoCache(window, nullptr, 255, button.itemIndex());
            inCache.push_back((now() - t0) * 1e3);
            t0 = now();
            kx::MemorySurface composed = composeWindow(window, nullptr, 255, button.itemIndex());
            compose.push_back((now() - t0) * 1e3);
            t0 = now();
            kx::MemorySurface blank = kx::createBlankDCForRect(RECT{0, 0, 588, 438});
            blank.reset();
            fresh.push_back((now() - t0) * 1e3);
        }
        button.stopTransitions();
    }
    // Where the partial composition goes: the window-sized copy of the cache around the
    // control's rectangle into a fresh surface.
    std::vector<double> copyAround;
    {
        HDC cache = surfaceProperty(window, prop::imageCache);
        const RECT r{168, 300, 419, 362};
        for (int i = 0; i < 100; ++i) {
            const double t0 = now();
            kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, 588, 438});
            ExcludeClipRect(s.dc(), r.left, r.top, r.right, r.bottom);
            BitBlt(s.dc(), 0, 0, 588, 438, cache, 0, 0, SRCCOPY);
            copyAround.push_back((now() - t0) * 1e3);
        }
    }
    // The update alone, at the same size.
    std::vector<double> present;
    kx::MemorySurface frame = composeWindow(window);
    for (int i = 0; i < 200; ++i) {
        const double t0 = now();
        kx::updateLayeredWindow(window, frame.dc(), 255);
        present.push_back((now() - t0) * 1e3);
    }
    // What a whole fade leaves behind, on the real timer.
    const kx::SurfaceCounters before = kx::surfaceCounters();
    button.startTransition(picture());
    for (int i = 0; i < 200 && !button.transitions().empty(); ++i) painttest::pumpMessages(20);
    const kx::SurfaceCounters after = kx::surfaceCounters();
    kx::setLayeredFrameObserver(nullptr, nullptr);

    const double tick = median(work);
    std::printf("transition_tick_without_update %.3f ms\n", tick);
    std::printf("transition_tick_share_of_60hz_frame %.1f %%\n", tick / 16.7 * 100.0);
    std::printf("transition_tick_with_update %.3f ms\n", median(whole));
    std::printf("transition_blend_step_251x62 %.3f ms\n", median(blend));
    std::printf("partial_composition_in_cache_588x438 %.3f ms\n", median(inCache));
    std::printf("partial_composition_literal_588x438 %.3f ms\n", median(compose));
    std::printf("fresh_window_surface_made_and_freed %.3f ms\n", median(fresh));
    std::printf("cache_copy_around_the_control_588x438 %.3f ms\n", median(copyAround));
    std::printf("layered_update_588x438 %.3f ms\n", median(present));
    std::printf("fade_surfaces_made_minus_released %lld count\n",
                (after.made - before.made) - (after.released - before.released));
    std::printf("fade_finished_on_real_timer %d bool\n", button.transitions().empty() ? 1 : 0);
    button.destroy();
    DestroyWindow(window);
    return 0;
}
