#pragma once
// The drop-shadow window of the class "FCckyy": a disabled, mouse-transparent layered
// window just behind its owner, larger by the shadow width on every side.
#include <windows.h>

#include <vector>

struct ShadowRecord {
    HWND window = nullptr;
    int free = 0;  // 1: the record may be reused
};

// 1-based in use: `Yyck_bkID` holds a position from 1.
extern std::vector<ShadowRecord> shadowRecords;
// What createShadowWindow leaves for the shadow window it is about to create.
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
