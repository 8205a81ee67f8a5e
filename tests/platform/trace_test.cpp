// The message trace: this test program runs with QUORVANE_TRACE set (see CMakeLists.txt).
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/user/trace.h"
#include "platform/windows.h"

namespace {

// A single SendMessage to a child button is traced as a delivery line marked ">" and a return line
// marked "<", both at depth [1], with the class, the control id, the handle, the message name, and
// then its arguments or its result.
TEST(Trace, WritesADeliveryAndAReturnLineWithNestingDepth) {
    // Without tracing on, the captured text would be empty, and the comparison below would fail
    // without naming the cause.
    ASSERT_TRUE(platform::TraceEnabled());
    platform::HeadlessBackend backend;
    HWND top = CreateWindow("static", "t", WS_POPUP, 0, 0, 100, 60, 0, 0, 0, nullptr);
    HWND button =
        CreateWindow("button", "OK", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, top, 1001, 0, nullptr);
    testing::internal::CaptureStderr();
    SendMessage(button, BM_SETCHECK, 1, 0x12345678);
    std::string out = testing::internal::GetCapturedStderr();
    char handle[8];
    // Formats the handle the way the trace prints it, "0x" and then at least four hex digits, so
    // 42 becomes "0x002a".
    std::snprintf(handle, sizeof handle, "0x%04x", button);
    EXPECT_EQ(out, std::string("  > [1] button #1001 ") + handle +
                       " BM_SETCHECK w=0x0001 l=0x12345678\n" + "  < [1] button #1001 " + handle +
                       " BM_SETCHECK = 0x00000000\n");
    testing::internal::CaptureStderr();
    SetFocus(button); // WM_SETFOCUS, then the repaint it causes stays queued
    out = testing::internal::GetCapturedStderr();
    // Only the presence of the WM_SETFOCUS line is checked, not the whole capture; on failure the
    // capture itself is printed.
    EXPECT_NE(out.find("WM_SETFOCUS w=0x0000"), std::string::npos) << out;
}

} // namespace
