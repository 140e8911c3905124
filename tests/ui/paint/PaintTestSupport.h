#pragma once
// Shared by the painting, control and animation tests: the frames a window is given, the
// sleeps animations ask for, surface counts, pixels of a surface, windowless items with a
// face of known pixels, and a window that cannot outlive its test.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/ScopedWin.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/MemorySurface.h"
#include "ui/core/Form.h"

namespace painttest {

// GDI+ runs, as the program starts it before any form.
void startGdiplus();

// The pixel at (x, y) from the top of the bitmap selected into dc, read from its bits:
// premultiplied 0xAARRGGBB (GetPixel drops the alpha). 0 outside or without a section.
std::uint32_t surfacePixel(HDC dc, int x, int y);

// A premultiplied colour from a straight one: each channel times alpha / 255, truncated as
// the system's blends do.
std::uint32_t premultiplied(std::uint32_t argb);

// Records every layered-window update while it lives; the update is still made. Each
// frame keeps its rectangle, its alpha and a copy of the surface's pixels.
class FrameRecorder {
public:
    struct Frame {
        kx::LayeredFrame call;
        int width = 0, height = 0;          // of the surface handed over
        std::vector<std::uint32_t> pixels;  // rows from the top, premultiplied 0xAARRGGBB
        std::uint32_t pixel(int x, int y) const;
    };
    FrameRecorder();
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    int count(HWND window) const;
    const std::vector<Frame>& frames(HWND window) const;
    const Frame& last(HWND window) const;
    void clear() { frames_.clear(); }

private:
    static void observe(const kx::LayeredFrame& frame, void* self);
    std::map<HWND, std::vector<Frame>> frames_;
};

// Replaces the animations' sleep while it lives: records each request, never sleeps.
class SleepRecorder {
public:
    SleepRecorder();
    ~SleepRecorder();
    SleepRecorder(const SleepRecorder&) = delete;
    SleepRecorder& operator=(const SleepRecorder&) = delete;
    const std::vector<int>& sleeps() const { return sleeps_; }
    int total() const;

private:
    static void record(int ms);
    std::vector<int> sleeps_;
    void (*previous_)(int);
};

// Surfaces made and released, and compositions, since the scope began.
class SurfaceCountScope {
public:
    SurfaceCountScope();
    long long made() const;
    long long released() const;
    long long net() const { return made() - released(); }
    long long compositions() const;

private:
    kx::SurfaceCounters start_;
    long long compositions_;
};

// 1x1 regions made until the system refuses one, then all deleted: a count that falls by
// exactly n when n GDI objects leak (GetGuiResources reads 0 under Wine).
int gdiHandleHeadroom();

// A windowless item with a face surface of known pixels, written straight into the item
// table; painting it does nothing, so its face only changes through setFace.
class FaceItem : public Widget {
public:
    using Fill = std::function<std::uint32_t(int x, int y)>;  // premultiplied 0xAARRGGBB
    FaceItem() = default;
    ~FaceItem() override;
    FaceItem(const FaceItem&) = delete;
    FaceItem& operator=(const FaceItem&) = delete;

    // Registers the item at rect (window coordinates) with a face of faceWidth x faceHeight
    // (the rectangle's size when 0). layoutA/layoutB: a container's inset and corner
    // diameter. Returns the item index.
    int create(HWND window, RECT rect, Fill fill, int container = 0, int faceWidth = 0, int faceHeight = 0,
               int layoutA = 0, int layoutB = 0);
    void setFace(Fill fill, int faceWidth = 0, int faceHeight = 0);
    void setShown(bool shown);
    ItemRecord* record() const;
    int paints = 0;  // paint calls received
    void paint(int) override { ++paints; }

private:
    HWND window_ = nullptr;
    int index_ = 0;
};
inline FaceItem::Fill solidFace(std::uint32_t argb) {
    return [argb](int, int) { return argb; };
}

// A w x h memory surface whose pixel (x, y) is fill(x, y): a background or an old frame of
// known pixels.
kx::MemorySurface filledSurface(int w, int h, const FaceItem::Fill& fill);

// A plain popup window of the tests' own class; destroyed with its owner at scope exit.
class TestWindow {
public:
    TestWindow(int x, int y, int w, int h, bool visible = false, DWORD exStyle = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

// A visible plain child window at r in parent's coordinates; destroyed at scope exit.
class ChildWindow {
public:
    ChildWindow(HWND parent, RECT r);
    ~ChildWindow();
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_;
};

// A form embedded in a child window of its own; the window goes first.
struct EmbeddedForm {
    EmbeddedForm(HWND parent, RECT r, const AttachChildOptions& options = {});
    HWND window() const { return window_.get(); }
    Form form;  // outlives its window, whose procedure it is
    ChildWindow window_;
};

// Processes the thread's queue for about ms milliseconds.
void pumpMessages(DWORD ms = 30);

// A form attached to a hidden window: layered unless said otherwise, options as given.
struct AttachedForm {
    explicit AttachedForm(int w = 200, int h = 100, AttachOptions options = layeredOptions());
    static AttachOptions layeredOptions();
    // Shows the window and lets its first paint run.
    void show();
    HWND window() const { return window_.get(); }
    Form form;           // outlives its window, whose procedure it is
    TestWindow window_;
};

}  // namespace painttest
