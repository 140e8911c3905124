#include "install/DeviceConsole.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "install/FileAccess.h"
#include "install/ProgramRunner.h"
#include "install/SystemFolders.h"

namespace devcon {

const char kAllCardsPattern[] = "PCI\\VEN_1102&DEV_000*&CC_040100";
const char kNoDevicesPhrase[] = "No matching devices found.";
const char kUpdateSucceededPhrase[] = "Drivers installed successfully.";

namespace {
Text outputFile() { return tempFolder() + "bat.db"; }
}  // namespace

Text probePattern(int n) { return "PCI\\VEN_1102&DEV_000" + std::to_string(n) + "&CC_040100"; }

Text commandLine(const Text& systemFolder, const Text& command, const Text& outputFile) {
    Text inner = quoted(systemFolder + "devcon.dll") + " " + command;
    if (!outputFile.empty()) inner += "  > " + quoted(outputFile);
    return quoted(systemFolder + "cmd.exe") + " /c " + quoted(inner);
}

void run(const Text& command) { runProgram(commandLine(systemFolder(), command, Text()), SW_HIDE, WaitFor::exit); }

Text runAndRead(const Text& command) {
    Text out = outputFile();
    // A file that cannot be removed (read-only, locked) would still hold an earlier
    // command's output if this run cannot write it: its contents are then not trusted.
    bool stale = !DeleteFileA(out.c_str()) && fileExists(out);
    runProgram(commandLine(systemFolder(), command, out), SW_HIDE, WaitFor::exit);
    return stale ? Text() : readFileText(out);
}

bool contains(const Text& output, const char* phrase) {
    size_t n = std::strlen(phrase);
    auto same = [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); };
    return std::search(output.begin(), output.end(), phrase, phrase + n, same) != output.end();
}

bool devicesFound(const Text& output) { return !output.empty() && !contains(output, kNoDevicesPhrase); }

}  // namespace devcon
