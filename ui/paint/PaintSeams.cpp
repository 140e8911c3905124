/*
 * The default sleep turns a negative delay into 0 before calling Sleep, and the composition count
 * lives in a function-local static.
 */
#include "ui/paint/PaintSeams.h"

#include <windows.h>

namespace {
void sleepFor(int milliseconds) { Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0); }
}  // namespace

void (*animationSleep)(int) = &sleepFor;

long long& compositionCount() {
    static long long count = 0;
    return count;
}
