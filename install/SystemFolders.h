#pragma once
// The three folders the installer writes into, as the system reports them. Each path
// ends in a backslash, so file names are appended directly.
#include "base/ByteBlock.h"

Text tempFolder();
Text systemFolder();
Text windowsFolder();

// A path enclosed in double quotes, so blanks and command-interpreter characters
// (& ^ ( )) in a folder name stay part of the path on a command line.
Text quoted(const Text& path);
