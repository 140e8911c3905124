#include "graphics/GdiPlusApi.h"

#include <string>

namespace kx {

int lastStatus = 0;

namespace gdip {

namespace {

const char* const kNames[kFunctionCount] = {
#define KX_GDIP_FN(name) #name,
#include "graphics/GdiPlusFunctions.inc"
#undef KX_GDIP_FN
};

// Loaded from the system folder by full path: a gdiplus.dll planted beside the exe or in
// the current folder must never be the one bound. Loaded once and never freed.
HMODULE gdiplusModule() {
    static HMODULE module = [] {
        char dir[MAX_PATH];
        UINT n = GetSystemDirectoryA(dir, sizeof dir);
        if (n == 0 || n >= sizeof dir) return HMODULE(nullptr);
        std::string path(dir, n);
        if (path.back() != '\\') path += '\\';
        path += "gdiplus.dll";
        return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }();
    return module;
}

}  // namespace

void* procCache[kFunctionCount] = {};
Hooks hooks;

const char* functionName(Fn f) { return kNames[static_cast<int>(f)]; }

void* bind(Fn f) {
    HMODULE m = gdiplusModule();
    if (!m) return nullptr;
    void* p = reinterpret_cast<void*>(GetProcAddress(m, kNames[static_cast<int>(f)]));
    procCache[static_cast<int>(f)] = p;
    return p;
}

}  // namespace gdip
}  // namespace kx
