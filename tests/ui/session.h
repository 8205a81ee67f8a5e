// A calculator run in the headless backend: the test queues steps (input and checks), then
// Run() enters WinMain, which takes the steps from its message loop until the window closes.
// Every run starts from the globals' values at load time, as a freshly started program does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "ui/calculator.h"

namespace test {

// The text of a window.
std::string Text(HWND window);
// The selection of an edit field, start and end.
std::pair<int, int> Selection(HWND edit);
// The text of a control of the main window.
std::string ItemText(WORD id);
// 1 when the button is marked.
UINT Marked(WORD id);

class Session : public ::testing::Test {
protected:
    explicit Session(platform::HeadlessBackend::Options options = {});
    ~Session() override;

    // Runs the calculator until its window is closed; returns WinMain's result.
    INT16 Run(HINSTANCE previous = 0);

    // Steps taken by the message loop, in the order queued.
    void Then(std::function<void()> step) { backend->Call(std::move(step)); }
    void Type(const std::string &text) { backend->Type(text); }
    void Press(WORD key) { backend->Press(key); }
    void Click(WORD id);         // a control of the main window, in its middle
    void ClickInDialog(WORD id); // a control of the active dialog
    void Close();                // the desktop's close request for the main window

    std::unique_ptr<platform::HeadlessBackend> backend;
    HINSTANCE instance = 0;
};

} // namespace test
