#pragma once
// Owners for Win32 handles. Outside this header nothing closes, deletes or releases a
// handle by hand: each owner releases what it holds exactly once, on scope exit.
#include <windows.h>

#include <utility>

namespace win {

template <typename Traits>
class unique_any {
public:
    using type = typename Traits::type;

    unique_any() = default;
    explicit unique_any(type h) : h_(h) {}
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    unique_any(unique_any&& o) noexcept : h_(o.release()) {}
    unique_any& operator=(unique_any&& o) noexcept {
        if (this != &o) reset(o.release());
        return *this;
    }
    ~unique_any() { reset(); }

    type get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::invalid(); }
    type release() { return std::exchange(h_, Traits::invalid()); }
    void reset(type h = Traits::invalid()) {
        type old = std::exchange(h_, h);
        if (old != Traits::invalid()) Traits::close(old);
    }

private:
    type h_ = Traits::invalid();
};

namespace traits {
template <typename T, typename Fn, Fn fn>
struct NullInvalid {
    using type = T;
    static type invalid() { return nullptr; }
    static void close(type h) { fn(h); }
};
struct File {
    using type = HANDLE;
    static type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(type h) { ::CloseHandle(h); }
};
struct Find {
    using type = HANDLE;
    static type invalid() { return INVALID_HANDLE_VALUE; }
    static void close(type h) { ::FindClose(h); }
};
inline void deleteGdiObject(HGDIOBJ h) { ::DeleteObject(h); }
}  // namespace traits

#define KX_NULL_TRAITS(T, fn) traits::NullInvalid<T, decltype(&fn), &fn>
using unique_handle = unique_any<KX_NULL_TRAITS(HANDLE, ::CloseHandle)>;
using unique_hfile = unique_any<traits::File>;
using unique_hfind = unique_any<traits::Find>;
using unique_hdc = unique_any<KX_NULL_TRAITS(HDC, ::DeleteDC)>;
using unique_hbitmap = unique_any<traits::NullInvalid<HBITMAP, void (*)(HGDIOBJ), &traits::deleteGdiObject>>;
using unique_hrgn = unique_any<traits::NullInvalid<HRGN, void (*)(HGDIOBJ), &traits::deleteGdiObject>>;
using unique_hbrush = unique_any<traits::NullInvalid<HBRUSH, void (*)(HGDIOBJ), &traits::deleteGdiObject>>;
using unique_hfont = unique_any<traits::NullInvalid<HFONT, void (*)(HGDIOBJ), &traits::deleteGdiObject>>;
using unique_hicon = unique_any<KX_NULL_TRAITS(HICON, ::DestroyIcon)>;
using unique_hmodule = unique_any<KX_NULL_TRAITS(HMODULE, ::FreeLibrary)>;
using unique_hglobal = unique_any<KX_NULL_TRAITS(HGLOBAL, ::GlobalFree)>;
using unique_hkey = unique_any<KX_NULL_TRAITS(HKEY, ::RegCloseKey)>;
#undef KX_NULL_TRAITS

// A window's device context, borrowed with GetDC and given back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    // Takes over a DC borrowed from the window some other way (GetWindowDC, GetDCEx).
    WindowDC(HWND hwnd, HDC borrowed) : hwnd_(hwnd), dc_(borrowed) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_) ::ReleaseDC(hwnd_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint/EndPaint around one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { ::EndPaint(hwnd_, &ps_); }
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paintStruct() const { return ps_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// Selects an object into a DC and puts the previous one back on scope exit.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;
    ~SelectObjectScope() {
        if (old_ && old_ != HGDI_ERROR) ::SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// GlobalLock for the lifetime of the scope.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL h) : h_(h), p_(h ? ::GlobalLock(h) : nullptr) {}
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    ~GlobalLockScope() {
        if (p_) ::GlobalUnlock(h_);
    }
    void* get() const { return p_; }

private:
    HGLOBAL h_;
    void* p_;
};

// One reference to a COM interface, released once on scope exit. Takes over the reference
// it is given (it adds none).
template <typename T>
class com_ptr {
public:
    com_ptr() = default;
    explicit com_ptr(T* p) : p_(p) {}
    com_ptr(const com_ptr&) = delete;
    com_ptr& operator=(const com_ptr&) = delete;
    com_ptr(com_ptr&& o) noexcept : p_(o.release()) {}
    com_ptr& operator=(com_ptr&& o) noexcept {
        if (this != &o) reset(o.release());
        return *this;
    }
    ~com_ptr() { reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* release() { return std::exchange(p_, nullptr); }
    void reset(T* p = nullptr) {
        T* old = std::exchange(p_, p);
        if (old) old->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace win
