/*
 * Implements the test helpers: reading pixels straight from 32-bit DIB sections, recording layered
 * frames through an observer hook and animation sleeps through a replaced function pointer,
 * counting surfaces and GDI headroom, writing image items with known faces into a window's item
 * table, and building test windows with forms attached or embedded. Both recorders install their
 * hook when constructed and put it back when destroyed, so they record only while they live. Every
 * pixel written by filledSurface uses the same bottom-up row order that surfacePixel reads back,
 * so a fill read at (x, y) returns fill(x, y).
 */
#include "PaintTestSupport.h"

#include <cstring>

#include "ui/core/WindowLibrary.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/SurfaceHelpers.h"

namespace painttest {

void startGdiplus() {
    // The token doubles as the started flag, so repeated calls start GDI+ once.
    if (!gdiplusToken) gdiplusToken = ::startGdiplus();
}

namespace {
// Runs during static initialisation, before any test body, so forms built by tests find GDI+
// already running.
const bool gdiplusStarted = (startGdiplus(), true);

// Succeeds only when dc holds a DIB section with reachable bits at 32 bits per pixel; GetObject
// fills a whole DIBSECTION only for DIB sections, so a device-dependent bitmap fails here.
bool sectionOf(HDC dc, DIBSECTION& ds) {
    HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    return bitmap && GetObject(bitmap, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits &&
           ds.dsBm.bmBitsPixel == 32;
}
}  // namespace

std::uint32_t surfacePixel(HDC dc, int x, int y) {
    DIBSECTION ds{};
    if (!sectionOf(dc, ds) || x < 0 || y < 0 || x >= ds.dsBm.bmWidth || y >= ds.dsBm.bmHeight) return 0;
    // Pending GDI drawing must reach the bits before they are read directly.
    GdiFlush();
    // A positive biHeight means bottom-up storage: with height 100, y 0 is stored row 99.
    const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    const auto* bits = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
    std::uint32_t v;
    // Rows lie bmWidthBytes apart and each pixel takes 4 bytes; memcpy reads it without an
    // aliasing cast.
    std::memcpy(&v, bits + static_cast<size_t>(row) * ds.dsBm.bmWidthBytes + static_cast<size_t>(x) * 4, 4);
    return v;
}

std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    // Integer division truncates: 0x80FF0000 gives 255 * 128 / 255 = 128, so 0x80800000, and a
    // channel of 1 under alpha 128 becomes 0.
    auto ch = [a](std::uint32_t v) { return v * a / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

std::uint32_t FrameRecorder::Frame::pixel(int x, int y) const {
    // Outside the frame reads 0, as surfacePixel does outside a section.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

// The static observe gets this as its context pointer; the destructor clears both, so no call
// reaches a destroyed recorder.
FrameRecorder::FrameRecorder() { kx::setLayeredFrameObserver(&FrameRecorder::observe, this); }
FrameRecorder::~FrameRecorder() { kx::setLayeredFrameObserver(nullptr, nullptr); }

void FrameRecorder::observe(const kx::LayeredFrame& call, void* self) {
    Frame f;
    f.call = call;
    DIBSECTION ds{};
    // The pixels are copied during the call, so later drawing into the surface cannot change a
    // recorded frame; a surface that is not a 32-bit section still records its call with a 0 x 0
    // frame.
    if (sectionOf(call.surface, ds)) {
        f.width = ds.dsBm.bmWidth;
        f.height = ds.dsBm.bmHeight;
        f.pixels.resize(static_cast<size_t>(f.width) * f.height);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                f.pixels[static_cast<size_t>(y) * f.width + x] = surfacePixel(call.surface, x, y);
    }
    static_cast<FrameRecorder*>(self)->frames_[call.window].push_back(std::move(f));
}

int FrameRecorder::count(HWND window) const { return static_cast<int>(frames(window).size()); }

const std::vector<FrameRecorder::Frame>& FrameRecorder::frames(HWND window) const {
    // An unknown window gets one shared empty list, so callers may keep the reference without
    // checking.
    static const std::vector<Frame> none;
    auto it = frames_.find(window);
    return it == frames_.end() ? none : it->second;
}

const FrameRecorder::Frame& FrameRecorder::last(HWND window) const {
    // With no frames a default Frame is returned, whose pixel() is 0 everywhere.
    static const Frame none;
    const auto& list = frames(window);
    return list.empty() ? none : list.back();
}

namespace {
// The static record has no context argument, so this pointer routes each request to the recorder
// alive.
SleepRecorder* activeSleepRecorder = nullptr;
}

SleepRecorder::SleepRecorder() : previous_(animationSleep) {
    activeSleepRecorder = this;
    // The previous function is saved in previous_ and restored by the destructor.
    animationSleep = &SleepRecorder::record;
}
SleepRecorder::~SleepRecorder() {
    animationSleep = previous_;
    activeSleepRecorder = nullptr;
}
void SleepRecorder::record(int ms) {
    // Requests made while no recorder is active are dropped.
    if (activeSleepRecorder) activeSleepRecorder->sleeps_.push_back(ms);
}
int SleepRecorder::total() const {
    int t = 0;
    for (int s : sleeps_) t += s;
    return t;
}

// Counters are taken at construction; each accessor returns the change since then.
SurfaceCountScope::SurfaceCountScope() : start_(kx::surfaceCounters()), compositions_(compositionCount()) {}
long long SurfaceCountScope::made() const { return kx::surfaceCounters().made - start_.made; }
long long SurfaceCountScope::released() const { return kx::surfaceCounters().released - start_.released; }
long long SurfaceCountScope::compositions() const { return compositionCount() - compositions_; }

int gdiHandleHeadroom() {
    std::vector<win::unique_hrgn> regions;
    // Reserving up front keeps the vector from reallocating while regions fill it.
    regions.reserve(70000);
    // A bound far above any quota, so a system without one still ends.
    while (regions.size() < 1000000) {
        win::unique_hrgn r(CreateRectRgn(0, 0, 1, 1));
        if (!r) break;
        regions.push_back(std::move(r));
    }
    // Returning destroys the vector, whose handles delete every region, so the measurement leaves
    // the count as it found it.
    return static_cast<int>(regions.size());
}

kx::MemorySurface filledSurface(int w, int h, const FaceItem::Fill& fill) {
    kx::MemorySurface face = kx::createBlankDCForRect(RECT{0, 0, w, h});
    auto* bits = static_cast<std::uint32_t*>(face.bits());
    if (!bits) return face;
    GdiFlush();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bits[static_cast<size_t>(h - 1 - y) * w + x] = fill(x, y);
    return face;
}

FaceItem::~FaceItem() {
    ItemRecord* item = record();
    // When the slot no longer belongs to this item, the record is left alone.
    if (!item) return;
    deleteMemoryDC(item->faceDC);
    item->faceDC = nullptr;
    item->object = nullptr;
    item->visible = 0;
    // The slot is marked free with no face and no object, so a later writeItem may reuse it.
    item->free = 1;
}

ItemRecord* FaceItem::record() const {
    WindowRecord* r = IsWindow(window_) ? windowRegistry.recordOf(window_) : nullptr;
    ItemRecord* item = r ? r->item(index_) : nullptr;
    // Null when the window is gone, has no record, or its slot now holds another object.
    return item && item->object == this ? item : nullptr;
}

int FaceItem::create(HWND window, RECT rect, Fill fill, int container, int faceWidth, int faceHeight,
                     int layoutA, int layoutB) {
    WindowRecord* r = windowRegistry.recordOf(window);
    // 0 means the window has no record and nothing was registered.
    if (!r) return 0;
    window_ = window;
    index_ = r->writeItem(KIND_IMAGE_BOX, container, 0, rect, this, layoutA, layoutB);
    ItemRecord* item = r->item(index_);
    item->index = index_;
    item->visible = 1;
    setHandle(window);
    setItemIndex(index_);
    setContainerIndex(container);
    // Comes last: setFace finds the item through record(), which needs window_ and index_ set.
    setFace(std::move(fill), faceWidth, faceHeight);
    return index_;
}

void FaceItem::setFace(Fill fill, int faceWidth, int faceHeight) {
    ItemRecord* item = record();
    if (!item) return;
    // Zero sizes fall back to the item's rectangle: rect {10, 10, 60, 40} with 0, 0 gives a 50 x
    // 30 face.
    const int w = faceWidth ? faceWidth : item->rect.right - item->rect.left;
    const int h = faceHeight ? faceHeight : item->rect.bottom - item->rect.top;
    deleteMemoryDC(item->faceDC);
    // detach hands the surface to the item record; the next setFace or the destructor deletes it.
    item->faceDC = filledSurface(w, h, fill).detach();
}

void FaceItem::setShown(bool shown) {
    if (ItemRecord* item = record()) item->visible = shown ? 1 : 0;
}

namespace {
LRESULT CALLBACK testWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
}  // namespace

TestWindow::TestWindow(int x, int y, int w, int h, bool visible, DWORD exStyle) {
    // The class is registered once, on the first TestWindow.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = testWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "KxPaintTestWindow";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExA(exStyle, "KxPaintTestWindow", "paint", WS_POPUP, x, y, w, h, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // SW_SHOWNOACTIVATE shows it without taking activation from the test runner.
    if (visible) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

TestWindow::~TestWindow() {
    // The window may already be destroyed, hence the IsWindow check.
    if (IsWindow(window_)) DestroyWindow(window_);
}

ChildWindow::ChildWindow(HWND parent, RECT r)
    : window_(CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr)) {}

ChildWindow::~ChildWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
}

EmbeddedForm::EmbeddedForm(HWND parent, RECT r, const AttachChildOptions& options) : window_(parent, r) {
    // window_ exists before the body runs, so the form attaches to a live child window.
    form.attachToChildWindow(window_.get(), options);
}

void pumpMessages(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

AttachOptions AttachedForm::layeredOptions() {
    AttachOptions o;
    o.layered = true;
    o.showTitle = false;  // the test window's text would be drawn as a title over the background
    return o;
}

AttachedForm::AttachedForm(int w, int h, AttachOptions options) : window_(60, 60, w, h) {
    form.attachToWindow(window_.get(), options);
}

void AttachedForm::show() {
    // UpdateWindow delivers any pending paint at once; pumpMessages then handles what that queues.
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    UpdateWindow(window_.get());
    pumpMessages();
}

}  // namespace painttest
