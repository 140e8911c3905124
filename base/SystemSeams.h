#pragma once
// Calls whose effect a test cannot observe on the platform: each is a function pointer
// that defaults to the real call; a test swaps in a recording one and puts it back.
#include <windows.h>
#include <shellapi.h>

namespace seams {

inline decltype(&::ShellExecuteA) shellExecute = &::ShellExecuteA;

}  // namespace seams
