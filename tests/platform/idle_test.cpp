// GetMessage with nothing to do blocks in the backend: the waiting thread uses no CPU.
#include <gtest/gtest.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/windows.h"

namespace {

double ThreadCpuSeconds(pthread_t thread) {
    clockid_t clock;
    if (pthread_getcpuclockid(thread, &clock) != 0) return -1;
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(Idle, AThreadWaitingInGetMessageUsesNoCpu) {
    platform::HeadlessBackend backend;
    std::atomic<int> exitCode{-1};
    std::thread loop([&] {
        HWND window = CreateWindow("static", "idle", WS_CAPTION, 0, 0, 100, 60, 0, 0, 0, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        MSG message;
        while (GetMessage(&message, 0, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        DestroyWindow(window);
        exitCode = message.wParam;
    });
    ASSERT_TRUE(backend.WaitUntilBlocked(std::chrono::seconds(10)));
    pthread_t handle = loop.native_handle();
    double before = ThreadCpuSeconds(handle);
    // A property, not a speed: half a second of waiting costs next to nothing, where a polling
    // loop would burn all of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double used = ThreadCpuSeconds(handle) - before;
    backend.Call([] { PostQuitMessage(5); });
    loop.join();
    EXPECT_LT(used, 0.05);
    EXPECT_EQ(exitCode, 5);
}

} // namespace
