#pragma once
// The main window: the template window the start-up loads, its pages and handlers, and the
// presentation of the installation's reports.
#include <windows.h>

#include "base/ByteBlock.h"
#include "install/MainWindowServices.h"

// The template window "窗口" (588 x 438 at 50, 50, no caption text); null before it is
// loaded and once it is destroyed.
HWND mainWindow();
// Runs the exit clean-up once and ends the process with the code.
[[noreturn]] void endProgram(int exitCode);

// The created event: attaches mainForm, builds the controls, binds the handlers.
void onMainFormCreated();
void onMainFormDestroying();
void buildMainWindow();
void bindMainWindowHandlers();

// The install click: the installing page and the two worker threads.
void startInstall(int itemIndex);
// The progress bar's position-changed routine: backgrounds at 30, 50, 70, the finish page at 100.
void applyProgressStage(int itemIndex, int position);
// The finish click.
[[noreturn]] void finishInstall(int itemIndex);
// Closes the two worker threads' handles (the finish click's import path).
void closeInstallThreads();

// The installation's reports, applied on the user-interface thread; after the main window's
// WM_DESTROY they change nothing.
void setProgress(int value);
void showMessage(int kind, const Text& title, const Text& text);
void resetStartPage();
