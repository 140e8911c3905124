#pragma once
// The main window, as far as the start-up and the installation need it: a plain window
// in place of the skinned pages to come. A left click in it starts the installation.
#include <windows.h>

#include "base/ByteBlock.h"
#include "install/MainWindowServices.h"

// loadWindow creates it 588 by 438 at 50, 50, with no caption text.
HWND mainWindow();
// Runs the exit clean-up once and ends the process with the code.
[[noreturn]] void endProgram(int exitCode);
// The install click: starts the install thread and the runtime thread and returns.
void startInstall();
// Closes the two worker threads' handles (the finish click's import path).
void closeInstallThreads();

// The installation's reports, on the user-interface thread.
void setProgress(int value);
void showMessage(int kind, const Text& title, const Text& text);
void resetStartPage();
// The position the last setProgress left.
int progressPosition();
