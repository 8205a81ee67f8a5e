// The order of the messages the calculator causes, read from the layer's trace (this program
// runs with QUORVANE_TRACE set): the start sequence, the first paint, and Enter's nesting.
#include <sstream>
#include <vector>

#include "platform/user/trace.h"
#include "tests/ui/session.h"

namespace {

// One delivery, reduced to what the order is about: "[depth] window MESSAGE w=0x....", with the
// long parameter of EM_SETSEL. Window handles differ between runs and are left out.
struct Delivery {
    std::string text;
    std::string window;
    std::string message;
};

// Delivery lines: "> [depth] window 0xhandle MESSAGE w=0x.... l=0x........", where the window
// is a class name and, for a child, its id.
std::vector<Delivery> Deliveries(const std::string &trace) {
    std::vector<Delivery> out;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() < 7 || w[0] != ">") continue;
        size_t n = w.size();
        Delivery d;
        for (size_t i = 2; i + 4 < n; ++i) d.window += (i > 2 ? " " : "") + w[i];
        d.message = w[n - 3];
        d.text = w[1] + " " + d.window + " " + d.message;
        if (d.message != "WM_SETFOCUS") d.text += " " + w[n - 2]; // there w is a window handle
        if (d.message == "EM_SETSEL") d.text += " " + w[n - 1];
        out.push_back(d);
    }
    return out;
}

class Order : public test::Session {
protected:
    std::vector<Delivery> RunTraced() {
        testing::internal::CaptureStderr();
        INT16 result = Run();
        std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0);
        return Deliveries(trace);
    }
};

TEST_F(Order, StartSequenceAndFirstPaint) {
    Close();
    std::vector<Delivery> all = RunTraced();
    ASSERT_TRUE(platform::TraceEnabled());
    // Creation, placing, focus, showing, and the marks set inside the first paint.
    std::vector<std::string> seen;
    for (const Delivery &d : all) {
        bool main = d.window == "TAVRIN";
        if (d.message == "WM_CREATE" || d.message == "WM_MOVE" || d.message == "WM_SETFOCUS" ||
            d.message == "BM_SETCHECK" ||
            (main && (d.message == "WM_SHOWWINDOW" || d.message == "WM_PAINT")))
            seen.push_back(d.text);
        if (main && d.message == "WM_PAINT") break;
    }
    // The paint's own nested messages follow it in the trace.
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].window == "TAVRIN" && all[i].message == "WM_PAINT") {
            for (size_t j = i + 1; j < all.size() && all[j].text.rfind("[2]", 0) == 0; ++j)
                if (all[j].message == "BM_SETCHECK") seen.push_back(all[j].text);
            break;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "[1] TAVRIN WM_CREATE w=0x0000",
                        "[1] TAVRIN WM_MOVE w=0x0000",
                        "[1] edit #1002 WM_CREATE w=0x0000",
                        "[1] edit #1003 WM_CREATE w=0x0000",
                        "[1] edit #1002 WM_SETFOCUS",
                        "[1] button #1001 WM_CREATE w=0x0000",
                        "[1] button #1004 WM_CREATE w=0x0000",
                        "[1] button #1005 WM_CREATE w=0x0000",
                        "[1] button #1006 WM_CREATE w=0x0000",
                        "[1] button #1007 WM_CREATE w=0x0000",
                        "[1] button #1008 WM_CREATE w=0x0000",
                        "[1] static #-1 WM_CREATE w=0x0000",
                        "[1] static #1009 WM_CREATE w=0x0000",
                        "[1] TAVRIN WM_SHOWWINDOW w=0x0001",
                        // Activation gives the main window the focus, which it passes on.
                        "[2] TAVRIN WM_SETFOCUS",
                        "[3] edit #1002 WM_SETFOCUS",
                        "[1] TAVRIN WM_PAINT w=0x0000",
                        "[2] button #1004 BM_SETCHECK w=0x0001",
                        "[2] button #1005 BM_SETCHECK w=0x0000",
                        "[2] button #1006 BM_SETCHECK w=0x0000",
                        "[2] button #1007 BM_SETCHECK w=0x0001",
                    }));
    // Only the first paint marks the options.
    size_t marks = 0;
    for (const Delivery &d : all) marks += d.message == "BM_SETCHECK";
    EXPECT_EQ(marks, 4u);
}

TEST_F(Order, EnterCalculatesNestedInsideTheCharacterMessage) {
    Type("CO");
    Then([] { InvalidateRect(MainWindow, nullptr, TRUE); }); // a second paint marks nothing
    Press(VK_RETURN);
    Close();
    std::vector<Delivery> all = RunTraced();
    size_t start = 0;
    while (start < all.size() && all[start].text != "[1] edit #1002 WM_CHAR w=0x000d") ++start;
    ASSERT_LT(start, all.size());
    std::vector<std::string> seen;
    for (size_t i = start; i < all.size() && (i == start || all[i].text[1] != '1'); ++i) {
        const std::string &m = all[i].message;
        if (m == "WM_CHAR" || m == "WM_SETFOCUS" || m == "WM_GETTEXT" || m == "WM_SETTEXT" ||
            m == "EM_SETSEL" ||
            (m == "WM_COMMAND" && all[i].window == "TAVRIN" &&
             all[i].text.find("w=0x03e9") != std::string::npos))
            seen.push_back(all[i].text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "[1] edit #1002 WM_CHAR w=0x000d",
                        "[2] TAVRIN WM_COMMAND w=0x03e9",
                        // The command takes the focus to the main window, which passes it on.
                        "[3] TAVRIN WM_SETFOCUS",
                        "[4] edit #1002 WM_SETFOCUS",
                        // The formula with the capacity of the whole buffer, then the result.
                        "[3] edit #1002 WM_GETTEXT w=0x0100",
                        "[3] edit #1003 WM_SETTEXT w=0x0000",
                        "[3] edit #1002 EM_SETSEL w=0x0000 l=0x7d000000",
                    }));
    size_t marks = 0;
    for (const Delivery &d : all) marks += d.message == "BM_SETCHECK";
    EXPECT_EQ(marks, 4u);
}

} // namespace
