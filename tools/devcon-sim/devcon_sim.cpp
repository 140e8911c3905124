// Simulated device console tool. It answers the commands the installer sends with
// the phrases a real one prints, from a scenario file read on every run, and appends
// each command line it receives to a log, so tests and demo runs need no sound card.
//
// Scenario: %KXSIM_DIR%\scenario.txt (key=value lines; missing file = defaults)
//   devices=4          device numbers present, comma separated ("" = none); each answers
//                      to its id with the number in four hex digits, as PCI ids are (11: DEV_000B)
//   update=success     success | case | fail | empty
//   drivers=10k2       driver names listed by driverfiles: 10k1, 10k2, 10k2.5 (comma separated)
// Log: %KXSIM_DIR%\devcon.log, else %TEMP%\kxsim-devcon.log; one line per run:
//   <command line as received>\t<file|console>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    char buf[MAX_PATH];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    return (n > 0 && n < sizeof buf) ? std::string(buf, n) : fallback;
}

std::string simDir() {
    std::string dir = envOr("KXSIM_DIR", "");
    if (dir.empty()) return dir;
    if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
    return dir;
}

std::string lower(std::string s) {
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s + ",") {
        if (c == ',') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (c != ' ' && c != '\r') {
            cur += c;
        }
    }
    return out;
}

struct Scenario {
    std::vector<int> devices{4};
    std::string update = "success";
    std::vector<std::string> drivers{"10k2"};
};

Scenario readScenario() {
    Scenario sc;
    std::string dir = simDir();
    if (dir.empty()) return sc;
    FILE* f = std::fopen((dir + "scenario.txt").c_str(), "rb");
    if (!f) return sc;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        std::string l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        size_t eq = l.find('=');
        if (eq == std::string::npos) continue;
        std::string key = l.substr(0, eq), value = l.substr(eq + 1);
        if (key == "devices") {
            sc.devices.clear();
            for (auto& d : splitList(value)) sc.devices.push_back(std::atoi(d.c_str()));
        } else if (key == "update") {
            sc.update = value;
        } else if (key == "drivers") {
            sc.drivers = splitList(value);
        }
    }
    std::fclose(f);
    return sc;
}

// Case-insensitive glob with '*' only, as the tool matches hardware ids.
bool globMatch(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') return globMatch(p + 1, s) || (*s && globMatch(p, s + 1));
    return *s && std::tolower((unsigned char)*p) == std::tolower((unsigned char)*s) && globMatch(p + 1, s + 1);
}

std::string hardwareId(int device) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "PCI\\VEN_1102&DEV_%04X&CC_040100", device);
    return buf;
}

std::vector<int> matching(const Scenario& sc, const std::string& pattern) {
    std::vector<int> out;
    for (int d : sc.devices)
        if (globMatch(pattern.c_str(), hardwareId(d).c_str())) out.push_back(d);
    return out;
}

// The tool's arguments: what follows the program name on the command line.
std::vector<std::string> arguments() {
    std::vector<std::string> args;
    const char* p = GetCommandLineA();
    bool first = true;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string a;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '"') quoted = !quoted;
            else a += *p;
            ++p;
        }
        if (!first) args.push_back(a);
        first = false;
    }
    return args;
}

void appendLog(bool toFile) {
    std::string dir = simDir();
    std::string path = dir.empty() ? envOr("TEMP", ".") + "\\kxsim-devcon.log" : dir + "devcon.log";
    // The previous run may still be closing the log on a loaded machine; a lost line would
    // read as a command never given.
    FILE* f = nullptr;
    for (int attempt = 0; attempt < 50 && !(f = std::fopen(path.c_str(), "ab")); ++attempt) Sleep(20);
    if (!f) return;
    std::fprintf(f, "%s\t%s\n", GetCommandLineA(), toFile ? "file" : "console");
    std::fclose(f);
}

void printDevices(const std::vector<int>& devs) {
    if (devs.empty()) {
        std::printf("No matching devices found.\r\n");
        return;
    }
    for (int d : devs)
        std::printf("PCI\\VEN_1102&DEV_%04X&SUBSYS_10021102&REV_04\\4&2A1B3C4D&0&00E0: Creative Audio Device %04X\r\n", d, d);
    std::printf("%u matching device(s) found.\r\n", (unsigned)devs.size());
}

const char* driverLine(const std::string& name) {
    if (name == "10k1") return "Name: kX 10k1 Audio (3552) - Generic";
    if (name == "10k2") return "Name: kX 10k2 Audio (3552) - Generic";
    if (name == "10k2.5") return "Name: kX 10k2.5 Audio (3552) - Generic";
    return nullptr;
}

}  // namespace

int main() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    appendLog(GetFileType(out) == FILE_TYPE_DISK);
    Scenario sc = readScenario();
    std::vector<std::string> args = arguments();
    std::string cmd = args.empty() ? "" : lower(args[0]);

    if (cmd == "rescan") {
        std::printf("Scanning for new hardware.\r\nScanning completed.\r\n");
    } else if (cmd == "find" && args.size() >= 2) {
        printDevices(matching(sc, args[1]));
    } else if (cmd == "disable" && args.size() >= 2) {
        std::printf("HDAUDIO\\FUNC_01&VEN_10EC&DEV_0888&SUBSYS_00000000&REV_1000\\4&1A2B3C&0&0001: Disabled\r\n");
        std::printf("1 device(s) disabled.\r\n");
    } else if (cmd == "enable" && args.size() >= 2) {
        std::printf("HDAUDIO\\FUNC_01&VEN_10EC&DEV_0888&SUBSYS_00000000&REV_1000\\4&1A2B3C&0&0001: Enabled\r\n");
        std::printf("1 device(s) are enabled.\r\n");
    } else if (cmd == "update" && args.size() >= 3) {
        if (sc.update == "empty") return 0;
        if (matching(sc, args[2]).empty() || sc.update == "fail") {
            std::printf("devcon failed.\r\n");
            return 1;
        }
        std::printf("Updating drivers for %s from %s.\r\n", args[2].c_str(), args[1].c_str());
        std::printf(sc.update == "case" ? "DRIVERS INSTALLED SUCCESSFULLY.\r\n" : "Drivers installed successfully.\r\n");
    } else if (cmd == "driverfiles" && args.size() >= 2) {
        std::vector<int> devs = matching(sc, args[1]);
        if (devs.empty()) {
            std::printf("No matching devices found.\r\n");
            return 0;
        }
        for (size_t i = 0; i < devs.size(); ++i) {
            std::printf("PCI\\VEN_1102&DEV_%04X&SUBSYS_10021102&REV_04\\4&2A1B3C4D&0&00E0\r\n", devs[i]);
            const char* line = i < sc.drivers.size() ? driverLine(sc.drivers[i]) : nullptr;
            if (line) std::printf("    %s\r\n", line);
            std::printf("    Driver installed from C:\\windows\\inf\\oem3.inf [kX.Dev]. 3 file(s) used by driver:\r\n");
            std::printf("        C:\\windows\\system32\\drivers\\kx.sys\r\n");
        }
        // Names beyond the present devices are listed too, so a scenario can name several drivers.
        for (size_t i = devs.size(); i < sc.drivers.size(); ++i)
            if (const char* line = driverLine(sc.drivers[i])) std::printf("    %s\r\n", line);
        std::printf("%u matching device(s) found.\r\n", (unsigned)devs.size());
    } else {
        std::printf("devcon failed.\r\n");
        return 1;
    }
    return 0;
}
