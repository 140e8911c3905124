/*
 * Defines the library's process-wide globals and starts it up. startWindowLibrary starts GDI+
 * once, loads the application icon, loads the glyph strips and registers the drop-shadow class.
 * Registration reads the icon global, which is why the icon comes first.
 */
#include "ui/core/WindowLibrary.h"

#include <cstring>

#include "graphics/GdiPlusApi.h"
#include "graphics/Graphics.h"
#include "ui/core/GlyphStrips.h"
#include "ui/core/ShadowWindow.h"
#include "ui/core/WindowRegistry.h"

std::uintptr_t gdiplusToken = 0;
win::unique_hicon applicationIcon;
int workingSetTrimDisabled = 0;
std::vector<std::uint32_t> forwardedMessages;
std::int32_t controlEventArgBuffers[5][4] = {};

namespace {
HICON loadSmallIcon(LPCSTR name) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}
}  // namespace

// Makes the same resets as freeLibraryGlobals: the colour matrix, the registry and all twenty
// scratch integers.
void createLibraryGlobals() {
    kx::colorMatrix = {};
    windowRegistry.clear();
    std::memset(controlEventArgBuffers, 0, sizeof controlEventArgBuffers);
}

void freeLibraryGlobals() {
    kx::colorMatrix = {};
    windowRegistry.clear();
    std::memset(controlEventArgBuffers, 0, sizeof controlEventArgBuffers);
}

std::uintptr_t startGdiplus(int version) {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = static_cast<UINT32>(version);
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    if (KX_GDIP(GdiplusStartup, &token, &input, nullptr) != Gdiplus::Ok) return 0;
    return token;
}

int registerWindowClass(const char* className, WNDPROC windowProc) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = applicationIcon.get();
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszMenuName = "";
    wc.lpszClassName = className;
    return RegisterClassExA(&wc) ? 1 : 0;
}

int startWindowLibrary() {
    // A non-zero token shows GDI+ already runs, so it is started only once.
    if (!gdiplusToken) gdiplusToken = startGdiplus();
    forwardedMessages.clear();
    // Tries the numeric icon resource first, then the named one.
    HICON icon = loadSmallIcon(MAKEINTRESOURCEA(129));
    if (!icon) icon = loadSmallIcon("DEFAULT_ICON");
    applicationIcon.reset(icon);
    workingSetTrimDisabled = 1;
    loadGlyphStrips();
    // Must follow the icon load, because registerWindowClass copies applicationIcon into the
    // class.
    registerWindowClass("FCckyy", shadowWindowProcThunk);
    return 0;
}
