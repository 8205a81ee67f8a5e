/*
 * Gives each test a fresh headless desktop and a process-wide record of what windows of the test
 * class receive. SetUp clears the record, registers the resource module and the recording class;
 * TearDown drops the backend, then clears the record again. RecordingProcedure logs every message
 * before default handling, so messages sent during CreateWindow are logged too. Only filters the
 * record by message kind, keeping its order.
 */
#include "tests/platform/fixture.h"

#include "resources/resources.h"

namespace test {

std::vector<Received> &Log() {
    // A function-local static, so the one log exists on first use and is shared by every test in
    // the process.
    static std::vector<Received> log;
    return log;
}

std::vector<Received> Only(UINT message) {
    std::vector<Received> out;
    for (const Received &r : Log())
        if (r.message == message) out.push_back(r);
    return out;
}

LONG RecordingProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    // Logging before DefWindowProc puts a message ahead of any message its default handling sends.
    Log().push_back({window, message, wParam, lParam});
    return DefWindowProc(window, message, wParam, lParam);
}

void Desktop::SetUp() {
    Log().clear();
    instance = RegisterModule(QuorvaneResources);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTestClass;
    RegisterClass(&windowClass); // fails harmlessly when an earlier test registered it
}

void Desktop::TearDown() {
    // Windows destroyed here may still log messages; the clear below keeps them out of the next
    // test.
    backend.reset(); // destroys what is left
    Log().clear();
}

HWND Desktop::MakeTopLevel(const char *title) {
    // Adding the caption height to 200 leaves 200 pixels of client area, as this style has no
    // sizing border.
    HWND window = CreateWindow(kTestClass, title, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 40, 20,
                               400, 200 + GetSystemMetrics(SM_CYCAPTION), 0, 0, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

HWND Desktop::MakeChild(HWND parent, const char *className, const char *text, DWORD style, WORD id,
                        int x, int y, int width, int height) {
    // Coordinates are narrowed to INT16, so values outside -32768..32767 wrap; WS_VISIBLE shows
    // children without ShowWindow.
    return CreateWindow(className, text, style | WS_CHILD | WS_VISIBLE, static_cast<INT16>(x),
                        static_cast<INT16>(y), static_cast<INT16>(width),
                        static_cast<INT16>(height), parent, id, instance, nullptr);
}

} // namespace test
