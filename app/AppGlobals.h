#pragma once
// The main window's global objects. For now only the installer; the form, its controls
// and the message dialog join it as they are built. createAppGlobals and freeAppGlobals
// are declared with the entry's other services.
#include "install/MainWindowServices.h"
