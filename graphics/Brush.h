#pragma once
// The brush level shared by the four kinds of GDI+ brush.
#include "graphics/NativeObject.h"

namespace kx {

class Brush : public NativeObject {
public:
    Brush() = default;
    ~Brush() override { deleteBrush(); }

    int deleteBrush();
    // The target receives the new brush (none after a failure).
    int clone(NativeObject& target) const;
    int getType() const;

    Gdiplus::GpBrush* brushHandle() const { return brush_; }

protected:
    void storeHandle(void* handle) override {
        brush_ = static_cast<Gdiplus::GpBrush*>(handle);
        storeDerivedHandle(handle);
    }
    // Each concrete brush keeps its own typed handle here.
    virtual void storeDerivedHandle(void*) {}
    int deleteNative() override { return deleteBrush(); }

private:
    Gdiplus::GpBrush* brush_ = nullptr;
};

}  // namespace kx
