// The main window and its ten controls laid out from the system font's metrics, and the class,
// text, style and id of each control.
#include <vector>

#include "tests/ui/session.h"

namespace {

// An expected or measured rectangle as position plus size; the defaulted == compares all four
// fields, so EXPECT_EQ can match whole boxes.
struct Box {
    int x, y, width, height;
    bool operator==(const Box &) const = default;
};

// Lets gtest print a Box in a failure message as "(x, y) width x height" instead of raw bytes.
void PrintTo(const Box &box, std::ostream *out) {
    *out << "(" << box.x << ", " << box.y << ") " << box.width << " x " << box.height;
}

struct Placed {
    WORD id;
    Box box; // in the main window's client area
};

// One parameter set: the character cell given to the backend, the main window's expected screen
// position and client size, and each control's expected box.
struct Metrics {
    int charWidth, charHeight;
    Box main; // screen position and client size
    std::vector<Placed> controls;
};

// The "Formula:" label has no id of its own (-1); it is the only control with that one.
const Metrics kLayouts[] = {
    {7,
     16,
     {35, 40, 353, 152},
     {{IDC_FORMULA, {73, 8, 271, 24}},
      {IDC_RESULT, {73, 40, 271, 24}},
      {IDC_CALCULATE, {273, 68, 73, 32}},
      {IDC_HELP, {196, 72, 73, 28}},
      {IDC_MOLECULAR, {3, 74, 126, 24}},
      {IDC_EXACT, {3, 96, 112, 24}},
      {IDC_PERCENT, {3, 120, 112, 24}},
      {IDC_TRANSLATE, {126, 120, 234, 24}},
      {0xFFFF, {3, 10, 59, 20}},
      {IDC_MASSLABEL, {3, 42, 56, 20}}}},
    // Each y and height of 12 / 8 pixels per eighth loses its half: 37 eighths are 55 pixels.
    {8,
     12,
     {40, 30, 404, 114},
     {{IDC_FORMULA, {84, 6, 310, 18}},
      {IDC_RESULT, {84, 30, 310, 18}},
      {IDC_CALCULATE, {312, 51, 84, 24}},
      {IDC_HELP, {224, 54, 84, 21}},
      {IDC_MOLECULAR, {4, 55, 144, 18}},
      {IDC_EXACT, {4, 72, 128, 18}},
      {IDC_PERCENT, {4, 90, 128, 18}},
      {IDC_TRANSLATE, {144, 90, 268, 18}},
      {0xFFFF, {4, 7, 68, 15}},
      {IDC_MASSLABEL, {4, 31, 64, 15}}}},
};

struct Kind {
    WORD id;
    const char *className;
    const char *text;
    DWORD style;
};

// The "Formula:" label is not listed; the layout test looks it up by its id and checks its text.
const Kind kKinds[] = {
    {IDC_FORMULA, "edit", "", 0x50800080},
    {IDC_RESULT, "edit", "", 0x50800080},
    {IDC_CALCULATE, "button", "Calculate", 0x50010001},
    {IDC_MOLECULAR, "button", "Molecular Mass", 0x50010004},
    {IDC_EXACT, "button", "Exact Mass", 0x50010004},
    {IDC_PERCENT, "button", "Mass Percent", 0x50010003},
    {IDC_TRANSLATE, "button", "Translate Lower to Upper Case", 0x50010003},
    {IDC_HELP, "button", "Help", 0x50010000},
    {IDC_MASSLABEL, "static", "Mass:", 0x50000000},
};

// Subtracts the screen position of the main window's client origin from the child's screen
// rectangle. With the main client at x 35, a child at screen left 108 gives x 73.
Box ClientBox(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    POINT origin{0, 0};
    ClientToScreen(MainWindow, &origin);
    return {rect.left - origin.x, rect.top - origin.y, rect.right - rect.left,
            rect.bottom - rect.top};
}

class Layout : public test::Session, public ::testing::WithParamInterface<Metrics> {
protected:
    // GetParam works in a TEST_P fixture's constructor, so each backend starts with that set's
    // character width and height before WinMain lays anything out.
    Layout()
        : Session(platform::HeadlessBackend::Options{GetParam().charWidth, GetParam().charHeight}) {
    }
};

TEST_P(Layout, PlacesTheWindowAndEveryControlFromTheFontMetrics) {
    const Metrics &metrics = GetParam();
    // Runs from the message loop, after WinMain has created and placed the window.
    Then([&] {
        RECT window, client;
        GetWindowRect(MainWindow, &window);
        GetClientRect(MainWindow, &client);
        POINT origin{0, 0};
        ClientToScreen(MainWindow, &origin);
        // The caption stands above the client area and is all that is added to its height.
        EXPECT_EQ((Box{window.left, window.top, client.right, client.bottom}), metrics.main);
        // The window rectangle's height is compared against the client height plus the system
        // caption height.
        EXPECT_EQ(window.bottom - window.top, client.bottom + GetSystemMetrics(SM_CYCAPTION));
        EXPECT_EQ(window.right - window.left, client.right) << "no border is added";
        for (const Placed &control : metrics.controls) {
            // The cast turns 0xFFFF into -1, the label's id, so GetDlgItem finds it.
            HWND child = GetDlgItem(MainWindow, static_cast<INT16>(control.id));
            // The -1 lookup is checked for a window and its text first, so a wrong match is named
            // before its box is compared.
            if (control.id == 0xFFFF) {
                ASSERT_NE(child, 0);
                EXPECT_EQ(test::Text(child), "Formula:");
            }
            EXPECT_EQ(ClientBox(child), control.box) << "control " << control.id;
        }
    });
    // Close is queued after the check, so the loop ends only once the check has run.
    Close();
    EXPECT_EQ(Run(), 0);
}

// Names each case from its cell, as Width7Height16.
INSTANTIATE_TEST_SUITE_P(Metrics, Layout, ::testing::ValuesIn(kLayouts), [](const auto &info) {
    return "Width" + std::to_string(info.param.charWidth) + "Height" +
           std::to_string(info.param.charHeight);
});

class Controls : public test::Session {};

TEST_F(Controls, HaveTheirClassTextStyleAndId) {
    Then([] {
        for (const Kind &kind : kKinds) {
            HWND child = GetDlgItem(MainWindow, static_cast<INT16>(kind.id));
            ASSERT_NE(child, 0) << kind.id;
            // Long enough for "button" and "static" with the terminator; GetClassName truncates
            // anything longer.
            char className[16];
            GetClassName(child, className, sizeof className);
            EXPECT_STREQ(className, kind.className) << kind.id;
            EXPECT_EQ(test::Text(child), kind.text) << kind.id;
            EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), kind.style) << kind.id;
            EXPECT_EQ(GetParent(child), MainWindow);
        }
        // The globals hold the same handles as the lookups by id.
        EXPECT_EQ(GetDlgItem(MainWindow, IDC_FORMULA), FormulaEdit);
        EXPECT_EQ(GetDlgItem(MainWindow, IDC_RESULT), ResultEdit);
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

} // namespace
