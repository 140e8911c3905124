#pragma once
// The device console tool, written as devcon.dll into the system folder and run through
// the command interpreter, hidden and waited for. Output that is examined goes to bat.db
// in the temporary folder and is read back whole. That folder's path never reaches the
// interpreter: it expands %NAME% even inside quotes, so a user folder named with % and a
// defined variable's name would send the output elsewhere. The file is opened here and
// handed over as standard output instead of a "> file" redirection.
#include "base/ByteBlock.h"

namespace devcon {

// Every device of vendor 1102 with the multimedia-audio class code.
extern const char kAllCardsPattern[];
extern const char kNoDevicesPhrase[];
extern const char kUpdateSucceededPhrase[];

// PCI\VEN_1102&DEV_000<n>&CC_040100, n in decimal (10 gives DEV_00010).
Text probePattern(int n);

// The command line for one tool command. The interpreter and the tool are named by their
// full paths in the system folder, so a cmd.exe or devcon.dll planted in the current
// folder or beside the exe never runs; the outer quotes are the ones cmd /c strips.
Text commandLine(const Text& systemFolder, const Text& command);

// Runs the command with its output on the console (not examined).
void run(const Text& command);
// Runs the command with its output sent to bat.db and returns that output. The file is
// replaced first, so a file left by an earlier command is never read as this one's output;
// when it cannot be replaced the command does not run (as with a failed redirection) and
// the output is empty.
Text runAndRead(const Text& command);

// Case-insensitive search for a phrase anywhere in the output.
bool contains(const Text& output, const char* phrase);
// A find command's output names at least one device.
bool devicesFound(const Text& output);

}  // namespace devcon
