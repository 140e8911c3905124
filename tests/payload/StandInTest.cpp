// The stand-in device console tool and setups, run for real under Wine through the
// command interpreter, the way the installer runs them.
#include <gtest/gtest.h>

#include "payload/PayloadTable.h"
#include "tests/support/TestSupport.h"

using kxtest::ScopedTempDir;

namespace {

// One run of the tool: what it printed, taken from out.txt, and what it appended to devcon.log.
struct DevconRun {
    std::string output;
    std::string log;
};

class StandIn : public testing::Test {
protected:
    ScopedTempDir dir{"standin"};
    kxtest::ScopedEnv env{"KXSIM_DIR", dir.path()};
    std::string tool = dir / "devcon.dll";

    // Each test starts from a fresh copy of the 64-bit tool payload, saved under the name
    // devcon.dll.
    void SetUp() override { kxtest::writeBytes(tool, payloadBytes(PayloadId::deviceConsoleTool64)); }

    DevconRun run(const std::string& scenario, const std::string& args) {
        kxtest::writeText(dir / "scenario.txt", scenario);
        // The whole command is wrapped in one extra pair of quotes, which cmd strips, so the
        // quoted tool path survives. For args find "X" it builds: cmd.exe /c ""<dir>devcon.dll"
        // find "X"  > "<dir>out.txt"".
        std::string cmd = kxtest::systemFolder() + "cmd.exe /c \"\"" + tool + "\" " + args + "  > \"" + dir / "out.txt" + "\"\"";
        // Only a failed start or a timeout (-1) fails here; the tool's own exit code is not
        // checked, because the cases judge it by its output.
        EXPECT_GE(kxtest::runAndWait(cmd), 0) << cmd;
        DevconRun r{kxtest::readText(dir / "out.txt"), kxtest::readText(dir / "devcon.log")};
        // The log is deleted after it is read, so the next run sees only the lines it writes
        // itself.
        DeleteFileA((dir / "devcon.log").c_str());
        return r;
    }
};

}  // namespace

TEST_F(StandIn, DeviceConsoleAnswersTheScenario) {
    struct Case {
        const char* scenario;
        const char* args;
        const char* expected;  // phrase the output must contain
        const char* absent;    // phrase it must not contain ("" for none)
    };
    // Each case names the phrase its output must show and, where the answer could be mistaken for
    // another, a phrase it must not show.
    const Case cases[] = {
        {"devices=\n", "find \"PCI\\VEN_1102&DEV_000*&CC_040100\"", "No matching devices found.", "matching device(s)"},
        {"devices=4\n", "find \"PCI\\VEN_1102&DEV_000*&CC_040100\"", "1 matching device(s) found.", "No matching"},
        {"devices=4\n", "find \"PCI\\VEN_1102&DEV_0003&CC_040100\"", "No matching devices found.", ""},
        {"devices=4\n", "find \"PCI\\VEN_1102&DEV_0004&CC_040100\"", "DEV_0004", "No matching"},
        {"devices=4\n", "find \"PCI\\VEN_1102&DEV_00010&CC_040100\"", "No matching devices found.", ""},
        // Device ids are hex: card 11 is DEV_000B, found by the wildcard, named by no probe.
        {"devices=11\n", "find \"PCI\\VEN_1102&DEV_000*&CC_040100\"", "DEV_000B&", "No matching"},
        {"devices=4\nupdate=success\n", "update C:\\windows\\kx.inf \"PCI\\VEN_1102&DEV_0004&CC_040100\"",
         "Drivers installed successfully.", ""},
        {"devices=4\nupdate=case\n", "update C:\\windows\\kx.inf \"PCI\\VEN_1102&DEV_0004&CC_040100\"",
         "DRIVERS INSTALLED SUCCESSFULLY.", "Drivers installed"},
        {"devices=4\nupdate=fail\n", "update C:\\windows\\kx.inf \"PCI\\VEN_1102&DEV_0004&CC_040100\"", "devcon failed.",
         "installed"},
        {"devices=4\nupdate=success\n", "update C:\\windows\\kx.inf \"\"", "devcon failed.", "installed"},
        {"devices=4,2\ndrivers=10k2,10k1\n", "driverfiles \"PCI\\VEN_1102&DEV_000*&CC_040100\"",
         "Name: kX 10k1 Audio (3552) - Generic", "10k2.5"},
        {"devices=8\ndrivers=10k2.5\n", "driverfiles \"PCI\\VEN_1102&DEV_000*&CC_040100\"",
         "Name: kX 10k2.5 Audio (3552) - Generic", "10k1"},
        {"devices=4\n", "disable \"HDAUDIO\\FUNC_01\"", "1 device(s) disabled.", "devcon failed."},
        {"devices=4\n", "enable \"HDAUDIO\\FUNC_01\"", "1 device(s) are enabled.", "devcon failed."},
    };
    for (const Case& c : cases) {
        DevconRun r = run(c.scenario, c.args);
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.scenario << c.args << "\n" << r.output;
        // An empty absent phrase skips the second check.
        if (*c.absent) {
            EXPECT_EQ(r.output.find(c.absent), std::string::npos) << c.args << "\n" << r.output;
        }
    }
}

TEST_F(StandIn, UpdateWithEmptyAnswerPrintsNothing) {
    // The empty answer prints nothing at all, unlike fail, which prints "devcon failed.".
    DevconRun r = run("devices=4\nupdate=empty\n", "update C:\\windows\\kx.inf \"PCI\\VEN_1102&DEV_0004&CC_040100\"");
    EXPECT_EQ(r.output, "");
}

TEST_F(StandIn, DeviceConsoleLogsCommandLineAndWhereOutputWent) {
    // This run goes through run(), so its output is redirected to a file and the log should say
    // "file".
    DevconRun redirected = run("devices=4\n", "find \"PCI\\VEN_1102&DEV_000*&CC_040100\"");
    // cmd hands the blanks before ">" to the program; the log keeps the line as received.
    EXPECT_NE(redirected.log.find("devcon.dll\" find \"PCI\\VEN_1102&DEV_000*&CC_040100\"  \tfile\n"),
              std::string::npos)
        << redirected.log;

    // The commands run on the console, as the installer runs them, each as received.
    for (const char* command : {"rescan ", "disable \"HDAUDIO\\FUNC_01\"", "enable \"HDAUDIO\\FUNC_01\""}) {
        // There is no redirection here, so output stays on the console and no blanks follow the
        // arguments.
        std::string cmd = kxtest::systemFolder() + "cmd.exe /c \"\"" + tool + "\" " + command + "\"";
        kxtest::runAndWait(cmd);
        std::string log = kxtest::readText(dir / "devcon.log");
        DeleteFileA((dir / "devcon.log").c_str());
        // The expected line is the quoted tool path, the command exactly as passed, a tab,
        // "console" and a newline.
        EXPECT_EQ(log, "\"" + tool + "\" " + command + "\tconsole\n") << command;
    }
}

TEST_F(StandIn, SetupStubLogsATimeStampedLineAndWaitsItsDelay) {
    std::string setup = dir / "KX-Setup.exe";
    kxtest::writeBytes(setup, payloadBytes(PayloadId::kxSetupPackage));
    struct Row {
        const char* scenario;
        DWORD atLeastMs;
    } rows[] = {{"", 0}, {"devices=4\nsetup-delay=1500\n", 1500}};
    for (const Row& r : rows) {
        kxtest::writeText(dir / "scenario.txt", r.scenario);
        DeleteFileA((dir / "setup.log").c_str());
        FILETIME ft;
        GetSystemTimeAsFileTime(&ft);
        unsigned long long before =
            (((unsigned long long)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / 10000 - 11644473600000ULL;
        DWORD start = GetTickCount();
        EXPECT_EQ(kxtest::runAndWait("\"" + setup + "\" /S"), 0);
        // Unsigned subtraction of tick counts still gives the right time if the counter wraps
        // during the run.
        EXPECT_GE(GetTickCount() - start, r.atLeastMs) << r.scenario;
        std::string log = kxtest::readText(dir / "setup.log");
        size_t tab = log.find('\t');
        ASSERT_NE(tab, std::string::npos) << log;
        unsigned long long stamp = std::stoull(log.substr(0, tab));
        // The stamp may be up to 50 ms earlier than the reading taken before the start, to allow
        // for clock granularity.
        EXPECT_GE(stamp + 50, before) << log;  // the stand-in's clock is this process's
        // The stamp must also fall within 30 seconds after that reading.
        EXPECT_LT(stamp, before + 30000) << log;
        // After the stamp comes the setup's own path, a tab, then its full command line as
        // received.
        EXPECT_EQ(log.substr(tab + 1), setup + "\t\"" + setup + "\" /S\n");
    }
}
