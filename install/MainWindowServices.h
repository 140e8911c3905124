#pragma once
// What the program's entry needs of the main window: its global objects, its window and
// the message loop. Declared here, below the main window, and filled by it (app/), so the
// entry opens a window it does not depend on; like InstallReporter for the workers.

// Builds every application object before anything else of the window library exists.
void createAppGlobals();
// Releases them in the order they were built; only from the exit clean-up.
void freeAppGlobals();
// Creates the main window and returns once its created event has run; false when the
// window could not be made, so no message loop would ever end.
bool loadWindow();
// Runs the user-interface thread's message loop until no window of the program is left.
void runMessageLoop();
