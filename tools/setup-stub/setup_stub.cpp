// Stand-in for the kX setup package, the file-type setup and the runtime installer.
// It appends its own file name and command line to %KXSIM_DIR%\setup.log (else
// %TEMP%\kxsim-setup.log) and ends; the installer only needs it to run and end.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    char buf[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("KXSIM_DIR", buf, sizeof buf);
    std::string path;
    if (n > 0 && n < sizeof buf) {
        path.assign(buf, n);
        if (path.back() != '\\' && path.back() != '/') path += '\\';
        path += "setup.log";
    } else {
        n = GetTempPathA(sizeof buf, buf);
        path = std::string(buf, n) + "kxsim-setup.log";
    }
    char self[MAX_PATH];
    DWORD len = GetModuleFileNameA(nullptr, self, sizeof self);
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fprintf(f, "%.*s\t%s\n", (int)len, self, GetCommandLineA());
        std::fclose(f);
    }
    return 0;
}
