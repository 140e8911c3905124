/*
 * Declares Pen, a NativeObject that holds one GpPen in pen_ and deletes it in its destructor
 * through deletePen. Each setter and getter maps onto one GDI+ pen call, with enum values taken
 * and returned as ints.
 */
#pragma once
// A GDI+ pen: colour or brush, width, caps, joins, dashes and transform of a stroke.
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

class Pen : public NativeObject {
public:
    Pen() = default;
    // deletePen returns at once when no pen is held, so destroying a pen that was never created
    // makes no GDI+ call.
    ~Pen() override { deletePen(); }

    int deletePen();
    // unit defaults to 0, which GDI+ reads as UnitWorld; the same holds for createFromBrush.
    int create(ArgbColor color, float width, int unit = 0);
    int createFromBrush(const NativeObject& brush, float width, int unit = 0);
    int clone(NativeObject& target) const;
    float getWidth() const;
    int setWidth(float width);
    int getUnit() const;
    // The unit given as a float, its integer part used. Aborts the process under Wine.
    int setUnit(float unit);
    int setLineCap(int startCap, int endCap, int dashCap);
    // Forwards unchanged to setLineCap, just as getDashCapAlt forwards to getDashCap.
    int setLineCapAlt(int startCap, int endCap, int dashCap) { return setLineCap(startCap, endCap, dashCap); }
    int setStartCap(int cap);
    int setEndCap(int cap);
    int setDashCap(int dashCap);
    int getStartCap() const;
    int getEndCap() const;
    int getDashCap() const;
    int getDashCapAlt() const { return getDashCap(); }
    int setLineJoin(int join);
    int getLineJoin() const;
    int setMiterLimit(float limit);
    float getMiterLimit() const;
    int setMode(int alignment);
    int getMode() const;
    int setTransform(const NativeObject& matrix);
    int getTransform(const NativeObject& matrix) const;
    int resetTransform();
    int multiplyTransform(const NativeObject& matrix, int order = 0);
    int rotateTransform(float angle, int order = 0);
    int rotateTransformAt(float angle, const PointF& centre, int order = 0);
    int scaleTransform(float sx, float sy, int order = 0);
    int scaleTransformAt(float sx, float sy, const PointF& centre, int order = 0);
    int translateTransform(float dx, float dy, int order = 0);
    ArgbColor getColor() const;
    int setColor(ArgbColor color);
    int setBrushFill(const NativeObject& brush);
    int getBrushFill(NativeObject& target) const;
    int getFillType() const;
    int setDashStyle(int style);
    int getDashStyle() const;
    float getDashOffset() const;
    int setDashOffset(float offset);
    // The number of entries; the list is replaced only when they could be fetched.
    int getDashArray(std::vector<float>& out) const;
    int setDashArray(const std::vector<float>& dashes);
    int setCompoundArray(const std::vector<float>& compounds);
    int getCompoundArray(std::vector<float>& out) const;

    Gdiplus::GpPen* penHandle() const { return pen_; }

protected:
    // Records the raw pointer in pen_ without freeing any pen it held before; freeing happens only
    // in deletePen.
    void storeHandle(void* handle) override { pen_ = static_cast<Gdiplus::GpPen*>(handle); }
    // Gives the base class the same delete path that the destructor uses.
    int deleteNative() override { return deletePen(); }

private:
    Gdiplus::GpPen* pen_ = nullptr;
};

}  // namespace kx
