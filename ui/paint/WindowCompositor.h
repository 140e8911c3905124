#pragma once
// Composing a skinned window into one 32-bpp surface of its size: the background, a running
// cross-fade under it, every visible item's face and, for a layered window, its embedded
// child forms; the clips this needs, and the image cache each window keeps.
#include <windows.h>

#include <optional>

#include "base/ScopedWin.h"
#include "graphics/MemorySurface.h"

// A new surface of the window's size. With an item or a dirty rectangle (which wins) only
// that rectangle is composed and the rest comes from the image cache. The window's image
// cache is brought up to date (the host keeps it for a form embedded in a layered host).
kx::MemorySurface composeWindow(HWND window, HDC crossFadeSource = nullptr, int alpha = 255, int item = 0,
                                std::optional<RECT> dirtyRect = std::nullopt);

// Composes the whole window straight into its image cache (made when it is missing or of
// another size) and returns the cache's context, which the window keeps. What presenting
// uses: the same pixels as composeWindow without a fresh surface per frame.
HDC composeWindowIntoCache(HWND window, HDC crossFadeSource = nullptr, int alpha = 255);

// The partial mode of composeWindow done inside the image cache: only the item's or the
// dirty rectangle's pixels are composed again, and the cache's context, which the window
// keeps, is returned. Without either, the whole window is composed into the cache.
HDC composeWindowPartIntoCache(HWND window, HDC crossFadeSource = nullptr, int alpha = 255, int item = 0,
                               std::optional<RECT> dirtyRect = std::nullopt);

// The backgrounds of an embedded form's ancestors, outermost first, into dc.
void drawParentBackground(HWND window, HDC dc);

// The window's rectangle from reference's window rectangle (default: its parent), cut to
// reference's size.
RECT clippedWindowRectInParent(HWND window, HWND reference = nullptr);

// Narrows dc's clip to rect, to the item's containers (inset, rounded by their corner
// diameter) and to the window's rounded inner area.
void clipToRoundedRegion(HWND window, int item, HDC dc, const RECT* rect = nullptr);

// 1 and the overlap in out when a and b share a non-empty area; else 0, out unchanged.
int combineRects(const RECT& a, const RECT& b, RECT& out);

// dc (or, when none is given, the window's client DC, which the caller releases) with the
// rectangle of every visible direct child window excluded from its clip.
HDC windowDCExcludingChildren(HWND window, HDC dc = nullptr);

// The window's rectangle in its parent's client coordinates.
RECT childRectInParentClient(HWND window);

int hasTransparentExStyle(HWND window);

// The whole-window DC with every visible direct child window's rectangle excluded.
win::WindowDC wholeWindowDCExcludingChildren(HWND window);

// Pure steps of a composition.
// A dirty rectangle cut to the surface's W x H (left and top at least 0).
RECT clampDirtyRect(RECT r, int width, int height);
// Where a face goes in a full composition: an item starting left of or above the surface is
// drawn from the matching offset into its face, and the rectangle is cut at W x H.
struct FacePlacement {
    RECT dest;
    POINT source;
};
FacePlacement placeFace(RECT itemRect, int width, int height);
