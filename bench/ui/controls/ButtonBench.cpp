// Prints, on the main window's model (a 588 x 438 layered form): the hovered install button's
// face render with its partial composition, one fade tick's work, one progress step on the
// 540 x 16 bar, each with its share of a 60 Hz frame and the layered update measured apart;
// and the surfaces left behind by a hover fade, a check animation and a progress step.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/LayeredDrawing.h"
#include "payload/PayloadTable.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ProgressBar.h"
#include "ui/core/Form.h"
#include "ui/core/GlyphStrips.h"
#include "ui/core/WindowLibrary.h"
#include "ui/paint/WindowCompositor.h"

#include "bench/BenchClock.h"
#include "bench/ui/controls/BenchHost.h"

namespace {

// One frame at 60 Hz, 1000 / 60 ≈ 16.67 ms, rounded to 16.7; every share printed below divides by
// it, so 4.175 ms reads as 25.0 %.
constexpr double kFrameMs = 16.7;

using bench::now;

using bench::median;


// Prints the time and then its share of a frame on a second line. For example, 8.35 ms prints
// "8.350 ms" and "50.0 %".
void print(const char* name, double ms) {
    std::printf("%s %.3f ms\n", name, ms);
    std::printf("%s_share_of_60hz_frame %.1f %%\n", name, ms / kFrameMs * 100.0);
}

// Counts the surfaces still alive since the before snapshot: those made minus those released. For
// example, 12 made and 10 released gives 2. The after counters are read here, so everything the
// caller ran before this call is included.
long long leftBehind(const kx::SurfaceCounters& before) {
    const kx::SurfaceCounters after = kx::surfaceCounters();
    return (after.made - before.made) - (after.released - before.released);
}

}  // namespace

int main() {
    gdiplusToken = startGdiplus();
    loadGlyphStrips();
    bench::Host host;
    HWND window = host.window.get();

    Button install;
    // The four pictures from the payload table are the button's normal, hover, pressed and
    // disabled faces.
    install.createImageButton(window, 0, 168, 300, 251, 62, payloadBytes(PayloadId::installButtonNormal),
                              payloadBytes(PayloadId::installButtonHover),
                              payloadBytes(PayloadId::installButtonPressed),
                              payloadBytes(PayloadId::installButtonDisabled));
    // One full paint gives every control a face before timing starts, so the compositions below
    // have something to draw.
    install.paint(PAINT_REPAINT);
    CheckBox agree;
    agree.create(window, 0, 40, 380, {}, {}, "同意KX驱动", 0, 1);
    agree.paint(PAINT_REPAINT);
    ProgressBar bar;
    ProgressBarCreate pc;
    pc.parent = window;
    pc.x = 24;
    pc.y = 410;
    pc.width = 540;
    pc.height = 16;
    pc.backColor = 0;
    bar.create(pc);
    bar.paint(PAINT_REPAINT);

    // A face render of state 1 (the hover face) followed by a composition limited to the button's
    // item. Both results stay in locals until the lambda ends.
    const double hoverFace = bench::medianMs(50, [&] {
        kx::MemorySurface face = install.renderStateFace(1);
        kx::MemorySurface composed = composeWindow(window, nullptr, 255, install.itemIndex());
    });
    // Its two parts are measured apart, so their sum can be set against the combined figure.
    const double faceOnly = bench::medianMs(50, [&] { kx::MemorySurface face = install.renderStateFace(1); });
    const double composeOnly =
        bench::medianMs(50, [&] { kx::MemorySurface composed = composeWindow(window, nullptr, 255, install.itemIndex()); });
    const double barPaint = bench::medianMs(50, [&] { bar.paint(PAINT_NORMAL); });
    double tick = 0;
    {
        std::vector<double> ms;
        // There are 20 fades with 7 steps each, so ms holds 140 samples. The target face
        // alternates between state 0 and state 1 through fade % 2.
        for (int fade = 0; fade < 20; ++fade) {
            install.startTransition(install.renderStateFace(fade % 2));
            for (int step = 0; step < 7; ++step) {
                const double t0 = now();
                // One blend step plus the button's partial composition, which is the tick's work
                // without the layered update.
                install.drawTransition(1);
                kx::MemorySurface composed = composeWindow(window, nullptr, 255, install.itemIndex());
                ms.push_back((now() - t0) * 1e3);
            }
            // Each fade is ended before the next starts, so transitions never accumulate across
            // fades.
            install.stopTransitions();
        }
        tick = median(ms);
    }
    int position = 0;
    const double step = bench::medianMs(50, [&] {
        bar.position(++position % 100);
        (void)0;
    });
    // One full composition is reused for every update, so the present timing holds the layered
    // update alone.
    kx::MemorySurface frame = composeWindow(window);
    const double present = bench::medianMs(100, [&] { kx::updateLayeredWindow(window, frame.dc(), 255); });
    // The frame is released before the counters are read, so its own release does not enter the
    // leftover count.
    frame.reset();

    // What a hover fade, a check animation and a progress step leave behind, on the real timers.
    const kx::SurfaceCounters before = kx::surfaceCounters();
    sendItemMessage(install.itemIndex(), window, WM_MOUSEHOVER, 0, 0);
    // Pumps messages until the hover fade's transitions are empty, with at most 100 rounds, so a
    // fade that never ends cannot hang the run.
    for (int i = 0; i < 100 && !install.transitions().empty(); ++i) painttest::pumpMessages(20);
    agree.checked(1);
    for (int i = 0; i < 100 && agree.checkTimer(); ++i) painttest::pumpMessages(20);
    // A single step, with no pumping afterwards.
    bar.position(42);
    const long long left = leftBehind(before);

    print("hovered_image_button_face_and_partial_compose", hoverFace);
    std::printf("hovered_face_render_alone %.3f ms\n", faceOnly);
    std::printf("partial_compose_alone %.3f ms\n", composeOnly);
    std::printf("progress_face_paint_alone %.3f ms\n", barPaint);
    print("fade_tick_blend_and_partial_compose", tick);
    print("progress_step_540x16_paint_compose_and_present", step);
    std::printf("layered_update_588x438 %.3f ms\n", present);
    // This is a difference of two medians, so it can fall below zero. For example, step 1.2 ms and
    // present 0.8 ms give 0.4 ms.
    std::printf("progress_step_without_present %.3f ms\n", step - present);
    std::printf("progress_step_without_present_share_of_60hz_frame %.1f %%\n", (step - present) / kFrameMs * 100.0);
    std::printf("surfaces_made_minus_released_after_fade_check_and_step %lld count\n", left);
    // The controls are destroyed before their parent window.
    install.destroy();
    agree.destroy();
    bar.destroy();
    DestroyWindow(window);
    return 0;
}
