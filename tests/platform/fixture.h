// A headless desktop for each test, a top-level test window whose procedure records what it
// receives, and helpers to read the record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/windows.h"

namespace test {

struct Received {
    HWND window;
    UINT message;
    WORD wParam;
    LONG lParam;
    bool operator==(const Received &) const = default;
};

// Every message that reached a recording procedure, in order.
std::vector<Received> &Log();

// Messages of one kind from the log, in order.
std::vector<Received> Only(UINT message);

// Records, then does what DefWindowProc does.
LONG RecordingProcedure(HWND window, UINT message, WORD wParam, LONG lParam);

inline constexpr const char *kTestClass = "PlatformTest";

class Desktop : public ::testing::Test {
protected:
    explicit Desktop(platform::HeadlessBackend::Options options = {})
        : backend(std::make_unique<platform::HeadlessBackend>(options)) {}
    void SetUp() override;
    void TearDown() override;

    // A shown top-level window of the recording class with a caption, 400 x 200 pixels of
    // client area at (40, 40).
    HWND MakeTopLevel(const char *title = "Test");
    HWND MakeChild(HWND parent, const char *className, const char *text, DWORD style, WORD id,
                   int x, int y, int width, int height);
    void Pump() { platform::PumpMessages(); }

    std::unique_ptr<platform::HeadlessBackend> backend;
    HINSTANCE instance = 0;
};

} // namespace test
