// DriverInstaller against the simulated device console and stand-in setups, with the
// files it leaves in the prefix. Cases this prefix cannot show (kept here, in one place):
//  - 32-bit Windows with the 32-bit tool actually running: a PE32 cannot run here; the
//    32-bit branch is shown by its files, with the system's WOW64 query swapped.
//  - the redirection state itself: a 64-bit process has none to observe (Wine's
//    Wow64DisableWow64FsRedirection fails there), so the disable/revert pair is swapped
//    for recording ones; with the real ones, no revert follows the failed disable.
//  - that vcredist_x86.exe is not waited for: the stand-in ends at once.
#include <gtest/gtest.h>

#include <set>

#include "install/DeviceConsole.h"
#include "install/DriverInstaller.h"
#include "install/FsRedirection.h"
#include "install/InstallSteps.h"
#include "install/SystemFolders.h"
#include "payload/PayloadTable.h"
#include "tests/install/InstallSandbox.h"

using kxtest::InstallSandbox;

namespace {

// Returns the payload bytes as a string, to compare with what readText returns.
std::string bytesOf(PayloadId id) {
    ByteBlock b = payloadBytes(id);
    return std::string(b.begin(), b.end());
}

// Joins device-console log lines for failure messages.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Recording stand-ins for the redirection pair.
struct RedirectionRecord {
    int disables = 0;
    int reverts = 0;
    // Stays true until a revert receives a value other than the one the latest disable handed out.
    bool revertedWhatWasSaved = true;
    std::set<DWORD> threads;
} record;

// Hands out a value unique to each call, 0x5000 plus the call count, so the revert can be matched
// to the disable before it.
BOOL WINAPI recordingDisable(PVOID* old) {
    ++record.disables;
    record.threads.insert(GetCurrentThreadId());
    *old = reinterpret_cast<PVOID>(static_cast<ULONG_PTR>(0x5000 + record.disables));
    return TRUE;
}
BOOL WINAPI recordingRevert(PVOID old) {
    ++record.reverts;
    record.threads.insert(GetCurrentThreadId());
    if (old != reinterpret_cast<PVOID>(static_cast<ULONG_PTR>(0x5000 + record.disables))) record.revertedWhatWasSaved = false;
    return TRUE;
}
BOOL(WINAPI* realDisable)(PVOID*) = nullptr;
// Counts each call, then defers to the system's own disable so that its failure can be observed.
BOOL WINAPI countingRealDisable(PVOID* old) {
    ++record.disables;
    return realDisable(old);
}
// Reporting no WOW64 system directory is what makes is64BitWindows answer 0.
UINT WINAPI noWow64Directory(LPSTR, UINT) { return 0; }

// Puts the system function table back even when an ASSERT ends the test early.
class ApiRestore {
public:
    ~ApiRestore() { wow64Api() = systemWow64Api(); }
};

class Installer : public testing::Test {
protected:
    InstallSandbox box;
    DriverInstaller di;
    // Each test starts with one card at position 4, the driver files extracted and empty logs, so
    // the logs show only the test's own calls.
    void SetUp() override {
        record = RedirectionRecord{};
        box.scenario("devices=4\n");
        di.extractDriverFiles();
        box.clearLogs();
    }
};

}  // namespace

TEST(DeviceConsoleText, ProbePatternsAndCommandLines) {
    // The number is written in decimal after DEV_000, so 10 becomes DEV_00010 rather than a
    // hexadecimal id.
    EXPECT_EQ(devcon::probePattern(1), "PCI\\VEN_1102&DEV_0001&CC_040100");
    EXPECT_EQ(devcon::probePattern(4), "PCI\\VEN_1102&DEV_0004&CC_040100");
    EXPECT_EQ(devcon::probePattern(10), "PCI\\VEN_1102&DEV_00010&CC_040100");
    // The tool runs through the given folder's cmd.exe with /c, with one extra pair of quotes
    // around the whole command. The argument is appended as given, trailing space included.
    EXPECT_EQ(devcon::commandLine("C:\\s\\", "rescan "), "\"C:\\s\\cmd.exe\" /c \"\"C:\\s\\devcon.dll\" rescan \"");
    EXPECT_EQ(devcon::commandLine("C:\\s\\", "find \"x\""), "\"C:\\s\\cmd.exe\" /c \"\"C:\\s\\devcon.dll\" find \"x\"\"");
    EXPECT_TRUE(devcon::contains("..DRIVERS INSTALLED successfully...", devcon::kUpdateSucceededPhrase));
    EXPECT_FALSE(devcon::devicesFound(""));
    // A no-match report counts as no device even though it is not empty.
    EXPECT_FALSE(devcon::devicesFound("no matching devices found.\r\n"));
    EXPECT_TRUE(devcon::devicesFound("PCI\\VEN_1102&DEV_0004: x\r\n1 matching device(s) found.\r\n"));
}

TEST(DeviceConsoleText, UpdateResultsAndVersionNames) {
    struct Row {
        const char* result;
        bool failure;
    } rows[] = {{"", true}, {"01", true}, {"02", true}, {"\"PCI\\VEN_1102&DEV_0004&CC_040100\"", false}, {"1", false},
                {"001", false}};
    // Empty text, 01 and 02 are the failure results. Any other text, including 1 and 001, is a
    // success.
    for (const Row& r : rows) EXPECT_EQ(isUpdateFailure(r.result), r.failure) << r.result;
    struct Version {
        unsigned long word;
        const char* name;
    } versions[] = {{0x0005, "Windows 2000"}, {0x0105, "Windows XP"}, {0x0205, "Windows Server 2003"},
                    {0x0006, "Vista"}, {0x0106, "Windows 7"}, {0x0206, "？"}, {0x000A, "？"}};
    // The low byte is the major version and the high byte the minor, so 0x0105 is 5.1. Unknown
    // pairs give the full-width question mark.
    for (const Version& v : versions) EXPECT_EQ(windowsVersionNameFor(v.word), v.name) << v.word;
}

TEST_F(Installer, ChannelLayoutFromTheDriverNames) {
    struct Row {
        const char* drivers;
        const char* layout;
    } rows[] = {{"10k2", "7.1"}, {"10k2.5", "7.1"}, {"10k1", "5.1"}, {"10k1,10k2", "7.1"}, {"10k2,10k1", "7.1"},
                {"10k2.5,10k1", "5.1"}, {"", ""}};
    for (const Row& r : rows) {
        // Two cards are present, and the table fixes which layout results from each mix of driver
        // names. An empty name list gives an empty layout.
        box.scenario(std::string("devices=4,2\ndrivers=") + r.drivers + "\n");
        EXPECT_EQ(di.detectChannelLayout(), r.layout) << r.drivers;
    }
    box.scenario("devices=\ndrivers=10k2\n");
    EXPECT_EQ(di.detectChannelLayout(), "") << "another driver or no card";
}

TEST_F(Installer, OutputLeftFromAnEarlierRunIsNotRead) {
    std::string batDb = box.temp() + "bat.db";
    // The stale output names a 10k2 driver, so getting 5.1 proves the file was written anew for
    // the 10k1 scenario.
    kxtest::writeText(batDb, "    Name: kX 10k2 Audio (3552) - Generic\r\nDrivers installed successfully.\r\n");
    box.scenario("devices=4\ndrivers=10k1\n");
    EXPECT_EQ(di.detectChannelLayout(), "5.1");
    // A file that cannot be replaced (here held open by another program without write
    // sharing) leaves the output unknown, not the old one.
    kxtest::writeText(batDb, "    Name: kX 10k2 Audio (3552) - Generic\r\nDrivers installed successfully.\r\n");
    win::unique_hfile lock(
        CreateFileA(batDb.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    // The lock is still held when updateDriver runs below, and it answers 02 even though the
    // scenario reports success.
    EXPECT_EQ(di.detectChannelLayout(), "");
    box.scenario("devices=4\nupdate=success\n");
    EXPECT_EQ(di.updateDriver(), "02");
}

TEST_F(Installer, UpdateResults) {
    box.scenario("devices=\n");
    // The matched hardware id persists between runs; clearing it keeps an earlier test's id out of
    // this one.
    setMatchedHardwareId("");
    EXPECT_EQ(di.updateDriver(), "01");
    // With no card the update is still sent, without an id, to the inf in the Windows folder.
    EXPECT_EQ(box.devconLog().back(), "\"" + systemFolder() + "devcon.dll\" update \"" + windowsFolder() + "kx.inf\" \tfile");
    box.scenario("devices=4\nupdate=empty\n");
    EXPECT_EQ(di.updateDriver(), "02");
    box.scenario("devices=4\nupdate=case\n");
    // A successful update returns the matched id, quoted.
    EXPECT_EQ(di.updateDriver(), "\"PCI\\VEN_1102&DEV_0004&CC_040100\"");
    // Device 10 answers to DEV_000A, which probe 10 (DEV_00010) does not name: no probe
    // matches, so even an update that succeeds with the id of an earlier run is no card of this one.
    setMatchedHardwareId("\"PCI\\VEN_1102&DEV_000A&CC_040100\"");
    box.scenario("devices=10\nupdate=success\n");
    box.clearLogs();
    EXPECT_EQ(di.updateDriver(), "01");
    std::vector<std::string> log = box.devconLog();
    // There are eleven calls: the probes end at log[9] with DEV_00010, and log[10] is the update
    // carrying the earlier run's id, yet the result is still 01.
    ASSERT_EQ(log.size(), 11u) << joined(log);
    EXPECT_NE(log[9].find("DEV_00010&CC_040100\""), std::string::npos) << log[9];
    EXPECT_NE(log[10].find("update \"" + windowsFolder() + "kx.inf\" \"PCI\\VEN_1102&DEV_000A&CC_040100\""),
              std::string::npos);
}

TEST_F(Installer, WritesThe64BitSetOnA64BitSystem) {
    ASSERT_EQ(di.is64BitWindows(), 1) << "Wine reports a syswow64 folder";
    // Old copies are placed in the system folder first so the test can see extraction remove them.
    for (const char* name : {"kx.inf", "kx.sys", "kx.cat"}) kxtest::writeText(systemFolder() + name, "old");
    di.extractDriverFiles();
    // On 64-bit the tool goes to the system folder and the driver files go to the Windows folder.
    EXPECT_EQ(kxtest::readText(systemFolder() + "devcon.dll"), bytesOf(PayloadId::deviceConsoleTool64));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.inf"), bytesOf(PayloadId::driverInf64));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.sys"), bytesOf(PayloadId::driverSys64));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.cat"), bytesOf(PayloadId::driverCatalog64));
    for (const char* name : {"kx.inf", "kx.sys", "kx.cat"}) EXPECT_FALSE(kxtest::fileExists(systemFolder() + name)) << name;
    EXPECT_EQ(kxtest::readText(box.temp() + kMarkerFolderName + "\\" + payloadEntry(PayloadId::folderMarker).targetName),
              bytesOf(PayloadId::folderMarker));
}

TEST_F(Installer, Writes32BitSetAndLeavesRedirectionAloneOn32BitSystem) {
    ApiRestore restore;
    // Hiding the WOW64 directory makes the installer take the 32-bit branch. The recording pair
    // then shows that it never touches redirection.
    wow64Api().getSystemWow64Directory = &noWow64Directory;
    wow64Api().disableRedirection = &recordingDisable;
    wow64Api().revertRedirection = &recordingRevert;
    EXPECT_EQ(di.is64BitWindows(), 0);
    di.extractDriverFiles();
    EXPECT_EQ(kxtest::readText(systemFolder() + "devcon.dll"), bytesOf(PayloadId::deviceConsoleTool32));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.inf"), bytesOf(PayloadId::driverInf32));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.sys"), bytesOf(PayloadId::driverSys32));
    EXPECT_EQ(kxtest::readText(windowsFolder() + "kx.cat"), bytesOf(PayloadId::driverCatalog32));
    EXPECT_EQ(record.disables, 0);
    EXPECT_EQ(record.reverts, 0);
    // The table is restored before re-extracting so that the 64-bit files are written for later
    // tests; ApiRestore alone would act too late.
    wow64Api() = systemWow64Api();
    di.extractDriverFiles();  // the 64-bit tool back for the tests after this one
}

TEST_F(Installer, RedirectionIsRestoredAfterEveryOperationOnItsThread) {
    ApiRestore restore;
    wow64Api().disableRedirection = &recordingDisable;
    wow64Api().revertRedirection = &recordingRevert;
    struct Op {
        const char* name;
        const char* scenario;
        void (*run)(DriverInstaller&);
    } ops[] = {
        {"extractDriverFiles", "devices=4\n", [](DriverInstaller& d) { d.extractDriverFiles(); }},
        {"findCard", "devices=4\n", [](DriverInstaller& d) { d.findCard(); }},
        {"findCard, none", "devices=\n", [](DriverInstaller& d) { d.findCard(); }},
        {"updateDriver, first probe", "devices=1\n", [](DriverInstaller& d) { d.updateDriver(); }},
        {"updateDriver, none", "devices=\n", [](DriverInstaller& d) { d.updateDriver(); }},
        {"disableHdAudio", "devices=4\n", [](DriverInstaller& d) { d.disableHdAudio(); }},
        {"disableHdAudio, no card", "devices=\n", [](DriverInstaller& d) { d.disableHdAudio(); }},
        {"enableHdAudio", "devices=4\n", [](DriverInstaller& d) { d.enableHdAudio(); }},
        {"detectChannelLayout", "devices=4\n", [](DriverInstaller& d) { d.detectChannelLayout(); }},
    };
    // Each operation runs on its own thread, which must see exactly one disable and one matching
    // revert, both on that thread.
    for (const Op& op : ops) {
        box.scenario(op.scenario);
        record = RedirectionRecord{};
        struct Call {
            const Op* op;
            DriverInstaller* di;
        } call{&op, &di};
        win::unique_handle thread(CreateThread(
            nullptr, 0,
            [](LPVOID p) -> DWORD {
                Call* c = static_cast<Call*>(p);
                c->op->run(*c->di);
                return GetCurrentThreadId();
            },
            &call, 0, nullptr));
        WaitForSingleObject(thread.get(), 60000);
        DWORD worker = 0;
        GetExitCodeThread(thread.get(), &worker);
        EXPECT_EQ(record.disables, 1) << op.name;
        EXPECT_EQ(record.reverts, 1) << op.name;
        EXPECT_TRUE(record.revertedWhatWasSaved) << op.name;
        EXPECT_EQ(record.threads, std::set<DWORD>{worker}) << op.name;
    }
    // The system's own disable fails in a 64-bit process: nothing is reverted then.
    realDisable = systemWow64Api().disableRedirection;
    ASSERT_NE(realDisable, nullptr);
    wow64Api().disableRedirection = &countingRealDisable;
    record = RedirectionRecord{};
    box.scenario("devices=4\n");
    di.findCard();
    di.detectChannelLayout();
    // One disable is made per operation, and no revert follows either failed disable.
    EXPECT_EQ(record.disables, 2);
    EXPECT_EQ(record.reverts, 0);
}

TEST_F(Installer, RuntimeCheckThroughTheRegistry) {
    const char* keys[] = {"Installer\\Products\\6471EC68FFE9C9C3785518AE9830CA43",
                          "Installer\\Products\\6E815EB96CCE9A53884E7857C57002F0"};
    // Both product keys are removed first so the check starts from a machine without the runtime.
    for (const char* k : keys) RegDeleteKeyA(HKEY_CLASSES_ROOT, k);
    std::string setup = box.temp() + "vcredist_x86.exe";
    for (const char* present : keys) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, present, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        win::unique_hkey owner(key);
        // The ProductName value is what counts, and 8 bytes covers its seven characters plus the
        // terminator. A bare key is tried further down.
        RegSetValueExA(key, "ProductName", 0, REG_SZ, reinterpret_cast<const BYTE*>("VC 2008"), 8);
        owner.reset();
        EXPECT_EQ(di.ensureVcRuntime(), 1);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, present);
        // With a product present, nothing is extracted or run.
        EXPECT_FALSE(kxtest::fileExists(setup)) << present;
        EXPECT_EQ(box.setupLog(), "");
    }
    // A key without the value does not count.
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, keys[0], 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    win::unique_hkey(key).reset();
    EXPECT_EQ(di.ensureVcRuntime(), 1);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, keys[0]);
    // A bare key does not count, so the runtime setup is extracted and launched.
    EXPECT_EQ(kxtest::readText(setup), bytesOf(PayloadId::vcRuntimeInstaller));
    // The setup is not waited for, so its log is polled up to 100 times at 50 ms, five seconds in
    // all.
    for (int i = 0; i < 100 && box.setupLog().empty(); ++i) Sleep(50);
    EXPECT_EQ(box.setupLog(), setup + "\t\"" + setup + "\" /q\n");
}

TEST_F(Installer, SilentSetupsRunOnlyWhenTheirFileExists) {
    // A missing file is not run and gives 0.
    EXPECT_EQ(di.runSilentInstaller(box.temp() + "missing.exe"), 0);
    EXPECT_EQ(box.setupLog(), "");
    // The registration setup is written to the temporary folder as KX-Setup.dll and run with /S,
    // and it leaves qmrd.exe beside it.
    EXPECT_EQ(di.runRegistrationInstaller(), 1);
    std::string setup = box.temp() + "KX-Setup.dll";
    EXPECT_EQ(box.setupLog(), setup + "\t\"" + setup + "\" /S\n");
    EXPECT_EQ(kxtest::readText(box.temp() + "qmrd.exe"), bytesOf(PayloadId::tempMarker));
}

TEST(InstallerPaths, TemporaryFolderWithBlankAndAmpersand) {
    InstallSandbox box("kx tmp & x");
    box.scenario("devices=4\n");
    DriverInstaller di;
    di.extractDriverFiles();
    // A blank and an ampersand in the folder name must not break the quoted command line.
    EXPECT_EQ(di.findCard(), 1);
    EXPECT_TRUE(kxtest::fileExists(box.temp() + "bat.db"));
    std::vector<std::string> log = box.devconLog();
    ASSERT_EQ(log.size(), 2u) << joined(log);
    // A card search is two tool calls, the second being a wildcard find whose log line ends in the
    // tab-separated file mark.
    EXPECT_EQ(log[1], "\"" + systemFolder() + "devcon.dll\" find \"PCI\\VEN_1102&DEV_000*&CC_040100\"\tfile");
    // Nothing landed beside the folder (a broken redirection writes to "...\kx").
    std::string parent = box.temp().substr(0, box.temp().size() - std::string("kx tmp & x\\").size());
    EXPECT_FALSE(kxtest::fileExists(parent + "kx"));
    kxtest::writeBytes(box.temp() + "KX-Setup.exe", payloadBytes(PayloadId::kxSetupPackage));
    EXPECT_EQ(di.runSilentInstaller(box.temp() + "KX-Setup.exe"), 1);
    EXPECT_EQ(di.runRegistrationInstaller(), 1);
    // Both setups are run by their full quoted paths with /S.
    EXPECT_EQ(box.setupLog(), box.temp() + "KX-Setup.exe\t\"" + box.temp() + "KX-Setup.exe\" /S\n" + box.temp() +
                                  "KX-Setup.dll\t\"" + box.temp() + "KX-Setup.dll\" /S\n");
}

// The interpreter expands %NAME% of a defined variable even inside quotes: a temporary
// folder named so must still receive the tool's output, and nothing may land where the
// expanded name points.
TEST(InstallerPaths, TemporaryFolderNamedWithAVariable) {
    kxtest::ScopedEnv divert("KXSIM_DIVERT", "diverted");
    // The temporary folder's name holds %KXSIM_DIVERT%, which the environment variable set above
    // defines.
    InstallSandbox box("kx%KXSIM_DIVERT%");
    std::string elsewhere = box.temp().substr(0, box.temp().size() - std::string("kx%KXSIM_DIVERT%\\").size()) +
                            "kxdiverted\\";
    // Creating the folder that the expanded name points to lets a wrongly expanded path succeed,
    // so the check below would see it.
    CreateDirectoryA(elsewhere.c_str(), nullptr);
    box.scenario("devices=4\nupdate=success\ndrivers=10k1\n");
    DriverInstaller di;
    di.extractDriverFiles();
    EXPECT_EQ(di.findCard(), 1);
    EXPECT_EQ(di.updateDriver(), "\"PCI\\VEN_1102&DEV_0004&CC_040100\"");
    EXPECT_EQ(di.detectChannelLayout(), "5.1");
    EXPECT_FALSE(kxtest::fileExists(elsewhere + "bat.db"));
    // Every tool call other than rescan must end with the tab-separated file mark.
    for (const std::string& line : box.devconLog())
        if (line.find("rescan") == std::string::npos) {
            EXPECT_EQ(line.substr(line.size() - 5), "\tfile") << line;
        }
}

TEST(InstallerPaths, PlantedInterpreterAndToolNeverRun) {
    InstallSandbox box;
    box.scenario("devices=4\n");
    DriverInstaller di;
    di.extractDriverFiles();
    // Stand-in setups that log when run, planted where a search would look first.
    char exe[MAX_PATH];
    // GetModuleFileNameA returns the length it wrote, which sizes the string. Cutting after the
    // last backslash leaves the test program's folder.
    std::string beside(exe, GetModuleFileNameA(nullptr, exe, sizeof exe));
    beside.resize(beside.rfind('\\') + 1);
    kxtest::ScopedTempDir current("cwd");
    std::vector<std::string> planted;
    for (const std::string& dir : {current.path(), beside})
        for (const char* name : {"cmd.exe", "devcon.dll"}) {
            planted.push_back(dir + name);
            kxtest::writeBytes(planted.back(), payloadBytes(PayloadId::fileTypeSetup));
        }
    char old[MAX_PATH];
    GetCurrentDirectoryA(sizeof old, old);
    SetCurrentDirectoryA(current.path().c_str());
    EXPECT_EQ(di.findCard(), 1);
    di.disableHdAudio();
    // The old current folder is restored before the planted files are deleted.
    SetCurrentDirectoryA(old);
    for (const std::string& p : planted) DeleteFileA(p.c_str());
    // An empty setup log shows that no planted copy ran. The four device-console entries come from
    // findCard and disableHdAudio.
    EXPECT_EQ(box.setupLog(), "");
    EXPECT_EQ(box.devconLog().size(), 4u) << joined(box.devconLog());
}
