// Modal dialogs from templates, and the dialog manager's keyboard: Enter gives the default push
// button's command, Escape the cancel command, Tab and Shift+Tab move between tab stops.
#include "platform/controls/builtin_classes.h"
#include "platform/gdi/font.h"
#include "platform/kernel/resources.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// State per dialog, kept in the window's control slot: the dialog procedure, whether EndDialog ran
// and with what result, and the control that held the focus when the dialog was last deactivated.
struct DialogState : ControlState {
    FARPROC procedure = 0;
    bool ended = false;
    INT16 result = 0;
    HWND savedFocus = 0;
};

// Null for an unknown window or for one whose control state is not a DialogState, so every caller
// checks the result.
DialogState *StateOf(HWND dialog) {
    Window *window = FindWindow(dialog);
    return window != nullptr ? dynamic_cast<DialogState *>(window->control.get()) : nullptr;
}

// Tells whether the control reports itself as a push button, default or not; its full code is
// handed back through the reference.
bool IsPushButton(HWND window, LONG &code) {
    code = SendMessage(window, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The request goes through the dialog's own procedure first, which may answer DM_GETDEFID itself.
// Only an answer whose high word is DC_HASDEFID counts.
HWND DefaultButton(HWND dialog) {
    LONG answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(answer) == DC_HASDEFID)
        return GetDlgItem(dialog, static_cast<INT16>(LOWORD(answer)));
    return 0;
}

} // namespace

// The dialog procedure sees each message first, and any non-zero answer ends the handling. If it
// answers WM_INITDIALOG with 0, 0 is returned here too. The state is looked up again afterwards,
// because the procedure may have destroyed the dialog.
LONG DialogClassProcedure(HWND dialog, UINT message, WORD wParam, LONG lParam) {
    DialogState *state = StateOf(dialog);
    if (state != nullptr && state->procedure != 0) {
        LONG handled = Deliver(state->procedure, dialog, message, wParam, lParam);
        if (handled != 0) return handled;
        if (message == WM_INITDIALOG) return 0;
        if ((state = StateOf(dialog)) == nullptr) return 0;
    }
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(static_cast<HDC>(wParam), &client, static_cast<HBRUSH>(COLOR_WINDOW + 1));
        return 1;
    }
    // The command is posted, so it arrives through the modal loop after WM_CLOSE has returned.
    case WM_CLOSE:
        // Closing a dialog is cancelling it; its procedure decides.
        PostMessage(dialog, WM_COMMAND, static_cast<WORD>(IDCANCEL),
                    MAKELONG(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_ACTIVATE: {
        if (state == nullptr) return 0;
        HWND focus = GetFocus();
        // On deactivation, the focused control is remembered only when it lies inside the dialog.
        if (wParam == WA_INACTIVE) {
            if (focus != 0 && focus != dialog && IsDescendant(dialog, focus))
                state->savedFocus = focus;
            return 0;
        }
        // Back to the control that had the focus; a dialog whose WM_INITDIALOG kept the focus
        // for itself keeps it on the dialog window.
        if (state->savedFocus != 0 && IsWindow(state->savedFocus) &&
            IsDescendant(dialog, state->savedFocus))
            SetFocus(state->savedFocus);
        else if (focus == 0 || !IsDescendant(dialog, focus))
            SetFocus(dialog);
        return 0;
    }
    case DM_GETDEFID: {
        Window *window = FindWindow(dialog);
        if (window == nullptr) return 0;
        // Finds the first child, in creation order, that reports itself as the default push
        // button. Its id goes in the low word and DC_HASDEFID in the high word; 0 means none.
        for (HWND child : window->children) {
            LONG code = SendMessage(child, WM_GETDLGCODE, 0, 0);
            if (code & DLGC_DEFPUSHBUTTON)
                return MAKELONG(static_cast<WORD>(GetDlgCtrlID(child)), DC_HASDEFID);
        }
        return 0;
    }
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

} // namespace platform

using platform::FindWindow;
using platform::Window;

// Collects the visible, enabled WS_TABSTOP children in creation order and steps one forward or
// back, wrapping around: with stops A, B, C, forward from C gives A and back from A gives C. A
// control not among the stops, 0 included, gives the first stop, or the last one when going back.
// With no stops the result is 0.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window *window = FindWindow(dialog);
    if (window == nullptr) return 0;
    std::vector<HWND> stops;
    for (HWND child : window->children) {
        Window *c = FindWindow(child);
        if (c != nullptr && (c->style & WS_TABSTOP) && c->Visible() && c->Enabled())
            stops.push_back(child);
    }
    if (stops.empty()) return 0;
    int count = static_cast<int>(stops.size());
    for (int i = 0; i < count; ++i)
        if (stops[i] == control) return stops[(i + (previous ? count - 1 : 1)) % count];
    return previous ? stops.back() : stops.front();
}

// Returns FALSE only for a null message, a dead dialog, or a message for a window outside the
// dialog. Every other message is handled here, and dispatched when no key rule applies, so the
// caller must not dispatch it again.
BOOL IsDialogMessage(HWND dialog, MSG *message) {
    if (message == nullptr || !IsWindow(dialog)) return FALSE;
    if (message->hwnd != dialog && !platform::IsDescendant(dialog, message->hwnd)) return FALSE;
    if (message->message == WM_KEYDOWN) {
        // The control under the message is asked with the key in wParam. A message for the dialog
        // window itself counts as code 0, wanting nothing.
        LONG code = message->hwnd != dialog
                        ? SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, 0)
                        : 0;
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (message->wParam) {
            case VK_TAB: {
                if (code & DLGC_WANTTAB) break;
                // A held Shift makes GetKeyState negative and moves backward. TRUE is returned
                // even when there is no tab stop to move to.
                HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
                if (next != 0) {
                    SetFocus(next);
                    if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                        SendMessage(next, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
                }
                return TRUE;
            }
            case VK_RETURN: {
                HWND focus = GetFocus();
                LONG focusCode;
                // Enter presses the focused control when it is a push button inside the dialog,
                // and the default button otherwise. A disabled button swallows the key, and with
                // no button at all IDOK is sent with a 0 handle.
                HWND button =
                    (focus != 0 && focus != dialog && platform::IsDescendant(dialog, focus) &&
                     platform::IsPushButton(focus, focusCode))
                        ? focus
                        : platform::DefaultButton(dialog);
                if (button != 0 && !IsWindowEnabled(button)) return TRUE;
                WORD id =
                    button != 0 ? static_cast<WORD>(GetDlgCtrlID(button)) : static_cast<WORD>(IDOK);
                SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
                return TRUE;
            }
            case VK_ESCAPE:
                // Escape sends IDCANCEL at once, while WM_CLOSE only posts it.
                SendMessage(dialog, WM_COMMAND, static_cast<WORD>(IDCANCEL),
                            MAKELONG(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
                return TRUE;
            default: break;
            }
        }
    }
    // 13, 9 and 27 are the characters of Enter, Tab and Escape. They are dropped unless the
    // control reports DLGC_WANTALLKEYS.
    if (message->message == WM_CHAR &&
        (message->wParam == 13 || message->wParam == 27 || message->wParam == 9)) {
        LONG code = message->hwnd != dialog
                        ? SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, 0)
                        : 0;
        if (!(code & DLGC_WANTALLKEYS)) return TRUE; // already acted on as a key
    }
    TranslateMessage(message);
    DispatchMessage(message);
    return TRUE;
}

namespace {

// Dialog units: quarters of the average character width, eighths of the character height.
INT16 UnitsX(int value) {
    // The value is multiplied before dividing, so it truncates once: with an average width of 8
    // and a height of 16, 100 units give 200 pixels across and 200 down.
    return static_cast<INT16>(value * platform::SystemFont().aveCharWidth / 4);
}
INT16 UnitsY(int value) {
    return static_cast<INT16>(value * platform::SystemFont().height / 8);
}

// The dialog window and its controls as the template describes them, hidden, placed relative
// to the owner's client area; 0 when the window cannot be made.
HWND CreateFromTemplate(HINSTANCE instance, const platform::DialogTemplate &dialogTemplate,
                        HWND ownerTop, FARPROC dialogProcedure) {
    // The template's x and y place the client area; the window is then moved left and up by the
    // frame, and up by the caption. Without DS_ABSALIGN, these coordinates count from the owner's
    // client area.
    DWORD style = dialogTemplate.style;
    POINT origin{UnitsX(dialogTemplate.x), UnitsY(dialogTemplate.y)};
    if (ownerTop != 0 && !(style & platform::DS_ABSALIGN)) ClientToScreen(ownerTop, &origin);
    // The frame is kDialogFrame wide for WS_DLGFRAME, 1 for a plain border, or 0 otherwise, and it
    // is added on both sides.
    int frame = (style & WS_DLGFRAME) ? platform::kDialogFrame : (style & WS_BORDER) ? 1 : 0;
    // A caption is counted only when both bits of WS_CAPTION are set, which also zeroes the frame
    // on the next line.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? platform::kCaptionHeight : 0;
    if (caption != 0) frame = 0; // the desktop draws a captioned window's frame
    INT16 width = static_cast<INT16>(UnitsX(dialogTemplate.width) + 2 * frame);
    INT16 height = static_cast<INT16>(UnitsY(dialogTemplate.height) + 2 * frame + caption);
    // A template with no class of its own uses the fixed default class name.
    const char *className =
        dialogTemplate.className.empty() ? "#32770" : dialogTemplate.className.c_str();
    // The dialog is created hidden whatever the template says; RunModal shows it after
    // WM_INITDIALOG.
    HWND dialog = CreateWindow(className, dialogTemplate.caption.c_str(), style & ~WS_VISIBLE,
                               static_cast<INT16>(origin.x - frame),
                               static_cast<INT16>(origin.y - frame - caption), width, height,
                               ownerTop, 0, instance, nullptr);
    if (dialog == 0) return 0;
    auto state = std::make_unique<platform::DialogState>();
    state->procedure = dialogProcedure;
    // The state is attached only after CreateWindow, so messages sent during creation reach the
    // class without any dialog procedure.
    FindWindow(dialog)->control = std::move(state);
    // Controls are created in template order, which sets both the tab order and the default-button
    // search. The result is not checked, so a control that cannot be created is simply left out.
    for (const platform::DialogItemTemplate &item : dialogTemplate.items)
        CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                     UnitsX(item.x), UnitsY(item.y), UnitsX(item.width), UnitsY(item.height),
                     dialog, item.id, instance, nullptr);
    return dialog;
}

// WM_INITDIALOG, the dialog shown, and its own message loop until EndDialog; the result given
// to EndDialog, or -1 when the dialog went otherwise.
INT16 RunModal(HWND dialog) {
    // The first tab stop goes in wParam. A non-zero answer gives that control the focus and
    // selects all its text.
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (SendMessage(dialog, WM_INITDIALOG, first, 0) != 0 && first != 0 && IsWindow(dialog)) {
        SetFocus(first);
        if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessage(first, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    }
    platform::DialogState *running = platform::StateOf(dialog);
    // The dialog is shown only if its procedure did not end it during WM_INITDIALOG.
    if (running != nullptr && !running->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    while ((running = platform::StateOf(dialog)) != nullptr && !running->ended) {
        MSG message;
        // WM_QUIT ends the loop and is posted again so the application's own loop sees it too; the
        // result is then -1.
        if (!GetMessage(&message, 0, 0, 0)) {
            PostQuitMessage(static_cast<INT16>(message.wParam)); // for the loop outside
            break;
        }
        // IsDialogMessage returns FALSE for messages to other windows, and those are dispatched
        // here as usual.
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // The result is -1 when the dialog was destroyed without EndDialog or when a quit ended the
    // loop.
    return running != nullptr && running->ended ? running->result : -1;
}

} // namespace

INT16 DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProcedure) {
    // Returns -1 when the template cannot be found or parsed; the owner is left untouched.
    const ResourceEntry *entry = FindResourceEntry(instance, RT_DIALOG, 0, templateName);
    platform::DialogTemplate dialogTemplate;
    if (entry == nullptr ||
        !platform::ParseDialogTemplate(entry->Data, entry->Size, dialogTemplate))
        return -1;

    // The owner takes no input while the dialog runs.
    HWND ownerTop = platform::TopLevelOf(owner);
    // Only an owner that was enabled is disabled and enabled again afterwards, so a nested dialog
    // leaves an owner that was already disabled as it was.
    bool ownerWasEnabled = ownerTop != 0 && IsWindowEnabled(ownerTop);
    if (ownerWasEnabled) EnableWindow(ownerTop, FALSE);
    HWND dialog = CreateFromTemplate(instance, dialogTemplate, ownerTop, dialogProcedure);
    INT16 result = dialog != 0 ? RunModal(dialog) : -1;
    // The owner is enabled again before the dialog goes, then becomes active again.
    if (ownerWasEnabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
    // Only an owner that is visible and not already active is activated.
    if (ownerTop != 0 && IsWindow(ownerTop) && GetActiveWindow() != ownerTop &&
        IsWindowVisible(ownerTop))
        SetActiveWindow(ownerTop);
    // EndDialog only sets a flag; the dialog is destroyed here, after its loop has returned.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

// Does nothing for a window that carries no dialog state. RunModal reads the result once its loop
// sees the flag.
void EndDialog(HWND dialog, INT16 result) {
    platform::DialogState *state = platform::StateOf(dialog);
    if (state == nullptr) return;
    state->ended = true;
    state->result = result;
    // The modal loop looks at the flag after each message; this one makes sure it comes.
    PostMessage(dialog, WM_NULL, 0, 0);
}
