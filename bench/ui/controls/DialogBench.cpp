// Prints: MessageDialog::show of a style-16 box over a skinned 588 x 438 window up to the
// dialog's first frame on the screen, with the animations' sleeps taken out (what the
// dialog itself costs), and one face paint of each of the dialog's controls.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "graphics/LayeredDrawing.h"
#include "ui/controls/MessageDialog.h"
#include "ui/core/Form.h"
#include "ui/core/WindowLibrary.h"
#include "ui/paint/PaintSeams.h"

#include "bench/BenchClock.h"
#include "bench/ui/controls/BenchHost.h"

namespace {

using bench::now;

using bench::median;

void noSleep(int) {}

MessageDialog dialog;
double showStart = 0;
double firstFrame = 0;

// The first frame of the open dialog ends the measure and closes it.
void observe(const kx::LayeredFrame& frame, void*) {
    if (!dialog.isOpen() || frame.window != dialog.window() || firstFrame) return;
    firstFrame = now();
    PostMessageA(frame.window, WM_CLOSE, 0, 0);
}

// While the dialog is open: one paint of each face, many times.
std::vector<std::pair<const char*, std::vector<double>>> facePaints;
void CALLBACK measureFaces(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (!dialog.isOpen()) return;
    const std::pair<const char*, Control*> controls[] = {
        {"body_panel", &dialog.bodyPanel()}, {"bar_panel", &dialog.barPanel()}, {"icon", &dialog.iconBox()},
        {"message", &dialog.messageLabel()}, {"ok_button", &dialog.button(1)},
    };
    for (const auto& c : controls) {
        std::vector<double> times;
        for (int i = 0; i < 30; ++i) {
            const double t = now();
            c.second->paintNormal();
            times.push_back(now() - t);
        }
        facePaints.emplace_back(c.first, times);
    }
    PostMessageA(dialog.window(), WM_CLOSE, 0, 0);
}

}  // namespace

int main() {
    gdiplusToken = startGdiplus();
    animationSleep = &noSleep;
    bench::Host host;
    HWND window = host.window.get();

    MessageDialogShow args;
    args.text = "未找到设备";
    args.style = 16;
    args.title = "出错了";

    kx::setLayeredFrameObserver(&observe, nullptr);
    std::vector<double> shows;
    for (int i = 0; i < 15; ++i) {
        firstFrame = 0;
        showStart = now();
        dialog.show(window, args);
        if (firstFrame) shows.push_back(firstFrame - showStart);
    }
    kx::setLayeredFrameObserver(nullptr, nullptr);
    if (!shows.empty()) std::printf("dialog_show_to_first_frame %.2f ms\n", median(shows) * 1000.0);

    SetTimer(nullptr, 0, 50, &measureFaces);
    dialog.show(window, args);
    for (const auto& p : facePaints) std::printf("dialog_face_paint_%s %.3f ms\n", p.first, median(p.second) * 1000.0);
    DestroyWindow(window);
    return 0;
}
