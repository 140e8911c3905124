#include "app/MainWindow.h"

#include <cstdlib>

#include "install/InstallReporter.h"
#include "install/InstallSteps.h"

namespace {

const char kMainWindowClass[] = "KxMainWindow";

HWND window = nullptr;
bool installing = false;
int position = 0;
InstallThreads threads;

class MainWindowReports final : public InstallReporter {
public:
    void setProgress(int value) override { ::setProgress(value); }
    void showMessage(int kind, const Text& title, const Text& text) override { ::showMessage(kind, title, text); }
    void resetStartPage() override { ::resetStartPage(); }
};
MainWindowReports reports;

LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONUP:
        startInstall();
        return 0;
    case WM_DESTROY:
        window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

}  // namespace

void loadWindow() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kMainWindowClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    window = CreateWindowExA(0, kMainWindowClass, "", WS_POPUP | WS_VISIBLE, 50, 50, 588, 438, nullptr, nullptr,
                             instance, nullptr);
}

HWND mainWindow() { return window; }

void runMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void endProgram(int exitCode) { std::exit(exitCode); }

void startInstall() {
    if (installing) return;  // one installation at a time
    installing = true;
    threads = startInstallThreads(reports);
}

void closeInstallThreads() { threads = InstallThreads{}; }

void setProgress(int value) {
    if (value == position) return;
    position = value;
}

void showMessage(int kind, const Text& title, const Text& text) {
    if (kind != 1 && kind != 2) return;
    UINT style = MB_OK | (kind == 1 ? MB_ICONWARNING : MB_ICONQUESTION);
    MessageBoxA(window, text.c_str(), title.c_str(), style);
}

void resetStartPage() { installing = false; }

int progressPosition() { return position; }
