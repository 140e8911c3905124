// Pictures the frame painting draws over a form's background, and the caption bar's place.
#include "ui/core/Form.h"

#include "ui/controls/CaptionButtonBar.h"

// A missing width or height takes the form's current size. The result is the new entry's 1-based
// number, which moveOverlayImage expects; the third overlay returns 3.
int Form::appendOverlay(OverlayImage entry, std::optional<int> width, std::optional<int> height,
                        int repaint) {
    entry.width = width ? *width : this->width();
    entry.height = height ? *height : this->height();
    overlayImages.push_back(std::move(entry));
    // A nonzero repaint redraws the background immediately.
    if (repaint) renderBackground(true, false);
    return static_cast<int>(overlayImages.size());
}

int Form::addOverlayImage(const ByteBlock& picture, int x, int y, std::optional<int> width,
                          std::optional<int> height, int alpha, int repaint) {
    OverlayImage entry;
    entry.skin.load(picture);
    entry.x = x;
    entry.y = y;
    // sourceKind 0 marks picture data held in the entry's skin; 1 marks a device context that the
    // caller owns.
    entry.sourceKind = 0;
    entry.alpha = alpha;
    return appendOverlay(std::move(entry), width, height, repaint);
}

// The caller keeps the device context: the form only reads from it when it paints.
int Form::addOverlayFromDC(HDC sourceDC, int sourceWidth, int sourceHeight, int x, int y,
                           std::optional<int> width, std::optional<int> height, int alpha,
                           int repaint) {
    OverlayImage entry;
    entry.x = x;
    entry.y = y;
    entry.sourceKind = 1;
    entry.sourceDC = sourceDC;
    entry.sourceWidth = sourceWidth;
    entry.sourceHeight = sourceHeight;
    entry.alpha = alpha;
    return appendOverlay(std::move(entry), width, height, repaint);
}

int Form::moveOverlayImage(int index, std::optional<int> x, std::optional<int> y,
                           std::optional<int> width, std::optional<int> height, int repaint) {
    // Numbers are 1-based. A number of 0 or past the end returns 0 and changes nothing; only the
    // values given are replaced.
    if (index < 1 || index > static_cast<int>(overlayImages.size())) return 0;
    OverlayImage& entry = overlayImages[static_cast<size_t>(index - 1)];
    if (x) entry.x = *x;
    if (y) entry.y = *y;
    if (width) entry.width = *width;
    if (height) entry.height = *height;
    if (repaint) renderBackground(true, false);
    return 1;
}

RECT Form::captionBarRect() {
    WindowRecord* record = windowRegistry.recordOf(formWindowHandle);
    // Without a registry record or a caption bar handle, the result is an empty rectangle.
    if (!record || !captionBar->hasHandle()) return RECT{};
    const ItemRecord* item = record->item(captionBar->itemIndex());
    return item ? item->rect : RECT{};
}
