#include "ui/core/WindowLibrary.h"

// Least start-up until the window core lands: nothing to create, release or start yet.
void createLibraryGlobals() {}
void freeLibraryGlobals() {}
int startWindowLibrary() { return 0; }
