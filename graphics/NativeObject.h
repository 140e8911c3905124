#pragma once
// Base of every GDI+ wrapper: the native handle and the shared reporting rules. Wrappers
// are never copied (two copies would delete one native object twice); releasing a
// wrapper deletes the native object it still holds.
#include "base/ByteBlock.h"
#include "graphics/GraphicsTypes.h"

namespace kx {

class NativeObject {
public:
    NativeObject() = default;
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;
    virtual ~NativeObject() = default;

    void* getNative() const { return native_; }
    // Stores the handle and the class's typed handle, so they never differ.
    void setNative(void* handle) {
        native_ = handle;
        storeHandle(handle);
    }
    bool isCreated() const { return native_ != nullptr; }

    // A native object made by another wrapper's operation (clone, cloneArea, getImage...)
    // for this one; an object this wrapper still held is deleted first, not leaked.
    void adoptNative(void* handle) {
        if (native_) deleteNative();
        setNative(handle);
    }

    // GDI+'s own heap; both leave lastStatus untouched.
    static void* gdipAlloc(unsigned size);
    static void gdipFree(void* block);

protected:
    virtual void storeHandle(void* handle) = 0;
    // The class's delete or dispose operation.
    virtual int deleteNative() = 0;

    // Creating into a wrapper that still holds an object deletes the old one first.
    void prepareCreate() {
        if (native_) deleteNative();
    }
    // The creation rule: whatever GDI+ left in the out-parameter becomes the handle.
    int created(void* handle, Gdiplus::GpStatus status) {
        setNative(handle);
        return gdip::ok(status);
    }
    // The same, passed the out-parameter itself: it is read only after the call that fills
    // it, whatever order the arguments are evaluated in.
    template <typename T>
    int created(T*& out, Gdiplus::GpStatus status) {
        return created(static_cast<void*>(out), status);
    }
    // The rule of the operations that make an object for another wrapper (clone, getImage...):
    // whatever GDI+ left in the out-parameter becomes the target's object.
    template <typename T>
    static int handedTo(NativeObject& target, T*& out, Gdiplus::GpStatus status) {
        target.adoptNative(out);
        return gdip::ok(status);
    }

private:
    void* native_ = nullptr;
};

// Native handle of any wrapper, typed for the flat call that takes it.
template <typename T>
inline T* nativeOf(const NativeObject& o) {
    return static_cast<T*>(o.getNative());
}

// 8-bit text to zero-terminated UTF-16 in the ANSI code page; empty text gives an empty block.
ByteBlock toWideText(const Text& text);

// A UTF-16 byte block as GDI+ takes it: no string and length 0 when the block is empty,
// else the units before the first zero unit.
struct WideArg {
    const WCHAR* text = nullptr;
    INT length = 0;
};
WideArg wideArg(const ByteBlock& utf16);

// A change of a transform about a centre point, three calls whose last status is the result:
// translate(dx, dy, order) and change(order) each make one GDI+ call.
template <typename Translate, typename Change>
int transformAbout(const PointF& centre, int order, Translate translate, Change change) {
    if (order == 0) {
        translate(centre.X, centre.Y, 0);
        change(0);
        translate(-centre.X, -centre.Y, 0);
    } else {
        translate(-centre.X, -centre.Y, order);
        change(order);
        translate(centre.X, centre.Y, order);
    }
    return lastStatus == Gdiplus::Ok ? 1 : 0;
}

}  // namespace kx
