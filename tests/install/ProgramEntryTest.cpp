// The entry against a main window of the test's own: it reaches the window only through
// the services it declares, in the start-up order the later steps rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/CreditFile.h"
#include "install/MainWindowServices.h"
#include "install/ProgramMain.h"
#include "tests/install/InstallSandbox.h"
#include "ui/core/WindowLibrary.h"

namespace {
std::vector<std::string> calls;
std::string tempAtStart;
}  // namespace

// The services, filled here instead of by the main window.
void createAppGlobals() {
    calls.push_back("createAppGlobals");
    controlEventArgBuffers[0][0] = 7;  // the library's globals, built next, clear it
}
void freeAppGlobals() { calls.push_back("freeAppGlobals"); }
bool loadWindow() {
    calls.push_back("loadWindow");
    EXPECT_EQ(controlEventArgBuffers[0][0], 0) << "library globals built after the application's";
    EXPECT_TRUE(applicationIcon) << "window library started";
    EXPECT_TRUE(kxtest::fileExists(tempAtStart + creditFileName)) << "credit written";
    return true;
}
void runMessageLoop() { calls.push_back("runMessageLoop"); }

TEST(ProgramEntry, BuildsStartsWritesOpensAndRunsInOrder) {
    kxtest::InstallSandbox box;
    tempAtStart = box.temp();
    EXPECT_EQ(programMain(), 0);
    const std::vector<std::string> expected = {"createAppGlobals", "loadWindow", "runMessageLoop"};
    EXPECT_EQ(calls, expected);
}
