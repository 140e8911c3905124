/*
 * Composes a skinned window's image from layers in a fixed order. First comes what lies
 * underneath: the ancestors' backgrounds, or a cross-fade source. Then the window's background at
 * the composition alpha, then each visible item's face, clipped to its containers and to the
 * window's rounded inner area, and finally the embedded child windows, each composed in turn by
 * the same routines. A Composition gathers one pass's inputs; composeWindow returns a new surface
 * and refreshes the image cache, while the IntoCache variants draw straight into the cache. A
 * dirty rectangle or item switches to partial mode, which redraws only that rectangle, and the
 * Form methods decide when the cache reaches the screen.
 */
#include "ui/paint/WindowCompositor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/LayeredDrawing.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

HWND hostOf(HWND window) { return reinterpret_cast<HWND>(readProp(window, prop::embeddedHost)); }
// Only the value 1 counts as layered.
bool isLayered(HWND window) { return readProp(window, prop::layeredMode) == 1; }
bool isEmbedded(HWND window) { return readProp(window, prop::embeddedChild) == 1; }
// The host composes such a form over its own pixels and keeps its image cache.
bool hostComposes(HWND window) { return isEmbedded(window) && isLayered(hostOf(window)); }
int rectWidth(const RECT& r) { return r.right - r.left; }
int rectHeight(const RECT& r) { return r.bottom - r.top; }

// Takes ownership, so the region is deleted on return; ExtSelectClipRgn copies it into the
// context, so the clip remains. A null region leaves the clip unchanged.
void andClipRegion(HDC dc, win::unique_hrgn region) {
    if (region) ExtSelectClipRgn(dc, region.get(), RGN_AND);
}

// Each container of the item, inset and rounded by its own values, narrows the clip.
void clipToContainers(WindowRecord* record, int item, HDC dc) {
    // Walks up through container indices until one is 0 or has no record, ANDing a region at each
    // step, so the clip only narrows. Example: a container at 10,10,110,60 with layoutA 2 and
    // layoutB 8 clips to 12,12,108,58 with 8-pixel corner ellipses.
    const ItemRecord* it = record ? record->item(item) : nullptr;
    int c = it ? it->container : 0;
    while (c > 0) {
        const ItemRecord* box = record->item(c);
        if (!box) break;
        RECT r = box->rect;
        InflateRect(&r, -box->layoutA, -box->layoutA);
        if (box->layoutB > 0)
            andClipRegion(dc, win::unique_hrgn(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, box->layoutB,
                                                                  box->layoutB)));
        else
            andClipRegion(dc, win::unique_hrgn(CreateRectRgn(r.left, r.top, r.right, r.bottom)));
        c = box->container;
    }
}

// The window's rounded inner area inside its border inset; none without an inset.
win::unique_hrgn windowInnerRegion(HWND window) {
    const int b = static_cast<int>(readProp(window, prop::clipInset));
    // An inset of 0 or less means no inner clip at all.
    if (b <= 0) return {};
    int e = static_cast<int>(readProp(window, prop::clipCorner));
    // Example: a clipCorner of 10 gives 8; values of 1 and 2 pass unchanged.
    if (e > 2) e -= 2;
    RECT client{};
    GetClientRect(window, &client);
    // CreateRoundRectRgn leaves out its right and bottom edges, so the +1 lets the region cover
    // columns b through client.right - b.
    return win::unique_hrgn(CreateRoundRectRgn(b, b, client.right - b + 1, client.bottom - b + 1, e, e));
}

// Every byte of r 0: transparent black, as a fresh surface starts.
void clearRect(HDC dc, const RECT& r) {
    DIBSECTION ds{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // The direct byte clear is used only for a 32-bpp DIB section whose bits are reachable; any
    // other bitmap gets a BLACKNESS fill instead.
    if (bitmap && GetObject(bitmap, sizeof ds, &ds) == sizeof ds && ds.dsBm.bmBits && ds.dsBm.bmBitsPixel == 32) {
        // The rectangle is cut to the bitmap so the memset never writes outside the pixel buffer;
        // an empty cut returns without touching anything.
        const LONG left = std::max<LONG>(r.left, 0), right = std::min<LONG>(r.right, ds.dsBm.bmWidth);
        const LONG top = std::max<LONG>(r.top, 0), bottom = std::min<LONG>(r.bottom, ds.dsBm.bmHeight);
        if (left >= right || top >= bottom) return;
        // GDI may batch drawing to a DIB, so flushing first keeps earlier queued drawing from
        // landing after the bytes are cleared.
        GdiFlush();
        auto* bits = static_cast<unsigned char*>(ds.dsBm.bmBits);
        // A positive biHeight stores rows bottom-up. Example: in a 100-high bottom-up DIB, image
        // row 0 is buffer row 99.
        const bool bottomUp = ds.dsBmih.biHeight > 0;
        for (LONG y = top; y < bottom; ++y) {
            const LONG row = bottomUp ? ds.dsBm.bmHeight - 1 - y : y;
            // bmWidthBytes is the padded stride, and each pixel takes 4 bytes, so left * 4 is the
            // byte offset within the row.
            std::memset(bits + static_cast<size_t>(row) * ds.dsBm.bmWidthBytes + static_cast<size_t>(left) * 4, 0,
                        static_cast<size_t>(right - left) * 4);
        }
    } else {
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, BLACKNESS);
    }
}

void clearSurface(HDC dc) {
    const SIZE s = surfaceSize(dc);
    clearRect(dc, RECT{0, 0, s.cx, s.cy});
}

// One pass's inputs, filled by describe and describeDirty and read by every drawing step. w and h
// are the whole window rectangle's size, not the client's.
struct Composition {
    HWND window = nullptr;
    WindowRecord* record = nullptr;
    int w = 0, h = 0;
    HDC background = nullptr;
    HDC fadeSource = nullptr;
    int alpha = 255;
    bool partial = false;
    // itemGiven means the dirty rectangle came from an item rather than an explicit rectangle; it
    // changes what the underlay draws and how the cache is updated.
    bool itemGiven = false;
    RECT dirty{};
};

Composition describe(HWND window, HDC fadeSource, int alpha) {
    Composition c;
    c.window = window;
    // Only gathers state: partial stays false until describeDirty runs. When recordOf gives null,
    // the item and child steps draw nothing.
    c.record = windowRegistry.recordOf(window);
    RECT r{};
    GetWindowRect(window, &r);
    c.w = rectWidth(r);
    c.h = rectHeight(r);
    c.background = surfaceProperty(window, prop::backgroundSurface);
    c.fadeSource = fadeSource;
    c.alpha = alpha;
    return c;
}

// The same rectangle of source blended onto dc.
void blendInPlace(HDC dc, HDC source, const RECT& r, int alpha) {
    // Source and destination share coordinates, so both surfaces must be laid out in window
    // coordinates.
    alphaBlendPerPixel(dc, r.left, r.top, rectWidth(r), rectHeight(r), source, r.left, r.top, rectWidth(r),
                       rectHeight(r), alpha);
}

void drawUnderlay(HDC dc, const Composition& c) {
    // An embedded form under a layered host draws nothing here, because the host composes it over
    // its own pixels. Under any other host, the ancestors' backgrounds are painted first.
    if (isEmbedded(c.window)) {
        if (!isLayered(hostOf(c.window))) drawParentBackground(c.window, dc);
        return;
    }
    // A top-level window gets only its cross-fade source, at full alpha, limited to the item's
    // rectangle when an item was given.
    if (c.fadeSource) blendInPlace(dc, c.fadeSource, c.itemGiven ? c.dirty : RECT{0, 0, c.w, c.h}, 255);
}

void drawBackground(HDC dc, const Composition& c) {
    // The background carries the composition alpha; presentWindow passes the cross-fade alpha
    // here, which lets the fade source below show through. A partial pass blends only the dirty
    // rectangle.
    if (c.background) blendInPlace(dc, c.background, c.partial ? c.dirty : RECT{0, 0, c.w, c.h}, c.alpha);
}

// Each item is clipped as clipToRoundedRegion would, with the window's own region made once.
void clipItem(HDC dc, const Composition& c, int item, HRGN inner) {
    clipToContainers(c.record, item, dc);
    if (inner) ExtSelectClipRgn(dc, inner, RGN_AND);
}

void drawItems(HDC dc, const Composition& c) {
    // Items are numbered from 1. An item without a face surface, or whose visible value is not
    // exactly 1, is skipped.
    if (!c.record) return;
    const win::unique_hrgn inner = windowInnerRegion(c.window);
    for (int i = 1; i <= c.record->itemCount(); ++i) {
        const ItemRecord& item = *c.record->item(i);
        if (!item.faceDC || item.visible != 1) continue;
        if (!c.partial) {
            // Full pass: placeFace trims the parts of the item that lie left of or above the
            // window, or beyond w x h, and the face is read from the offset the trim leaves.
            const FacePlacement p = placeFace(item.rect, c.w, c.h);
            clipItem(dc, c, i, inner.get());
            alphaBlendPerPixel(dc, p.dest.left, p.dest.top, rectWidth(p.dest), rectHeight(p.dest),
                               item.faceDC, p.source.x, p.source.y, rectWidth(p.dest), rectHeight(p.dest),
                               255);
            // The clip is reset after each item, so one item's containers never narrow the next
            // item.
            SelectClipRgn(dc, nullptr);
            continue;
        }
        // Partial pass: the clip is rebuilt as the dirty rectangle before each item, because
        // clipItem can only narrow it.
        SelectClipRgn(dc, nullptr);
        IntersectClipRect(dc, c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom);
        RECT overlap{};
        if (!combineRects(item.rect, c.dirty, overlap)) continue;
        clipItem(dc, c, i, inner.get());
        // Only the overlap is blended, read from the face at the overlap's offset inside the item.
        // Example: item 50,50,150,100 and dirty 100,0,200,200 overlap at 100,50,150,100, which is
        // read from face x 50, y 0.
        alphaBlendPerPixel(dc, overlap.left, overlap.top, rectWidth(overlap), rectHeight(overlap),
                           item.faceDC, overlap.left - item.rect.left, overlap.top - item.rect.top,
                           rectWidth(overlap), rectHeight(overlap), 255);
    }
    SelectClipRgn(dc, nullptr);
    // Leaves the clip on the dirty rectangle in partial mode, so the children drawn next are
    // limited to it as well.
    if (c.partial) IntersectClipRect(dc, c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom);
}

// The child's image for this composition; it becomes the child's image cache.
HDC composeChild(HWND child, const Composition& c, const RECT& placed, bool intoCache) {
    // A child outside the dirty rectangle is not recomposed, and its existing cache is reused as
    // it stands. The overlap is moved into the child's own coordinates so only that part is
    // recomposed.
    if (c.partial) {
        RECT overlap{};
        if (!combineRects(placed, c.dirty, overlap)) return surfaceProperty(child, prop::imageCache);
        OffsetRect(&overlap, -placed.left, -placed.top);
        if (intoCache) return composeWindowPartIntoCache(child, nullptr, 255, 0, overlap);
        // The fresh surface becomes the child's cache property and that property is returned, so
        // the caller never owns the returned context.
        replaceSurfaceProperty(child, prop::imageCache, composeWindow(child, nullptr, 255, 0, overlap));
        return surfaceProperty(child, prop::imageCache);
    }
    if (intoCache) return composeWindowIntoCache(child);
    replaceSurfaceProperty(child, prop::imageCache, composeWindow(child));
    return surfaceProperty(child, prop::imageCache);
}

void drawEmbeddedChildren(HDC dc, const Composition& c, bool intoCache) {
    // A window that is not layered draws no embedded children here.
    if (!c.record || !isLayered(c.window)) return;
    for (HWND child : std::vector<HWND>(c.record->embeddedWindows)) {
        if (!IsWindowVisible(child)) continue;
        const RECT j = clippedWindowRectInParent(child);
        const RECT p = windowRectRelativeTo(child, c.window);
        const RECT inParent = windowRectInParent(child);
        // When the child starts left of or above its parent, ox and oy skip the hidden part in
        // both the destination and the child's image. Example: a child at -10, 5 in its parent
        // gets ox 10 and oy 0.
        const int ox = inParent.left < 0 ? -inParent.left : 0, oy = inParent.top < 0 ? -inParent.top : 0;
        HDC image = composeChild(child, c, p, intoCache);
        // A child that yields no image is skipped.
        if (image)
            alphaBlendPerPixel(dc, p.left + ox, p.top + oy, rectWidth(j), rectHeight(j), image, ox, oy,
                               rectWidth(j), rectHeight(j), 255);
    }
}

void composeOnto(HDC dc, const Composition& c, bool intoCache) {
    // The order matters because each layer is blended over the layers before it; the clip is
    // cleared at the end.
    drawUnderlay(dc, c);
    drawBackground(dc, c);
    drawItems(dc, c);
    drawEmbeddedChildren(dc, c, intoCache);
    SelectClipRgn(dc, nullptr);
}

void copyWhole(HDC to, HDC from, int w, int h) { BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY); }

// Partial mode when an item or a dirty rectangle (which wins) is given: the rectangle cut
// to the window.
bool describeDirty(Composition& c, int item, const std::optional<RECT>& dirtyRect) {
    const ItemRecord* itemRecord = c.record ? c.record->item(item) : nullptr;
    // Example: the rectangle -5,10,300,40 on a 200 x 100 window gives dirty 0,10,200,40 with
    // itemGiven false. An item index with no record and no rectangle keeps the full pass.
    if (!dirtyRect && !itemRecord) return false;
    c.partial = true;
    c.itemGiven = !dirtyRect;
    c.dirty = clampDirtyRect(dirtyRect ? *dirtyRect : itemRecord->rect, c.w, c.h);
    return true;
}

void updateCache(const Composition& c, HDC composed) {
    // Nothing is cached here while the host composes the window.
    if (hostComposes(c.window)) return;
    HDC cache = surfaceProperty(c.window, prop::imageCache);
    const SIZE size = surfaceSize(cache);
    // An item-driven partial pass copies only the dirty rectangle, creating a blank full-size
    // cache first if there is none. An explicit-rectangle pass falls through to a whole copy,
    // since composeWindow already filled the area outside the rectangle from the old cache.
    if (c.partial && c.itemGiven) {
        if (!cache) {
            replaceSurfaceProperty(c.window, prop::imageCache,
                                   kx::createBlankDCForRect(RECT{0, 0, c.w, c.h}));
            cache = surfaceProperty(c.window, prop::imageCache);
        }
        BitBlt(cache, c.dirty.left, c.dirty.top, rectWidth(c.dirty), rectHeight(c.dirty), composed,
               c.dirty.left, c.dirty.top, SRCCOPY);
        return;
    }
    // A cache of the right size is copied into rather than replaced: one surface less a frame.
    if (cache && size.cx == c.w && size.cy == c.h) {
        copyWhole(cache, composed, c.w, c.h);
        return;
    }
    // Otherwise a new full-size surface takes the cache's place, and the old one is freed.
    kx::MemorySurface copy = kx::createBlankDCForRect(RECT{0, 0, c.w, c.h});
    copyWhole(copy.dc(), composed, c.w, c.h);
    replaceSurfaceProperty(c.window, prop::imageCache, std::move(copy));
}

}  // namespace

// Each edge is clamped on its own, so a rectangle wholly outside comes out inverted rather than
// empty. Example: 250,0,300,10 on a 200 x 100 window gives 250,0,200,10, which combineRects then
// treats as no overlap.
RECT clampDirtyRect(RECT r, int w, int h) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, w);
    r.bottom = std::min<LONG>(r.bottom, h);
    return r;
}

// Example: item -20,-5,80,40 in a 60 x 100 window gives dest 0,0,60,40 and source 20,5. A left
// edge of exactly 0 also takes its branch, with source x 0.
FacePlacement placeFace(RECT r, int w, int h) {
    FacePlacement p{r, POINT{0, 0}};
    if (r.left <= 0) {
        p.source.x = -r.left;
        p.dest.left = 0;
    }
    if (r.top <= 0) {
        p.source.y = -r.top;
        p.dest.top = 0;
    }
    p.dest.right = std::min<LONG>(r.right, w);
    p.dest.bottom = std::min<LONG>(r.bottom, h);
    return p;
}

kx::MemorySurface composeWindow(HWND window, HDC crossFadeSource, int alpha, int item,
                                std::optional<RECT> dirtyRect) {
    ++compositionCount();
    Composition c = describe(window, crossFadeSource, alpha);
    // The caller owns the returned surface. A failed creation is returned as is, with nothing
    // composed.
    kx::MemorySurface surface = kx::createBlankDCForRect(RECT{0, 0, c.w, c.h});
    HDC dc = surface.dc();
    if (!dc) return surface;
    if (describeDirty(c, item, dirtyRect)) {
        // In partial mode the old cache is copied in outside the dirty rectangle only. The clip
        // then switches to the dirty rectangle, so composeOnto repaints just that part over blank
        // pixels; without a cache, the outside stays blank.
        ExcludeClipRect(dc, c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom);
        if (HDC cache = surfaceProperty(window, prop::imageCache)) copyWhole(dc, cache, c.w, c.h);
        SelectClipRgn(dc, nullptr);
        IntersectClipRect(dc, c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom);
    }
    composeOnto(dc, c, false);
    // Keeps the cache in step with this surface, so later partial passes have the rest of the
    // image.
    updateCache(c, dc);
    return surface;
}

HDC composeWindowIntoCache(HWND window, HDC crossFadeSource, int alpha) {
    ++compositionCount();
    const Composition c = describe(window, crossFadeSource, alpha);
    // The window keeps owning the returned context. A cache of the wrong size is first replaced by
    // a blank one, and null comes back only when no cache could be made.
    HDC cache = surfaceProperty(window, prop::imageCache);
    const SIZE size = surfaceSize(cache);
    if (!cache || size.cx != c.w || size.cy != c.h) {
        replaceSurfaceProperty(window, prop::imageCache, kx::createBlankDCForRect(RECT{0, 0, c.w, c.h}));
        cache = surfaceProperty(window, prop::imageCache);
    }
    if (!cache) return nullptr;
    // Over nothing, a full background at 255 is a copy of it: copying also clears the
    // last frame. Anything else starts from a cleared surface, as a fresh one would.
    const SIZE back = surfaceSize(c.background);
    const bool nothingUnder = !isEmbedded(window) && !crossFadeSource;
    // Example: a 300 x 200 window that is not embedded or fading, with a background of at least
    // 300 x 200 at alpha 255, copies the background and then composes items and children over it.
    if (nothingUnder && alpha == 255 && back.cx >= c.w && back.cy >= c.h) {
        copyWhole(cache, c.background, c.w, c.h);
        Composition rest = c;
        // Dropped because the copy already holds it; blending it again would lay it over itself.
        rest.background = nullptr;
        composeOnto(cache, rest, true);
    } else {
        clearSurface(cache);
        composeOnto(cache, c, true);
    }
    return cache;
}

HDC composeWindowPartIntoCache(HWND window, HDC crossFadeSource, int alpha, int item,
                               std::optional<RECT> dirtyRect) {
    Composition c = describe(window, crossFadeSource, alpha);
    // Without an item or rectangle, this is the whole-window pass, which counts itself.
    if (!describeDirty(c, item, dirtyRect)) return composeWindowIntoCache(window, crossFadeSource, alpha);
    ++compositionCount();
    HDC cache = surfaceProperty(window, prop::imageCache);
    const SIZE size = surfaceSize(cache);
    if (!cache || size.cx != c.w || size.cy != c.h) {
        // What a fresh composition would start from: the old cache, else nothing.
        kx::MemorySurface fresh = kx::createBlankDCForRect(RECT{0, 0, c.w, c.h});
        if (cache && fresh.dc()) copyWhole(fresh.dc(), cache, c.w, c.h);
        replaceSurfaceProperty(window, prop::imageCache, std::move(fresh));
        cache = surfaceProperty(window, prop::imageCache);
    }
    if (!cache) return nullptr;
    // Only the dirty rectangle is cleared and clipped to, so composeOnto repaints only there and
    // the rest of the cache keeps the previous pass's pixels.
    clearRect(cache, c.dirty);
    IntersectClipRect(cache, c.dirty.left, c.dirty.top, c.dirty.right, c.dirty.bottom);
    composeOnto(cache, c, true);
    return cache;
}

void drawParentBackground(HWND window, HDC dc) {
    // Walks up while the window has WS_CHILD and inserts each parent at the front, so drawing runs
    // from the top-level window down and each nearer parent's background lands on top.
    std::vector<HWND> ancestors;  // from the top-level window down to the direct parent
    for (HWND w = window; GetWindowLongPtrA(w, GWL_STYLE) & WS_CHILD;) {
        w = GetParent(w);
        if (!w) break;
        ancestors.insert(ancestors.begin(), w);
    }
    const HWND host = hostOf(window);
    for (HWND a : ancestors) {
        const RECT q = windowRectRelativeTo(window, a);
        const RECT r = clippedWindowRectInParent(window, a);
        // The shared part of each ancestor is blended into dc, offset by how far the window starts
        // left of or above that ancestor. Example: a left edge 8 pixels outside gives dx 8.
        const int dx = q.left < 0 ? -q.left : 0, dy = q.top < 0 ? -q.top : 0;
        auto draw = [&](HDC source, int alpha) {
            if (source)
                alphaBlendPerPixel(dc, dx, dy, rectWidth(r), rectHeight(r), source, r.left, r.top,
                                   rectWidth(r), rectHeight(r), alpha);
        };
        HDC background = surfaceProperty(a, prop::backgroundSurface);
        // While the host cross-fades, its old image is drawn at full alpha with the background
        // over it at the fade alpha; a fade alpha of 0 is drawn as 255.
        if (a == host && readProp(a, prop::crossFading) == 1) {
            draw(surfaceProperty(a, prop::crossFadeSource), 255);
            const int alpha = static_cast<int>(readProp(a, prop::crossFadeAlpha));
            draw(background, alpha ? alpha : 255);
        } else {
            draw(background, 255);
        }
    }
}

RECT clippedWindowRectInParent(HWND window, HWND reference) {
    // A null reference means the window's parent. The result is cut to the reference's size, so a
    // window wholly outside comes out inverted rather than empty.
    if (!reference) reference = GetAncestor(window, GA_PARENT);
    RECT r = windowRectRelativeTo(window, reference);
    RECT ref{};
    GetWindowRect(reference, &ref);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, rectWidth(ref));
    r.bottom = std::min<LONG>(r.bottom, rectHeight(ref));
    return r;
}

void clipToRoundedRegion(HWND window, int item, HDC dc, const RECT* rect) {
    // The same clip as clipItem, with the rectangle ANDed first and the window's inner region made
    // on each call.
    if (rect) IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    clipToContainers(windowRegistry.recordOf(window), item, dc);
    andClipRegion(dc, windowInnerRegion(window));
}

// out is written only for a non-empty intersection; otherwise it keeps its old value and 0 is
// returned.
int combineRects(const RECT& a, const RECT& b, RECT& out) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return 0;
    out = r;
    return 1;
}

namespace {
template <typename Fn>
void forEachVisibleChild(HWND window, Fn fn) {
    // Walks the direct children in z-order from the top, skipping invisible ones.
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) fn(c);
}
void excludeRect(HDC dc, RECT r) {
    // A negative left or top is raised to 0, and right and bottom never fall below them, so a
    // child that lies wholly left of or above the client excludes nothing.
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
}
}  // namespace

HDC windowDCExcludingChildren(HWND window, HDC dc) {
    // When no dc is given, the context from GetDC is returned, and the caller must release it.
    if (!dc) dc = GetDC(window);
    if (!dc) return nullptr;
    forEachVisibleChild(window, [dc](HWND child) { excludeRect(dc, childRectInParentClient(child)); });
    return dc;
}

RECT childRectInParentClient(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // Maps both corners from screen coordinates into the parent's client coordinates.
    MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int hasTransparentExStyle(HWND window) {
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) ? 1 : 0;
}

win::WindowDC wholeWindowDCExcludingChildren(HWND window) {
    // A window DC covers the non-client area too; each visible child's windowRectInParent
    // rectangle is excluded from its clip.
    HDC dc = GetWindowDC(window);
    if (dc)
        forEachVisibleChild(window, [dc](HWND child) {
            const RECT r = windowRectInParent(child);
            ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
        });
    return win::WindowDC(window, dc);
}

namespace {

// A host managed outside the library, or a host that is no skinned window at all, shows
// its embedded form only through the form's own render.
bool hostRendersNothing(HWND host) {
    const std::intptr_t foreign = readProp(host, prop::foreignRegistryIndex);
    // Example: foreign 0 with registry 3 gives false; foreign 2 gives true whatever the registry
    // index is.
    return foreign > 0 || (foreign == 0 && readProp(host, prop::registryIndex) == 0);
}

// Composes the window, with its running cross-fade, and puts it on the screen.
void presentWindow(HWND window, HDC fadeSource, int width, int height) {
    // The fade source and alpha apply only while crossFading is 1; otherwise the composition runs
    // at 255 with nothing under it.
    const bool fading = readProp(window, prop::crossFading) == 1;
    HDC composed =
        composeWindowIntoCache(window, fading ? fadeSource : nullptr,
                               fading ? static_cast<int>(readProp(window, prop::crossFadeAlpha)) : 255);
    if (!composed) return;
    if (isLayered(window)) {
        kx::updateLayeredWindow(window, composed, 255);
        return;
    }
    // A window that is not layered gets the image copied into its whole window DC with its
    // children's areas excluded, so their pixels are not painted over.
    win::WindowDC target = wholeWindowDCExcludingChildren(window);
    BitBlt(target.get(), 0, 0, width, height, composed, 0, 0, SRCCOPY);
}

}  // namespace

void Form::present(HWND window) {
    if (embedded) {
        HWND host = ownerWindow;
        // Under a layered host, the host is presented instead, since it composes this form into
        // its own image; the 0 x 0 size is unused on the layered path.
        if (isLayered(host)) {
            presentWindow(host, surfaceProperty(host, prop::crossFadeSource), 0, 0);
            return;
        }
    } else if (readProp(window, prop::firstFrameShown) != 1) {
        return;  // nothing reaches the screen before the first frame
    }
    presentWindow(window, fadePreviousDC.dc(), formWidth, formHeight);
}

void Form::presentFirstFrame(HWND window, HDC, int) {
    // The first paint renders the background and sets firstFrameShown. Only a top-level form whose
    // show animation has not started plays it, and the started property keeps it from playing
    // twice.
    if (firstPaintPending) {
        if (embedded) {
            renderBackground(hostRendersNothing(ownerWindow), true);
        } else {
            if (showAnimation > 0 && readProp(window, prop::showAnimationStarted) == 0) {
                writeProp(window, prop::showAnimationStarted, 1);
                renderBackground(false, true);
                playShowAnimation(showAnimation);
            } else {
                renderBackground(true, true);
            }
            syncShadowWindow(window, 1, 1);
        }
        firstPaintPending = 0;
        writeProp(window, prop::firstFrameShown, 1);
        return;
    }
    // An embedded form whose host draws nothing renders itself; otherwise it waits until the host
    // has shown its first frame.
    if (embedded) {
        if (hostRendersNothing(ownerWindow)) {
            renderBackground(true, false);
            return;
        }
        if (readProp(ownerWindow, prop::firstFrameShown) != 1) return;
    }
    presentWindow(window, fadePreviousDC.dc(), formWidth, formHeight);
}

void Form::redraw(int rerender) {
    HWND window = formWindowHandle;
    if (!window) return;
    // Only a form without a show animation finishes its first frame here; one with an animation
    // leaves firstPaintPending set.
    const bool completesFirstFrame = firstPaintPending && showAnimation == 0;
    // Layered windows are composed and pushed at once; the others are re-rendered or invalidated
    // for a later paint.
    if (isLayered(window)) {
        if (rerender) renderBackground(false, true);
        if (HDC composed = composeWindowIntoCache(window)) kx::updateLayeredWindow(window, composed, 255);
        if (completesFirstFrame) {
            writeProp(window, prop::firstFrameShown, 1);
            firstPaintPending = 0;
        }
        return;
    }
    if (rerender) {
        renderBackground(true, embedded != 0);
    } else {
        repaintNeeded = 1;
        InvalidateRect(window, nullptr, FALSE);
    }
    // firstFrameShown is set before invalidating, so the paint that follows reaches the screen,
    // since present holds back top-level forms until it is set.
    if (completesFirstFrame) {
        writeProp(window, prop::firstFrameShown, 1);
        firstPaintPending = 0;
        repaintNeeded = 1;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void Form::cacheWindowImage(HDC dc) {
    HWND window = formWindowHandle;
    RECT r{};
    GetClientRect(window, &r);
    // Copies the client area, or formWidth x formHeight when both are non-zero, into the cache at
    // the same coordinates. A missing cache is first created blank at the whole window rectangle's
    // size.
    if (formWidth && formHeight) r = RECT{0, 0, formWidth, formHeight};
    if (!surfaceProperty(window, prop::imageCache)) {
        RECT w{};
        GetWindowRect(window, &w);
        replaceSurfaceProperty(window, prop::imageCache,
                               kx::createBlankDCForRect(RECT{0, 0, rectWidth(w), rectHeight(w)}));
    }
    BitBlt(surfaceProperty(window, prop::imageCache), r.left, r.top, rectWidth(r), rectHeight(r), dc, r.left,
           r.top, SRCCOPY);
}

void Form::excludeItemRects(HDC dc) {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record) return;
    // Only visible, in-use items with container 0 are excluded.
    for (const ItemRecord& item : record->items)
        if (!item.free && item.visible == 1 && item.container == 0)
            ExcludeClipRect(dc, item.rect.left, item.rect.top, item.rect.right, item.rect.bottom);
}

void Form::intersectItemRects(HDC dc) {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    if (!record) return;
    // Unlike excludeItemRects, free and hidden items count too. Each IntersectClipRect narrows the
    // clip further, so the result is the area common to all the top-level items.
    for (const ItemRecord& item : record->items)
        if (item.container == 0)
            IntersectClipRect(dc, item.rect.left, item.rect.top, item.rect.right, item.rect.bottom);
}
