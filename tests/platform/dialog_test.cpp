// Modal dialogs: the help template run with a procedure shaped like the calculator's, the
// dialog manager's keys, the owner disabled meanwhile and active again afterwards.
#include <string>

#include "tests/platform/fixture.h"

namespace {

using platform::HeadlessBackend;

// Messages in the order they arrive; tests compare whole sequences, so setup messages are cleared.
std::vector<std::string> Events;
// Set by the procedures at WM_INITDIALOG and reset in SetUp, so a stale handle never carries over
// between tests.
HWND Dialog = 0;

// As the help dialog's procedure: OK ends the dialog with 0; everything else is left to the
// dialog manager, WM_INITDIALOG included (so the focus stays on the dialog itself).
BOOL HelpProcedure(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_INITDIALOG) Dialog = dialog;
    // Every command is logged, including Cancel (2), which the procedure otherwise ignores.
    if (message == WM_COMMAND) Events.push_back("command " + std::to_string(wParam));
    if (message == WM_DESTROY) Events.push_back("dialog destroyed");
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

// Logs enabling, focus and any key or mouse input, so tests can check the owner gets none while it
// is disabled.
LONG OwnerProcedure(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_ENABLE) Events.push_back(wParam ? "owner enabled" : "owner disabled");
    if (message == WM_SETFOCUS) Events.push_back("owner focus");
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN)
        Events.push_back("owner input");
    return DefWindowProc(window, message, wParam, lParam);
}

class Dialogs : public test::Desktop {
protected:
    Dialogs() : Desktop(HeadlessBackend::Options{7, 16}) {}
    void SetUp() override {
        Desktop::SetUp();
        Events.clear();
        Dialog = 0;
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = OwnerProcedure;
        windowClass.hInstance = instance;
        // COLOR_WINDOW + 1 is the usual way to pass a system color as a class brush.
        windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = "Owner";
        RegisterClass(&windowClass);
        owner = CreateWindow("Owner", "Owner", WS_CAPTION | WS_SYSMENU, 35, 40, 353, 152 + 20, 0, 0,
                             instance, nullptr);
        ShowWindow(owner, SW_SHOWNORMAL);
        Pump();
        // Pump delivers the creation and show messages first; clearing afterwards keeps them, such
        // as an early "owner focus", out of each test's expected list.
        Events.clear();
    }
    // Input queued before the call plays out in DialogBox's modal loop; the result is whatever
    // EndDialog was given.
    INT16 RunHelp() {
        FARPROC procedure = MakeProcInstance(HelpProcedure, instance);
        INT16 result = DialogBox(instance, "Help", owner, procedure); // names match without case
        FreeProcInstance(procedure);
        return result;
    }
    HWND owner = 0;
};

TEST_F(Dialogs, EnterEndsTheHelpDialogAndTheOwnerGetsTheFocusBack) {
    backend->Call([&] {
        // Runs first inside the modal loop: the owner is already disabled, and the focus is on the
        // dialog because WM_INITDIALOG returned 0.
        ASSERT_NE(Dialog, 0);
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetFocus(), Dialog) << "WM_INITDIALOG answered 0";
        EXPECT_EQ(GetActiveWindow(), Dialog);
        Events.clear();
    });
    backend->Press(VK_RETURN);
    EXPECT_EQ(RunHelp(), 0);
    // The owner is enabled and given the focus again before the dialog itself is destroyed.
    EXPECT_EQ(Events, (std::vector<std::string>{"command 1", "owner enabled", "owner focus",
                                                "dialog destroyed"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_FALSE(IsWindow(Dialog));
}

TEST_F(Dialogs, EscapeGivesCancelWhichTheProcedureIgnores) {
    backend->Press(VK_ESCAPE);
    backend->Call([&] {
        EXPECT_TRUE(IsWindow(Dialog)) << "still open";
        // Events were cleared at the end of SetUp, so the disabling at the dialog's start shows
        // here, followed by Cancel's id 2.
        EXPECT_EQ(Events, (std::vector<std::string>{"owner disabled", "command 2"}));
    });
    backend->Call([&] { backend->ClickCenter(GetDlgItem(Dialog, IDOK)); });
    EXPECT_EQ(RunHelp(), 0);
    EXPECT_EQ(Events.back(), "dialog destroyed");
}

TEST_F(Dialogs, TheOwnerTakesNoInputWhileTheDialogRuns) {
    // Click, character and key are aimed at the disabled owner; the final Enter then ends the
    // dialog with OK.
    backend->Click(owner, 10, 10);
    backend->Type("x");
    backend->Press('A');
    backend->Press(VK_RETURN);
    EXPECT_EQ(RunHelp(), 0);
    for (const std::string &event : Events) EXPECT_NE(event, "owner input");
}

TEST_F(Dialogs, TheTemplateIsLaidOutInDialogUnitsOfTheSystemFont) {
    backend->Call([&] {
        // 7 x 16 pixel characters: x counts quarters of 7, y eighths of 16.
        RECT client;
        GetClientRect(Dialog, &client);
        // Template units times 7/4 across and 16/8 down, truncated: 236*7/4 = 413 and 137*16/8 =
        // 274. The origin offset is 5*7/4 = 8 and 20*2 = 40.
        EXPECT_EQ(client.right, 236 * 7 / 4);
        EXPECT_EQ(client.bottom, 137 * 16 / 8);
        POINT dialogOrigin{0, 0}, ownerOrigin{0, 0};
        ClientToScreen(Dialog, &dialogOrigin);
        ClientToScreen(owner, &ownerOrigin);
        EXPECT_EQ(dialogOrigin.x - ownerOrigin.x, 5 * 7 / 4);
        EXPECT_EQ(dialogOrigin.y - ownerOrigin.y, 20 * 16 / 8);
        RECT ok;
        GetWindowRect(GetDlgItem(Dialog, IDOK), &ok);
        EXPECT_EQ(ok.left - dialogOrigin.x, 98 * 7 / 4);
        EXPECT_EQ(ok.top - dialogOrigin.y, 118 * 2);
        EXPECT_EQ(ok.right - ok.left, 38 * 7 / 4);
        EXPECT_EQ(ok.bottom - ok.top, 14 * 2);
        char text[80];
        GetWindowText(GetDlgItem(Dialog, IDOK), text, sizeof text);
        EXPECT_STREQ(text, "OK");
        // Ended from outside the procedure with 7, to show that the code passed to EndDialog
        // becomes DialogBox's result.
        EndDialog(Dialog, 7);
    });
    EXPECT_EQ(RunHelp(), 7);
}

// A template of our own with several tab stops: edit, default button 1, a label, button 2.
std::vector<BYTE> TabTemplate() {
    std::vector<BYTE> t;
    // Words go low byte first; dwords low word first.
    auto word = [&t](int v) {
        t.push_back(static_cast<BYTE>(v & 0xFF));
        t.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    };
    auto dword = [&](DWORD v) {
        word(static_cast<int>(v & 0xFFFF));
        word(static_cast<int>(v >> 16));
    };
    auto text = [&t](const char *s) {
        for (; *s; ++s) t.push_back(static_cast<BYTE>(*s));
        t.push_back(0);
    };
    dword(WS_POPUP | WS_DLGFRAME);
    // The item count; it must match the four entries of items.
    t.push_back(4);
    word(10), word(10), word(100), word(60);
    t.push_back(0), t.push_back(0), text("");
    struct Item {
        int y;
        WORD id;
        DWORD style;
        BYTE cls;
        const char *text;
    } items[] = {{4, 100, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0x81, "H2O"},
                 {20, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0x80, "One"},
                 {34, 0xFFFF, WS_CHILD | WS_VISIBLE, 0x82, "label"},
                 {44, 2, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0x80, "Two"}};
    for (const Item &item : items) {
        // Each item: x, y, width, height, id, then style, class byte, text and a final zero byte.
        word(4), word(item.y), word(60), word(12), word(item.id);
        dword(item.style);
        t.push_back(item.cls);
        text(item.text);
        t.push_back(0);
    }
    return t;
}

// Returning 1 from WM_INITDIALOG gives the focus to the first tab stop, the field (id 100), with
// its "H2O" selected. Button 1 is only logged; button 2 ends the dialog with 2.
BOOL TabProcedure(HWND dialog, UINT message, WORD wParam, LONG) {
    if (message == WM_INITDIALOG) {
        Dialog = dialog;
        return 1; // the focus goes to the first tab stop
    }
    if (message == WM_COMMAND && wParam != 100) { // the field's notifications do not count
        Events.push_back("command " + std::to_string(wParam));
        if (wParam == 2) EndDialog(dialog, 2);
        return 1;
    }
    return 0;
}

TEST_F(Dialogs, TabMovesBetweenTabStopsAndEnterGivesTheDefaultButton) {
    // Static because the entry table points into bytes, which must stay alive as long as the
    // module is registered.
    static const std::vector<BYTE> bytes = TabTemplate();
    static const ResourceEntry entries[] = {
        {RT_DIALOG, 0, "TABS", bytes.data(), static_cast<DWORD>(bytes.size()), 0}};
    static const ModuleResources module = {"TABTEST", entries, 1, nullptr};
    HINSTANCE tabs = RegisterModule(module);
    std::vector<INT16> focusIds;
    // Queued like the keys, so each focus id is read at its place in the sequence.
    auto noteFocus = [&] { backend->Call([&] { focusIds.push_back(GetDlgCtrlID(GetFocus())); }); };
    noteFocus();
    backend->Call([&] {
        LONG selection = SendMessage(GetDlgItem(Dialog, 100), EM_GETSEL, 0, 0);
        EXPECT_EQ(selection, MAKELONG(0, 3)) << "the field's text is selected";
    });
    backend->Press(VK_RETURN); // in the field: the default button's command
    backend->Press(VK_TAB);
    noteFocus();
    backend->Press(VK_TAB);
    noteFocus();
    backend->Press(VK_TAB);
    noteFocus();
    backend->Press(VK_TAB, platform::kModShift);
    noteFocus();
    backend->Press(VK_RETURN); // on button Two: its own command
    FARPROC procedure = MakeProcInstance(TabProcedure, tabs);
    EXPECT_EQ(DialogBox(tabs, "tabs", owner, procedure), 2);
    FreeProcInstance(procedure);
    // Tab skips the label, which has no WS_TABSTOP, and wraps from 2 back to the field; Shift+Tab
    // returns to 2.
    EXPECT_EQ(focusIds, (std::vector<INT16>{100, 1, 2, 100, 2}));
    // No command from the field: its notifications are filtered out in TabProcedure.
    EXPECT_EQ(Events, (std::vector<std::string>{"owner disabled", "command 1", "command 2",
                                                "owner enabled", "owner focus"}));
}

TEST_F(Dialogs, AMissingTemplateGivesMinusOneAndChangesNothing) {
    FARPROC procedure = MakeProcInstance(HelpProcedure, instance);
    // The name is not found, so DialogBox returns -1 without disabling the owner.
    EXPECT_EQ(DialogBox(instance, "NOSUCH", owner, procedure), -1);
    FreeProcInstance(procedure);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

} // namespace
