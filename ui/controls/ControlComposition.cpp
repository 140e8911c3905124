// A control shows its face by recomposing its own rectangle of the form: the rest of the
// window comes from the window's image cache.
#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "ui/controls/Control.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"
#include "ui/paint/WindowSnapshots.h"

namespace {

constexpr const char* kBmpFormat = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";

HDC propSurface(HWND window, const char* name) { return reinterpret_cast<HDC>(readProp(window, name)); }

bool crossFading(HWND window) { return readProp(window, prop::crossFading) == 1; }

// The window recomposed over one rectangle inside its image cache, with the window's own
// cross-fade when one runs; the cache, which the window keeps, is what goes on the screen.
HDC composePart(HWND window, int item, std::optional<RECT> dirty = std::nullopt) {
    if (crossFading(window))
        return composeWindowPartIntoCache(window, propSurface(window, prop::crossFadeSource),
                                          static_cast<int>(readProp(window, prop::crossFadeAlpha)), item, dirty);
    return composeWindowPartIntoCache(window, nullptr, 255, item, dirty);
}

// Marks a window's control composition as running for a scope.
class ComposeGuard {
public:
    explicit ComposeGuard(HWND window) : window_(window) { writeProp(window_, prop::controlComposing, 1); }
    ~ComposeGuard() { writeProp(window_, prop::controlComposing, 0); }
    ComposeGuard(const ComposeGuard&) = delete;
    ComposeGuard& operator=(const ComposeGuard&) = delete;

private:
    HWND window_;
};

}  // namespace

void Control::composeToWindow() {
    HWND window = handle();
    if (!window || itemIndex() <= 0) return;
    // Dropped while another composition for the window runs; the next one shows this face.
    if (readProp(window, prop::controlComposing) == 1) return;
    ComposeGuard guard(window);
    // Before its first frame nothing of the window reaches the screen.
    if (readProp(window, prop::firstFrameShown) != 1) return;
    if (readProp(window, prop::layeredMode) == 1) {
        if (HDC composed = composePart(window, itemIndex())) kx::updateLayeredWindow(window, composed, 255);
        return;
    }
    HWND host = reinterpret_cast<HWND>(readProp(window, prop::embeddedHost));
    if (readProp(window, prop::embeddedChild) == 1 && host && readProp(host, prop::layeredMode) == 1) {
        const RECT place = windowRectRelativeTo(window, host);
        RECT dirty = itemRecord()->rect;
        OffsetRect(&dirty, place.left, place.top);
        if (HDC composed = composePart(host, 0, dirty)) kx::updateLayeredWindow(host, composed, 255);
        return;
    }
    blitToWindow();
}

// A plain window: the item's rectangle is composed and copied to the client area, never
// over a native child window.
void Control::blitToWindow() {
    HWND window = handle();
    const ItemRecord* item = itemRecord();
    if (!item) return;
    const RECT r = item->rect;
    HDC composed = composePart(window, itemIndex());
    if (!composed) return;
    win::WindowDC dc(window);
    IntersectClipRect(dc.get(), r.left, r.top, r.right, r.bottom);
    windowDCExcludingChildren(window, dc.get());
    BitBlt(dc.get(), r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, composed, r.left, r.top,
           SRCCOPY);
}

template <typename Exclude>
void Control::forEachShownChildRect(Exclude&& exclude) const {
    WindowRecord* record = windowRecord();
    if (!record) return;
    std::vector<int> children;
    childIndexes(children);
    for (int child : children) {
        const ItemRecord* item = record->item(child);
        if (!item || item->free || item->visible != 1) continue;
        exclude(item->rect);
    }
}

void Control::excludeChildrenFromClip(kx::Graphics& graphics) const {
    forEachShownChildRect([&](const RECT& r) {
        graphics.setClipRectI(r.left, r.top, r.right - r.left, r.bottom - r.top, 4);
    });
}

void Control::excludeChildrenFromDC(HDC dc) const {
    forEachShownChildRect([&](const RECT& r) { ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom); });
}

ByteBlock Control::snapshot(std::optional<Text> format, std::optional<int> width, std::optional<int> height) {
    if (itemIndex() <= 0) return {};
    const RECT own = relativeRect();
    const int ownWidth = own.right - own.left, ownHeight = own.bottom - own.top;
    const int w = width.value_or(ownWidth), h = height.value_or(ownHeight);
    kx::MemorySurface picture = createBlankOrImageDC(w, h, ByteBlock(), 0);
    {
        kx::MemorySurface composed = composeWindow(handle(), nullptr, 255, itemIndex());
        SetStretchBltMode(picture.dc(), COLORONCOLOR);  // the default mode turns dropped rows black
        StretchBlt(picture.dc(), 0, 0, w, h, composed.dc(), absoluteX(), absoluteY(), ownWidth, ownHeight, SRCCOPY);
    }
    win::unique_hbitmap bitmap = copyDCToBitmap(picture.detach(), w, h, 1);
    kx::Bitmap encoded;
    if (!bitmap || !encoded.fromHbitmap(bitmap.get())) return {};
    return encoded.saveToBytes(format.value_or(Text(kBmpFormat)));
}
