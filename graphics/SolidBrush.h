/*
 * Declares SolidBrush, a Brush that keeps its GpSolidFill in fill_, which storeDerivedHandle sets,
 * for the colour calls.
 */
#pragma once
// A brush of one colour.
#include "graphics/Brush.h"

namespace kx {

class SolidBrush : public Brush {
public:
    int create(ArgbColor color);
    int setColor(ArgbColor color);
    ArgbColor getColor() const;

    Gdiplus::GpSolidFill* fillHandle() const { return fill_; }

protected:
    void storeDerivedHandle(void* handle) override { fill_ = static_cast<Gdiplus::GpSolidFill*>(handle); }

private:
    Gdiplus::GpSolidFill* fill_ = nullptr;
};

}  // namespace kx
