// Prints, for the main window's show (flip) and close (to the top) at 588 x 438 and the
// message dialog's show (bounce) and close (pulse) at 321 x 150, with real pauses: how long
// the thread is blocked, the pauses asked for and slept, the time spent in presents, and
// what remains (our own drawing) with its share of the whole. Then the flip's costliest
// frame without its present, and the surfaces each animation makes per frame.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/LayeredDrawing.h"
#include "graphics/MemorySurface.h"
#include "ui/core/Form.h"
#include "ui/core/WindowLibrary.h"
#include "ui/paint/AnimationPlans.h"
#include "ui/paint/CloseAnimations.h"
#include "ui/paint/Flip3D.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/ShowAnimations.h"
#include "ui/paint/WindowCompositor.h"

#include "PaintTestSupport.h"
#include "bench/BenchClock.h"

namespace {

using bench::now;

// What one run spent where. A present runs from the presenter's call to the next pause
// (the frame loop does nothing else in between but release the frame).
struct RunTimes {
    double presentStart = 0;
    bool inPresent = false;
    double presents = 0;
    double slept = 0;
    int asked = 0;
    int frames = 0;
    long long surfacesAtLastPresent = 0;
    std::vector<long long> surfacesPerFrame;
};
RunTimes* current = nullptr;

void observePresent(const kx::LayeredFrame&, void*) {
    if (!current) return;
    current->presentStart = now();
    current->inPresent = true;
    ++current->frames;
    const long long made = kx::surfaceCounters().made;
    current->surfacesPerFrame.push_back(made - current->surfacesAtLastPresent);
    current->surfacesAtLastPresent = made;
}

void timedSleep(int ms) {
    const double t0 = now();
    if (current && current->inPresent) {
        current->presents += t0 - current->presentStart;
        current->inPresent = false;
    }
    Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0);
    if (current) {
        current->slept += now() - t0;
        current->asked += ms;
    }
}

struct BenchForm {
    BenchForm(int w, int h) : host(50, 50, w, h), window(host.get()) {
        AttachOptions o;
        o.layered = true;
        o.backgroundColor = 0x996633;
        o.border = true;
        o.borderColor = 0x606060;
        o.showTitle = false;  // the test window's text is no title of the model
        form.attachToWindow(window, o);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        // The window keeps its newest composition as its image cache; one is there from the
        // start, so that a run's own composition replaces it and the run's net count is its own.
        composeWindow(window);
    }
    Form form;  // outlives its window, whose procedure it is
    painttest::TestWindow host;
    HWND window;
};

template <typename Run>
void reportRun(const char* name, int w, int h, Run run) {
    BenchForm bench(w, h);
    RunTimes times;
    times.surfacesAtLastPresent = kx::surfaceCounters().made;
    const long long madeBefore = kx::surfaceCounters().made, releasedBefore = kx::surfaceCounters().released;
    current = &times;
    const double t0 = now();
    run(bench.window);
    const double total = now() - t0;
    if (times.inPresent) times.presents += now() - times.presentStart;  // a last present with no pause after it
    current = nullptr;
    const long long made = kx::surfaceCounters().made - madeBefore;
    const long long net = made - (kx::surfaceCounters().released - releasedBefore);
    const double own = total - times.slept - times.presents;
    std::printf("%s_blocked %.1f ms\n", name, total * 1e3);
    std::printf("%s_pauses_asked %d ms\n", name, times.asked);
    std::printf("%s_pauses_slept %.1f ms\n", name, times.slept * 1e3);
    std::printf("%s_presents %.1f ms (%d frames)\n", name, times.presents * 1e3, times.frames);
    std::printf("%s_own %.1f ms\n", name, own * 1e3);
    std::printf("%s_own_share %.1f %% (goal <= 15 %%)\n", name, 100 * own / total);
    // The first frame also carries the composition made before the loop.
    long long most = 0;
    for (size_t i = 1; i < times.surfacesPerFrame.size(); ++i) most = std::max(most, times.surfacesPerFrame[i]);
    std::printf("%s_surfaces_per_frame %lld\n", name, most);
    std::printf("%s_surfaces_made %lld\n", name, made);
    std::printf("%s_surfaces_net %lld\n", name, net);
}

using bench::median;

// The flip's costliest frame (11: the most strips) drawn without its present, and what its
// fresh frame surface costs alone: the system's first write to each page of a new section.
void reportWorstFlipFrame() {
    BenchForm bench(588, 438);
    kx::MemorySurface source = composeWindow(bench.window);
    const FlipFrame f = flipFramePlan(588, 438, 11, false);
    std::vector<double> frameMs, touchMs;
    for (int i = 0; i < 41; ++i) {
        const double t0 = now();
        const FlipFrame plan = flipFramePlan(588, 438, 11, false);
        kx::MemorySurface frame = drawFlipFrame(plan, source.dc(), 588, 438);
        GdiFlush();
        frame.reset();
        const double t1 = now();
        kx::MemorySurface fresh = kx::createBlankDCForRect(RECT{0, 0, 588, 438});
        std::memset(fresh.bits(), 0, 588 * 438 * 4);
        fresh.reset();
        touchMs.push_back((now() - t1) * 1e3);
        frameMs.push_back((t1 - t0) * 1e3);
    }
    std::printf("flip_frame11_strips %zu\n", f.strips.size());
    std::printf("flip_frame11_median %.2f ms (goal <= 4 ms)\n", median(frameMs));
    std::printf("flip_frame11_best %.2f ms\n", *std::min_element(frameMs.begin(), frameMs.end()));
    std::printf("fresh_588x438_surface_first_write_median %.2f ms\n", median(touchMs));
}

}  // namespace

int main() {
    createLibraryGlobals();
    startWindowLibrary();
    kx::setLayeredFrameObserver(&observePresent, nullptr);
    animationSleep = &timedSleep;
    // A warm-up run, so that the first figures do not carry the system's first-use costs.
    reportRun("warmup_flip", 588, 438, [](HWND w) { showFlip3D(w, 1); });
    reportRun("main_show_flip", 588, 438, [](HWND w) { showFlip3D(w, 1); });
    reportRun("main_close_to_top", 588, 438, [](HWND w) { closeToTop(w); });
    reportRun("dialog_show_bounce", 321, 150, [](HWND w) { showZoomBounce(w, 1); });
    reportRun("dialog_close_pulse", 321, 150, [](HWND w) { closePulse(w); });
    reportWorstFlipFrame();
    kx::setLayeredFrameObserver(nullptr, nullptr);
    return 0;
}
