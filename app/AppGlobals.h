#pragma once
// The main window's global objects. For now only the installer; the form, its controls
// and the message dialog join it as they are built.

// Builds every application object before anything else runs.
void createAppGlobals();
// Releases them; only from the exit clean-up.
void freeAppGlobals();
