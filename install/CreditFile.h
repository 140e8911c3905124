#pragma once
// The credit text file written into the temporary folder at every start.
#include "base/ByteBlock.h"

extern const char creditFileName[];
// One line of code-page-936 text; the three account numbers are build settings.
Text creditText();
// Writes creditText to the temporary folder under creditFileName, replacing an earlier
// file. Always 0: nothing is examined.
int writeCreditFile();
