#pragma once
// Small helpers shared by the tests: private folders, files, environment, processes.
#include <windows.h>

#include <string>

#include "base/ByteBlock.h"

namespace kxtest {

// A fresh folder under the system temporary folder, removed with its contents at scope exit.
// path() ends in a backslash, like the folders the installer asks the system for.
class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& tag = "t");
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Sets an environment variable for the scope; the old value comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_;
};

bool fileExists(const std::string& path);
Text readText(const std::string& path);  // empty when missing
void writeText(const std::string& path, const std::string& text);
void writeBytes(const std::string& path, const ByteBlock& bytes);
void removeTree(const std::string& path);

// Runs a command line hidden and waits; stdout goes to outFile when given. Returns the exit code, -1 when it cannot start.
int runAndWait(const std::string& commandLine, const std::string& outFile = "", DWORD timeoutMs = 30000);

// A Unix path of the build as Wine's Z: drive shows it.
std::string winePath(std::string unixPath);

// Dispatches this thread's messages for about ms milliseconds.
void pumpFor(DWORD ms);

// The system's own temporary, system and Windows folders, each ending in a backslash.
std::string tempFolder();
std::string systemFolder();
std::string windowsFolder();

}  // namespace kxtest
