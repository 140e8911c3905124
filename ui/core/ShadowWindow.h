#pragma once
// The drop-shadow window of the class "FCckyy": a disabled, mouse-transparent layered
// window just behind its owner, larger by the shadow width on every side.
#include <windows.h>

#include <vector>

#include "graphics/NinePatchSkin.h"

struct ShadowRecord {
    HWND window = nullptr;
    kx::NinePatchSkin skin;  // the record's own copy
    int free = 0;  // 1: the record may be reused
};

// 1-based in use: `Yyck_bkID` holds a position from 1.
extern std::vector<ShadowRecord> shadowRecords;
// What createShadowWindow leaves for the shadow window it is about to create.
// The skin the next shadow window copies.
extern kx::NinePatchSkin shadowImage;
extern HWND pendingShadowOwner;
extern int pendingShadowWidth;
extern int pendingShadowRadius;

namespace ShadowWindow {
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void onCreate(HWND window);
void paint(HWND window);
int findFreeRecord();
}  // namespace ShadowWindow

LRESULT CALLBACK shadowWindowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
