/*
 * Hands control to programMain and exits with the code it returns.
 */
#include <windows.h>

#include "install/ProgramMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return programMain(); }
