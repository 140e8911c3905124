#pragma once
// The painting code's seams: the one call that animations sleep through, and a count of
// window compositions. Tests replace the sleep; nothing else does.
#include <cstdint>

// Sleeps between animation frames; Sleep by default.
extern void (*animationSleep)(int milliseconds);

// Whole or partial window compositions made in the process.
long long& compositionCount();
