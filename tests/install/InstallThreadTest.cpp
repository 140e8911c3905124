// The whole install thread against the simulated device console and stand-in setups.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/DriverInstaller.h"
#include "install/InstallSteps.h"
#include "install/SystemFolders.h"
#include "tests/install/InstallSandbox.h"

using kxtest::InstallSandbox;
using kxtest::RecordingReporter;

namespace {

std::string joined(const std::vector<std::string>& events) {
    std::string out;
    for (const std::string& e : events) out += (out.empty() ? "" : ",") + e;
    return out;
}

int countContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

const char kSteps[] = "1,10,15,20,40,50,80";

}  // namespace

TEST(InstallThread, ScenarioTable) {
    struct Case {
        const char* scenario;
        std::string reports;
        int probes;      // find commands for single device numbers
        bool disabled;   // the onboard HD-audio devices were disabled
    };
    const std::string noCard = std::string(kSteps) + ",message 1 出错了 未找到设备,first page";
    const std::string updateFailed = std::string(kSteps) + ",88,90,message 1 出错了 安装失败,first page";
    const std::string done = std::string(kSteps) + ",88,90,100";
    const Case cases[] = {
        {"devices=\n", noCard, 0, false},
        {"devices=4\nupdate=success\n", done, 4, true},
        {"devices=4\nupdate=case\n", done, 4, true},
        {"devices=4\nupdate=fail\n", updateFailed, 4, true},
        {"devices=4\nupdate=empty\n", updateFailed, 4, true},
        {"devices=1\nupdate=success\n", done, 1, true},
    };
    for (const Case& c : cases) {
        InstallSandbox box;
        box.scenario(c.scenario);
        RecordingReporter reporter;
        reporter.dialogMs = 300;
        kxtest::runWholeInstall(reporter);
        EXPECT_EQ(joined(reporter.events), c.reports) << c.scenario;
        EXPECT_TRUE(reporter.allOnThread(GetCurrentThreadId())) << c.scenario;
        EXPECT_FALSE(reporter.reportDuringDialog) << c.scenario;
        std::vector<std::string> log = box.devconLog();
        EXPECT_EQ(countContaining(log, "find \"PCI") - countContaining(log, "DEV_000*"), c.probes)
            << c.scenario << joined(log);
        EXPECT_EQ(countContaining(log, "disable \"HDAUDIO\\FUNC_01\""), c.disabled ? 1 : 0) << c.scenario;
        std::string setups = box.setupLog();
        EXPECT_NE(setups.find("\"" + box.temp() + "KX-Setup.exe\" /S\n"), std::string::npos) << setups;
        EXPECT_NE(setups.find("\"" + box.temp() + "KX-Setup.dll\" /S\n"), std::string::npos) << setups;
        EXPECT_TRUE(kxtest::fileExists(box.temp() + "qmrd.exe"));
    }
}

TEST(InstallThread, CommandLinesInOrderAndWhichWereRedirected) {
    InstallSandbox box;
    box.scenario("devices=4\nupdate=success\n");
    RecordingReporter reporter;
    kxtest::runWholeInstall(reporter);
    const std::string tool = "\"" + systemFolder() + "devcon.dll\" ";
    const std::string all = "\"PCI\\VEN_1102&DEV_000*&CC_040100\"";
    auto probe = [](int n) { return "find \"PCI\\VEN_1102&DEV_000" + std::to_string(n) + "&CC_040100\"\tfile"; };
    const std::vector<std::string> expected = {
        tool + "find " + all + "\tfile",  // is a supported card there before onboard audio goes?
        tool + "disable \"HDAUDIO\\FUNC_01\"\tconsole",
        tool + "rescan \tconsole",
        tool + "find " + all + "\tfile",
        tool + probe(1),
        tool + probe(2),
        tool + probe(3),
        tool + probe(4),
        tool + "update \"" + windowsFolder() + "kx.inf\" \"PCI\\VEN_1102&DEV_0004&CC_040100\"\tfile",
    };
    EXPECT_EQ(joined(box.devconLog()), joined(expected));
    EXPECT_EQ(matchedHardwareId(), "\"PCI\\VEN_1102&DEV_0004&CC_040100\"");
}

TEST(InstallThread, SecondInstallationAfterAFailureStartsAgain) {
    InstallSandbox box;
    box.scenario("devices=\n");
    RecordingReporter first;
    kxtest::runWholeInstall(first);
    ASSERT_EQ(first.events.back(), "first page");
    box.scenario("devices=4\n");
    box.clearLogs();
    RecordingReporter second;
    kxtest::runWholeInstall(second);
    EXPECT_EQ(joined(second.events), std::string(kSteps) + ",88,90,100");
    EXPECT_EQ(countContaining(box.devconLog(), "rescan"), 1);
}

// Step 4 turns the onboard sound off only for a card that will take over. An installation
// that fails after that turns it on again, with the disable's own command line but for the
// verb, before its dialog; one that installs keeps it off. The card that is gone after the
// disable (from report 40 on) is missed by the card check of step 7.
TEST(InstallThread, FailureAfterTheDisableTurnsTheOnboardSoundBackOn) {
    struct Case {
        const char* name;
        const char* scenario;
        const char* afterDisable;  // the scenario from report 40 on; null: unchanged
        const char* failure;       // the dialog's text; null: installed
        bool disabled;
    };
    const Case cases[] = {
        {"no card", "devices=\n", nullptr, "未找到设备", false},
        {"card gone after the disable", "devices=4\n", "devices=\n", "未找到设备", true},
        {"update failed", "devices=4\nupdate=fail\n", nullptr, "安装失败", true},
        {"update empty", "devices=4\nupdate=empty\n", nullptr, "安装失败", true},
        {"card no probe names", "devices=11\nupdate=success\n", nullptr, "安装失败", true},
        {"installed", "devices=4\nupdate=success\n", nullptr, nullptr, true},
    };
    const std::string tool = "\"" + systemFolder() + "devcon.dll\" ";
    const std::string disable = tool + "disable \"HDAUDIO\\FUNC_01\"\tconsole";
    const std::string enable = tool + "enable \"HDAUDIO\\FUNC_01\"\tconsole";
    auto count = [](const std::vector<std::string>& log, const std::string& line) {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallSandbox box;
        box.scenario(c.scenario);
        RecordingReporter reporter;
        std::vector<std::string> atDialog;  // the tool's runs when the dialog opened
        reporter.onEvent = [&](const std::string& event) {
            if (event == "40" && c.afterDisable) box.scenario(c.afterDisable);
            if (event.rfind("message ", 0) == 0) atDialog = box.devconLog();
        };
        kxtest::runWholeInstall(reporter);
        const std::vector<std::string> log = box.devconLog();
        EXPECT_EQ(count(log, disable), c.disabled ? 1 : 0) << joined(log);
        if (!c.failure) {
            EXPECT_EQ(reporter.events.back(), "100");
            EXPECT_EQ(count(log, enable), 0) << joined(log);
            continue;
        }
        ASSERT_GE(reporter.events.size(), 2u);
        EXPECT_EQ(reporter.events[reporter.events.size() - 2], std::string("message 1 出错了 ") + c.failure);
        EXPECT_EQ(count(log, enable), c.disabled ? 1 : 0) << joined(log);
        // Nothing runs after the dialog; the enable is the last run before it.
        EXPECT_EQ(joined(atDialog), joined(log));
        if (c.disabled) {
            ASSERT_FALSE(atDialog.empty());
            EXPECT_EQ(atDialog.back(), enable);
        }
    }
}
