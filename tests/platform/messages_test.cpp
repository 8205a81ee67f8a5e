// The order of messages: focus changes, nested SendMessage, subclassing, destruction, the
// queue, and the default handling of closing.
#include <string>

#include "tests/platform/fixture.h"

namespace {

using test::Desktop;
using test::Log;
using test::Received;

// A trace of entries and returns, "name>MSG" and "name<MSG", for checking nesting.
std::vector<std::string> Trace;
// Tests assign these so NameOf can name windows in traces; SetUp does not reset them, so a test
// that leaves one unassigned keeps an earlier test's handle.
HWND Main = 0, Field = 0, Other = 0;

std::string NameOf(HWND window) {
    return window == Main ? "main" : window == Field ? "field" : window == Other ? "other" : "?";
}

std::string Short(UINT message) {
    switch (message) {
    case WM_SETFOCUS: return "SETFOCUS";
    case WM_KILLFOCUS: return "KILLFOCUS";
    case WM_DESTROY: return "DESTROY";
    // Any other message appears as its decimal number.
    default: return std::to_string(message);
    }
}

// Like the calculator's main window: whenever it gets the focus it passes it to the field.
LONG PassingProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    // Only focus messages are traced, so the messages of window creation do not enter the trace.
    bool traced = message == WM_SETFOCUS || message == WM_KILLFOCUS;
    // In focus messages wParam is the other window: the one gaining focus for KILLFOCUS, the one
    // losing it for SETFOCUS.
    if (traced) Trace.push_back(NameOf(window) + ">" + Short(message) + "(" + NameOf(wParam) + ")");
    // Calling SetFocus inside the WM_SETFOCUS handler nests a whole focus change inside this one,
    // which the trace makes visible.
    if (message == WM_SETFOCUS && window == Main) SetFocus(Field);
    if (traced) Trace.push_back(NameOf(window) + "<" + Short(message));
    return DefWindowProc(window, message, wParam, lParam);
}

class Messages : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        // Trace is global, so each test starts it empty.
        Trace.clear();
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = PassingProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = "Passing";
        RegisterClass(&windowClass);
    }
};

TEST_F(Messages, SetFocusSendsKillToTheOldThenSetToTheNew) {
    HWND top = MakeTopLevel();
    HWND a = MakeChild(top, test::kTestClass, "", 0, 1, 0, 0, 10, 10);
    HWND b = MakeChild(top, test::kTestClass, "", 0, 2, 20, 0, 10, 10);
    SetFocus(a);
    Log().clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(b), a);
    // The old window hears first, told who gains; then the new one hears, told who lost.
    EXPECT_EQ(Log(), (std::vector<Received>{{a, WM_KILLFOCUS, b, 0}, {b, WM_SETFOCUS, a, 0}}));
    EXPECT_EQ(GetFocus(), b);
    Log().clear();
    SetFocus(b); // already there: nothing is sent
    EXPECT_TRUE(Log().empty());
}

TEST_F(Messages, FocusPassedOnInsideSetFocusNests) {
    Main = CreateWindow("Passing", "Main", WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, 0, 0, instance,
                        nullptr);
    Field = CreateWindow("Passing", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, Main, 7, instance,
                         nullptr);
    SetFocus(Field);
    Trace.clear();
    SetFocus(Main);
    // Field loses to Main; inside Main's SETFOCUS, Main's handler moves the focus on, so Main's
    // KILLFOCUS and Field's SETFOCUS come before "main<SETFOCUS".
    EXPECT_EQ(Trace, (std::vector<std::string>{"field>KILLFOCUS(main)", "field<KILLFOCUS",
                                               "main>SETFOCUS(field)", "main>KILLFOCUS(field)",
                                               "main<KILLFOCUS", "field>SETFOCUS(main)",
                                               "field<SETFOCUS", "main<SETFOCUS"}));
    // The focus ends where the inner SetFocus put it, not on the window the test asked for.
    EXPECT_EQ(GetFocus(), Field);
}

TEST_F(Messages, ActivationGivesTheWindowTheFocus) {
    Main = CreateWindow("Passing", "Main", WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, 0, 0, instance,
                        nullptr);
    Field = CreateWindow("Passing", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, Main, 7, instance,
                         nullptr);
    // Other is of the recording class, not Passing, so its own focus messages never reach Trace;
    // only Main and Field are traced.
    Other = MakeTopLevel("Other");
    ASSERT_EQ(GetActiveWindow(), Other);
    Trace.clear();
    ShowWindow(Main, SW_SHOWNORMAL);
    Pump();
    EXPECT_EQ(GetActiveWindow(), Main);
    EXPECT_EQ(GetFocus(), Field);
    ASSERT_FALSE(Trace.empty());
    EXPECT_EQ(Trace.front(), "main>SETFOCUS(other)"); // from the window that was active
    // The desktop takes the keyboard away and gives it back.
    backend->Deactivate(Main);
    // Pumping after each backend call lets its change reach the windows before the focus is
    // checked.
    Pump();
    EXPECT_EQ(GetFocus(), 0);
    backend->Activate(Main);
    Pump();
    EXPECT_EQ(GetFocus(), Field);
}

// A sends 1 to itself; inside, it sends 2 to B, whose procedure sends 3 back to A.
LONG Nesting(HWND window, UINT message, WORD wParam, LONG lParam) {
    // Messages below WM_USER go to the default procedure so that creation and other system
    // messages work.
    if (message < WM_USER) return DefWindowProc(window, message, wParam, lParam);
    UINT number = message - WM_USER;
    Trace.push_back(NameOf(window) + ">" + std::to_string(number));
    LONG result = 0;
    // Results flow back outward: 3 returns 4, 2 returns 4 * 10 = 40, 1 returns 40 + 1 = 41.
    if (number == 1) result = SendMessage(Other, WM_USER + 2, 0, 0) + 1;
    if (number == 2) result = SendMessage(Main, WM_USER + 3, 0, 0) * 10;
    if (number == 3) result = 4;
    Trace.push_back(NameOf(window) + "<" + std::to_string(number));
    return result;
}

TEST_F(Messages, SendMessageNestsAndPassesResultsBack) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = Nesting;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Nesting";
    RegisterClass(&windowClass);
    Main = CreateWindow("Nesting", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    Other = CreateWindow("Nesting", "", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    EXPECT_EQ(SendMessage(Main, WM_USER + 1, 0, 0), 41);
    EXPECT_EQ(Trace, (std::vector<std::string>{"main>1", "other>2", "main>3", "main<3", "other<2",
                                               "main<1"}));
}

// The calculator's subclass procedure: Enter becomes a command to the parent; everything else
// goes on to the field's own procedure.
FARPROC Previous = 0;
// 13 is the carriage return that Enter produces as WM_CHAR.
LONG Subclass(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_CHAR && wParam == 13)
        return SendMessage(GetParent(window), WM_COMMAND, 1001, 0);
    // Previous must hold the edit's own procedure before any message arrives here.
    return CallWindowProc(Previous, window, message, wParam, lParam);
}

TEST_F(Messages, SubclassingAControlTakesEnterAndPassesTheRestOn) {
    HWND top = MakeTopLevel();
    HWND edit = MakeChild(top, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 1002, 10, 10, 200, 24);
    SetFocus(edit);
    FARPROC thunk = MakeProcInstance(Subclass, instance);
    LONG own = GetWindowLong(edit, GWL_WNDPROC);
    // SetWindowLong returns the procedure it replaces, which must equal the one GetWindowLong read
    // just before.
    Previous = static_cast<FARPROC>(SetWindowLong(edit, GWL_WNDPROC, static_cast<LONG>(thunk)));
    EXPECT_EQ(static_cast<LONG>(Previous), own);
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), static_cast<LONG>(thunk));
    backend->Type("ab");
    backend->Press(VK_RETURN);
    Pump();
    char text[16];
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "ab");
    auto commands = test::Only(WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    // The last command is checked, since the log can hold other WM_COMMAND messages before it.
    EXPECT_EQ(commands.back(), (Received{top, WM_COMMAND, 1001, 0}));
    // Put back, the field's own procedure has every message again.
    EXPECT_EQ(SetWindowLong(edit, GWL_WNDPROC, static_cast<LONG>(Previous)),
              static_cast<LONG>(thunk));
    // Freed only after the edit's own procedure is back, so nothing calls the thunk afterwards.
    FreeProcInstance(thunk);
    backend->Type("c");
    Pump();
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, "abc");
}

TEST_F(Messages, CallingAFreedProcedureInstanceIsCaught) {
    // The threadsafe style runs the death test in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FARPROC thunk = MakeProcInstance(Subclass, instance);
    FreeProcInstance(thunk);
    // The thunk is called after FreeProcInstance; the child must die with a message containing
    // this text.
    EXPECT_DEATH(CallWindowProc(thunk, 0, WM_NULL, 0, 0), "freed procedure instance");
}

std::vector<std::string> Destroyed;
// Set only while the window titled "parent" handles WM_DESTROY.
bool ChildAliveAtParentDestroy = false;
LONG DestroyRecorder(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_DESTROY) {
        char name[16];
        GetWindowText(window, name, sizeof name);
        Destroyed.push_back(name);
        // Child id 1 of the parent is "first"; the grandchild also has id 1, but under "first", so
        // GetDlgItem finds "first" only.
        if (std::string(name) == "parent")
            ChildAliveAtParentDestroy = IsWindow(GetDlgItem(window, 1)) != 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(Messages, DestroyReachesTheParentBeforeItsChildren) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DestroyRecorder;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "Destroy";
    RegisterClass(&windowClass);
    HWND parent =
        CreateWindow("Destroy", "parent", WS_CAPTION, 0, 0, 200, 100, 0, 0, instance, nullptr);
    HWND first = MakeChild(parent, "Destroy", "first", 0, 1, 0, 0, 50, 50);
    MakeChild(first, "Destroy", "grandchild", 0, 1, 0, 0, 10, 10);
    HWND second = MakeChild(parent, "Destroy", "second", 0, 2, 60, 0, 50, 50);
    Destroyed.clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // Depth first: the parent, then "first" and its own child, then "second".
    EXPECT_EQ(Destroyed, (std::vector<std::string>{"parent", "first", "grandchild", "second"}));
    // The children still exist while the parent's WM_DESTROY runs.
    EXPECT_TRUE(ChildAliveAtParentDestroy);
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(Messages, PostedMessagesComeBeforePaintingAndQuitEndsTheLoop) {
    HWND top = MakeTopLevel();
    // Pumping first keeps the initial paint out of the three messages read below.
    Pump(); // first paint done
    InvalidateRect(top, nullptr, TRUE);
    PostMessage(top, WM_USER + 1, 1, 0);
    PostMessage(top, WM_USER + 2, 2, 0);
    MSG message;
    std::vector<UINT> seen;
    // Exactly three reads: the two posted messages come out in order, and WM_PAINT, for the
    // invalidated area, comes after them.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        seen.push_back(message.message);
        DispatchMessage(&message);
    }
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_PAINT}));
    PostQuitMessage(3);
    // GetMessage returns false for WM_QUIT but still fills in the message, with the code given to
    // PostQuitMessage as wParam.
    EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(Messages, DisablingTakesTheFocusAndTheInput) {
    HWND top = MakeTopLevel();
    HWND child = MakeChild(top, test::kTestClass, "", 0, 1, 0, 0, 50, 50);
    SetFocus(child);
    Log().clear();
    // EnableWindow returns zero when the window was enabled before the call and nonzero when it
    // was disabled.
    EXPECT_FALSE(EnableWindow(top, FALSE)); // was enabled
    EXPECT_EQ(GetFocus(), 0);
    // The focus goes to no window, so the KILLFOCUS wParam is 0.
    EXPECT_EQ(test::Only(WM_KILLFOCUS), (std::vector<Received>{{child, WM_KILLFOCUS, 0, 0}}));
    // Focusing a child of a disabled window fails, returning 0 and leaving the focus empty.
    EXPECT_EQ(SetFocus(child), 0);
    EXPECT_EQ(GetFocus(), 0);
    Log().clear();
    backend->Click(child, 5, 5);
    backend->Press('A');
    Pump();
    // Neither the click nor the key reaches a child of the disabled window.
    EXPECT_TRUE(test::Only(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(test::Only(WM_KEYDOWN).empty());
    EXPECT_TRUE(EnableWindow(top, TRUE)); // was disabled
}

// altF4Closes is expected to hold for the desktop's close as well as for Alt+F4.
struct CloseCase {
    const char *what;
    DWORD style;
    bool altF4Closes;
};

class Closing : public Desktop, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, AltF4AndTheDesktopCloseOnlyWindowsWithASystemMenu) {
    // Round 0 presses Alt+F4; round 1 has the backend close the window.
    for (int viaDesktop = 0; viaDesktop < 2; ++viaDesktop) {
        HWND top = CreateWindow(test::kTestClass, "T", GetParam().style, 0, 0, 200, 100, 0, 0,
                                instance, nullptr);
        ShowWindow(top, SW_SHOWNORMAL);
        Pump();
        if (viaDesktop)
            backend->Close(top);
        else
            backend->Press(VK_F4, platform::kModAlt);
        Pump();
        // A closed window is no longer a window, so IsWindow returning FALSE must match the case's
        // expectation.
        EXPECT_EQ(IsWindow(top) == FALSE, GetParam().altF4Closes)
            << GetParam().what << " " << viaDesktop;
        // An unclosed window is destroyed here so it does not carry into the next round.
        if (IsWindow(top)) DestroyWindow(top);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Closing,
                         ::testing::Values(CloseCase{"system menu", WS_CAPTION | WS_SYSMENU, true},
                                           CloseCase{"no system menu", WS_CAPTION, false}));

// The recording class's background brush is COLOR_WINDOW + 1, so its client area is painted in the
// window colour.
TEST_F(Messages, TheBackgroundBrushSixIsTheWindowColour) {
    HWND top = MakeTopLevel();
    Pump();
    platform::Image picture = backend->Capture(top);
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 200);
    // The centre of the 400 x 200 client area, away from any caption or border, must be white.
    EXPECT_EQ(picture.At(200, 100), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
}

} // namespace
