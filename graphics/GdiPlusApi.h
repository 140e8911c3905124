#pragma once
// The GDI+ flat interface, bound at run time by name from the system's own gdiplus.dll.
// One list of names (GdiPlusFunctions.inc) drives one lazily filled address cache; every
// call goes through KX_GDIP(name, args...), which checks the arguments against the
// platform's declaration, calls, and stores the status in the program-wide lastStatus.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace Gdiplus {
namespace DllExports {
// Start-up lives beside the flat API in the platform header; one scope for the macro.
using ::Gdiplus::GdiplusShutdown;
using ::Gdiplus::GdiplusStartup;
}  // namespace DllExports
}  // namespace Gdiplus

namespace kx {

// Status of the most recent GDI+ call, program-wide (0 = Ok).
extern int lastStatus;

namespace gdip {

enum class Fn : int {
#define KX_GDIP_FN(name) name,
#include "graphics/GdiPlusFunctions.inc"
#undef KX_GDIP_FN
    count
};

constexpr int kFunctionCount = static_cast<int>(Fn::count);

const char* functionName(Fn f);

// Status returned when gdiplus.dll or one of its entries cannot be found.
constexpr Gdiplus::GpStatus kMissingEntry = Gdiplus::NotImplemented;

extern void* procCache[kFunctionCount];
void* bind(Fn f);  // fills procCache[f]; nullptr when the entry is missing

inline void* proc(Fn f) {
    void* p = procCache[static_cast<int>(f)];
    return p ? p : bind(f);
}

// Test seams: when enabled, every call is counted and a function can be made to fail.
struct Hooks {
    bool enabled = false;
    unsigned long calls[kFunctionCount] = {};
    int forcedStatus[kFunctionCount] = {};  // non-zero: returned instead of calling
};
extern Hooks hooks;

template <typename P, typename... A>
inline Gdiplus::GpStatus invoke(Fn f, A&&... args) {
    if (__builtin_expect(hooks.enabled, 0)) {
        int i = static_cast<int>(f);
        ++hooks.calls[i];
        if (hooks.forcedStatus[i]) {
            lastStatus = hooks.forcedStatus[i];
            return static_cast<Gdiplus::GpStatus>(lastStatus);
        }
    }
    auto p = reinterpret_cast<P>(proc(f));
    Gdiplus::GpStatus s = p ? p(static_cast<A&&>(args)...) : kMissingEntry;
    lastStatus = s;
    return s;
}

// One flat function as a type, for operations written once over several object kinds:
// its place in the table and its declared type, called as KX_GDIP calls.
template <typename P, Fn F>
struct Entry {
    template <typename... A>
    static Gdiplus::GpStatus call(A&&... args) {
        return invoke<P>(F, static_cast<A&&>(args)...);
    }
};

// 1 for Ok, else 0: the result of every wrapper action.
inline int ok(Gdiplus::GpStatus s) { return s == Gdiplus::Ok ? 1 : 0; }

}  // namespace gdip
}  // namespace kx

#define KX_GDIP(name, ...) \
    ::kx::gdip::invoke<decltype(&::Gdiplus::DllExports::name)>(::kx::gdip::Fn::name, __VA_ARGS__)

#define KX_GDIP_ENTRY(name) \
    ::kx::gdip::Entry<decltype(&::Gdiplus::DllExports::name), ::kx::gdip::Fn::name>

// A getter's value through its last (output) argument: zero unless the call filled it,
// since GDI+ leaves outputs untouched on failure. The status stays in lastStatus.
#define KX_GDIP_GET(T, name, ...)                   \
    ([&] {                                          \
        T kxValue_{};                               \
        KX_GDIP(name, __VA_ARGS__, &kxValue_);      \
        return kxValue_;                            \
    }())
