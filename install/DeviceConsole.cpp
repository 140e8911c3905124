/*
 * Builds device console commands, runs them through the command interpreter, and reads back what
 * they print. runAndRead creates bat.db, hands its handle to runProgram as the output, waits for
 * the program to exit, then reads the file whole. contains and devicesFound then search that text.
 */
#include "install/DeviceConsole.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/ScopedWin.h"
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

Text commandLine(const Text& systemFolder, const Text& command) {
    return quoted(systemFolder + "cmd.exe") + " /c " + quoted(quoted(systemFolder + "devcon.dll") + " " + command);
}

void run(const Text& command) { runProgram(commandLine(systemFolder(), command), SW_HIDE, WaitFor::exit); }

Text runAndRead(const Text& command) {
    Text out = outputFile();
    {
        // Inheritable, so the interpreter and the tool it starts write into it.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // CREATE_ALWAYS empties any earlier file. The share flags let the child write to it while
        // this handle is still open.
        win::unique_hfile file(CreateFileA(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return Text();
        runProgram(commandLine(systemFolder(), command), SW_HIDE, WaitFor::exit, file.get());
    }
    // Runs only after the block has closed the handle, once the program has exited.
    return readFileText(out);
}

bool contains(const Text& output, const char* phrase) {
    size_t n = std::strlen(phrase);
    // Each char goes through unsigned char first, because tolower on a negative char value is
    // undefined.
    auto same = [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); };
    return std::search(output.begin(), output.end(), phrase, phrase + n, same) != output.end();
}

// Empty output, which runAndRead gives when bat.db cannot be created, counts as no device.
bool devicesFound(const Text& output) { return !output.empty() && !contains(output, kNoDevicesPhrase); }

}  // namespace devcon
