#pragma once
// The window library's process-wide globals and its start-up.

// Creates the library's globals (window registry, colour matrix, scratch records).
void createLibraryGlobals();
// Releases them; runs last in the exit clean-up.
void freeLibraryGlobals();
// Starts the library: GDI+ unless started, the application icon, the glyph strips and
// the drop-shadow window class. Returns 0.
int startWindowLibrary();
