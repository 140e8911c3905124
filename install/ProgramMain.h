#pragma once

// The executable's only entry: runs the whole program and returns 0 when its message loop ends,
// 1 at once when the main window could not be opened.
int programMain();

// Builds the application objects, then the window library's globals.
void initGlobals();
// The exit clean-up, registered by programMain and run once at program end.
void releaseGlobals();
