#pragma once
// A GDI+ region: rectangles, paths and GDI regions combined by GDI+'s set operations,
// tested for points and rectangles and serialised to bytes.
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

using RegionRects = std::vector<RectF>;
using RegionRectsI = std::vector<Rect>;

class Region : public NativeObject {
public:
    Region() = default;
    ~Region() override { deleteRegion(); }

    int deleteRegion();
    int create();  // infinite
    int createFromRect(const RectF& rect);
    int createFromRectI(const Rect& rect);
    int createFromPath(const NativeObject& path);
    int createFromHrgn(HRGN region);
    int createFromRgnData(const ByteBlock& data, int size);
    // The target receives the new region (none after a failure).
    int clone(NativeObject& target) const;

    int setInfinite();
    int setEmpty();
    // Combine modes: 0 replace, 1 intersect, 2 union, 3 xor, 4 exclude, 5 complement.
    int combineRect(const RectF& rect, int mode = 1);
    int combineRectI(const Rect& rect, int mode = 1);
    int combineRegion(const NativeObject& other, int mode = 1);
    int combinePath(const NativeObject& path, int mode = 1);
    int translate(float dx, float dy);
    int translateI(int dx, int dy);
    int transform(const NativeObject& matrix);

    // A graphics wrapper that was never created passes none.
    RectF getBounds(const NativeObject& graphics) const;
    Rect getBoundsI(const NativeObject& graphics) const;
    unsigned getDataSize() const;
    // A block of bufferSize bytes holding the region data (all zero after a failure).
    ByteBlock getData(unsigned bufferSize, unsigned* filled = nullptr) const;
    // A new GDI region that the caller owns; 0 after a failure.
    HRGN getHrgn(const NativeObject& graphics) const;
    int isEmpty(const NativeObject& graphics) const;
    int isInfinite(const NativeObject& graphics) const;
    int isEqual(const NativeObject& other, const NativeObject& graphics) const;
    int isVisiblePoint(const PointF& point, const NativeObject& graphics) const;
    int isVisiblePointI(const Point& point, const NativeObject& graphics) const;
    int isVisibleRect(const RectF& rect, const NativeObject& graphics) const;
    int isVisibleRectI(const Rect& rect, const NativeObject& graphics) const;
    unsigned getScansCount(const NativeObject& matrix) const;
    // Replace the list by the region's scan rectangles and return their number; change
    // nothing when the count cannot be read.
    int getScans(const NativeObject& matrix, RegionRects& rects) const;
    int getScansI(const NativeObject& matrix, RegionRectsI& rects) const;

    Gdiplus::GpRegion* regionHandle() const { return region_; }

protected:
    void storeHandle(void* handle) override { region_ = static_cast<Gdiplus::GpRegion*>(handle); }
    int deleteNative() override { return deleteRegion(); }

private:
    Gdiplus::GpRegion* region_ = nullptr;
};

}  // namespace kx
