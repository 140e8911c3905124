#pragma once
// The window library's process-wide globals and its start-up.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "base/ScopedWin.h"

// GDI+ start-up token, 0 until GDI+ runs; GDI+ is never shut down.
extern std::uintptr_t gdiplusToken;
// 16x16 application icon: the class icon of every class the library registers.
extern win::unique_hicon applicationIcon;
// While non-zero, deactivating a form does not trim the working set.
extern int workingSetTrimDisabled;
// Messages a form forwards to its items.
extern std::vector<std::uint32_t> forwardedMessages;
// Scratch records in which the controls pack four integers for an event routine.
extern std::int32_t controlEventArgBuffers[5][4];

// Creates the library's globals (window registry, colour matrix, scratch records).
void createLibraryGlobals();
// Releases them; runs last in the exit clean-up.
void freeLibraryGlobals();
// Starts the library: GDI+ unless started, the application icon, the glyph strips and
// the drop-shadow window class. Returns 0.
int startWindowLibrary();

// Starts GDI+ with the given version; the token, 0 on failure.
std::uintptr_t startGdiplus(int version = 1);
// Registers a window class of the library; 1 when the system gave an atom, else 0.
int registerWindowClass(const char* className, WNDPROC windowProc);
