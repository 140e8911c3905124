// Prints, on the main window's model (588 x 438, layered, rounded blue border, a JPEG
// picture, a few control faces): a cross-fade tick's median and its share of the 60 ms
// period, a real fade's length, the surfaces and GDI objects left behind by fades, the
// background render's time and picture decodes, and the glow text of a 100 x 20 rectangle.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PaintTestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/MemorySurface.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/TitleAndText.h"
#include "ui/paint/WindowCompositor.h"

#include "bench/BenchClock.h"

using namespace painttest;

namespace {

double nowMs() { return bench::now() * 1000.0; }

using bench::median;

ByteBlock mainPicture(int variant) {
    return kxtest::makePicture(
        588, 438,
        [variant](int x, int y) {
            return 0xFF000000u | static_cast<unsigned>((x + variant * 40) % 256) << 16 |
                   static_cast<unsigned>((y * 255 / 438)) << 8 | 0x60u;
        },
        kx::kImageFormatJpeg);
}

AttachOptions mainWindow(const ByteBlock& picture) {
    AttachOptions o;
    o.layered = true;
    o.border = true;
    o.borderColor = 0xFF0000;
    o.roundedCorners = true;
    o.backgroundColor = 0xFFFFFF;
    o.backgroundImage = picture;
    return o;
}

void tick(HWND window) { SendMessageA(window, WM_TIMER, kCrossFadeTimerId, 0); }

unsigned long decodesSoFar() {
    return kx::gdip::hooks.calls[static_cast<int>(kx::gdip::Fn::GdipLoadImageFromStream)] +
           kx::gdip::hooks.calls[static_cast<int>(kx::gdip::Fn::GdipLoadImageFromStreamICM)];
}

}  // namespace

int main() {
    painttest::startGdiplus();
    const ByteBlock pictures[] = {mainPicture(0), mainPicture(1), mainPicture(2)};
    AttachedForm f(588, 438, mainWindow(pictures[0]));
    f.form.text(Text("kX 驱动安装"), false);
    f.form.layoutTitle();
    FaceItem faces[4];
    for (int i = 0; i < 4; ++i)
        faces[i].create(f.window(), RECT{40 + i * 130, 330, 150 + i * 130, 370}, solidFace(0xFF2060A0));
    f.show();
    HWND window = f.window();

    // Ticks driven directly: each one composes and presents a frame.
    std::vector<double> ticks;
    for (int fade = 0; fade < 10; ++fade) {
        f.form.setBackgroundImage({}, {}, pictures[1 + fade % 2], {}, true);
        for (int k = 0; k < 10; ++k) {
            const double t0 = nowMs();
            tick(window);
            ticks.push_back(nowMs() - t0);
        }
    }
    const double tickMs = median(ticks);
    std::printf("crossfade_tick_median %.3f ms\n", tickMs);
    std::printf("crossfade_tick_share_of_60ms %.1f %%\n", tickMs * 100.0 / 60.0);
    // A tick is one composition over the old background and one layered-window update.
    {
        f.form.setBackgroundImage({}, {}, pictures[2], {}, true);
        std::vector<double> composes, updates;
        for (int i = 0; i < 50; ++i) {
            const double t0 = nowMs();
            HDC composed = composeWindowIntoCache(window, f.form.fadePreviousDC.dc(), 125);
            const double t1 = nowMs();
            kx::updateLayeredWindow(window, composed, 255);
            updates.push_back(nowMs() - t1);
            composes.push_back(t1 - t0);
        }
        for (int k = 0; k < 10; ++k) tick(window);
        std::printf("crossfade_tick_compose_median %.3f ms\n", median(composes));
        std::printf("crossfade_tick_present_median %.3f ms\n", median(updates));
    }

    // A real fade on the window's own timer.
    {
        const double t0 = nowMs();
        f.form.setBackgroundImage({}, {}, pictures[1], {}, true);
        while (readProp(window, prop::crossFading) == 1 && nowMs() - t0 < 5000) pumpMessages(1);
        std::printf("crossfade_real_length %.0f ms\n", nowMs() - t0);
    }

    // What a fade and a restarted fade leave behind.
    {
        SurfaceCountScope surfaces;
        f.form.setBackgroundImage({}, {}, pictures[2], {}, true);
        for (int k = 0; k < 10; ++k) tick(window);
        f.form.setBackgroundImage({}, {}, pictures[1], {}, true);
        for (int k = 0; k < 3; ++k) tick(window);
        f.form.setBackgroundImage({}, {}, pictures[2], {}, true);
        for (int k = 0; k < 10; ++k) tick(window);
        std::printf("surfaces_net_after_fade_and_restart %lld surfaces\n", surfaces.net());
    }
    {
        const int before = gdiHandleHeadroom();
        for (int fade = 0; fade < 100; ++fade) {
            f.form.setBackgroundImage({}, {}, pictures[1 + fade % 2], {}, true);
            for (int k = 0; k < 10; ++k) tick(window);
        }
        std::printf("gdi_objects_leaked_after_100_fades %d objects\n", before - gdiHandleHeadroom());
    }

    // The background render alone, and the picture decodes it makes.
    {
        kx::gdip::hooks.enabled = true;
        const unsigned long decodes0 = decodesSoFar();
        std::vector<double> renders;
        for (int i = 0; i < 30; ++i) {
            const double t0 = nowMs();
            f.form.renderBackground(false, false);
            renders.push_back(nowMs() - t0);
        }
        kx::gdip::hooks.enabled = false;
        std::printf("main_window_render_background %.3f ms\n", median(renders));
        std::printf("main_window_render_picture_decodes %.1f decodes\n", (decodesSoFar() - decodes0) / 30.0);
    }

    // Glow text of a 100 x 20 rectangle.
    {
        kx::MemorySurface surface = kx::createBlankDCForRect(RECT{0, 0, 120, 30});
        kx::Graphics g;
        g.createFromHdc(surface.dc());
        GlowTextOptions o;
        o.fontName = "微软雅黑";
        o.size = 13;
        std::vector<double> draws;
        for (int i = 0; i < 200; ++i) {
            const double t0 = nowMs();
            drawTextInRect(g, "安装 Install", kx::RectF(5, 5, 100, 20), 0xFFFFFF, 0x808080, o);
            draws.push_back(nowMs() - t0);
        }
        std::printf("draw_text_in_rect_100x20_glow %.0f us\n", median(draws) * 1000.0);
    }
    return 0;
}
