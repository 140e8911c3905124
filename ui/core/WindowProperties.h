#pragma once
// Names of the window properties through which windows carry the library's state. The
// library never removes one: it writes 0 to end a state, and 0 reads as absent.
#include <windows.h>

#include <cstdint>

namespace prop {
constexpr const char* registryIndex = "Fc_lbID";
constexpr const char* previousProc = "Fc_hProc";
constexpr const char* skinnedWindow = "CK_Fcck";
constexpr const char* savedCursor = "Ck_YGbzz";
constexpr const char* layeredMode = "FC_Jytm";
constexpr const char* embeddedHost = "Fc_Fjb";
constexpr const char* embeddedChild = "Fc_Cjwzj";
constexpr const char* embeddedHidden = "Fc_Ckmqyc";
constexpr const char* foreignRegistryIndex = "Hw_lbID";
constexpr const char* shadowWindow = "Yyck_yyWxck";
constexpr const char* shadowOwner = "Yyck_yyfck";
constexpr const char* shadowWidth = "Yyck_yykd";
constexpr const char* shadowRadius = "Yyck_yyysd";
constexpr const char* shadowRecord = "Yyck_bkID";
// The painting's own: surfaces, the cross-fade, the first frame and the rounded clip.
constexpr const char* backgroundSurface = "Fcsx_bjcj";
constexpr const char* imageCache = "Fcsx_gycj";
constexpr const char* crossFading = "Fc_Bjjbz";
constexpr const char* crossFadeSource = "Fc_Jbcj";
constexpr const char* crossFadeAlpha = "Fc_Jbtmd";
constexpr const char* firstFrameShown = "Fc_Ckscxswc";
constexpr const char* showAnimationStarted = "Ck_Txyzr";
constexpr const char* clipInset = "CK_bkdkd";
constexpr const char* clipCorner = "Ck_tmyjd";
constexpr const char* foreignBackground = "CK_Bjcj";
constexpr const char* controlComposing = "Fc_Gxzy";
}  // namespace prop

inline std::intptr_t readProp(HWND window, const char* name) {
    return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
}
inline void writeProp(HWND window, const char* name, std::intptr_t value) {
    SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}
