// The window services in the shape the program calls them: classes, windows, messages, focus,
// painting, dialogs. All of them are called on the thread that created the windows.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/kernel/procinstance.h"
#include "platform/user/constants.h"

struct WNDCLASS {
    UINT style;
    WindowProcedure lpfnWndProc;
    INT16 cbClsExtra;
    INT16 cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    INT16 cy, cx, y, x;
    DWORD style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WORD wParam;
    LONG lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// Classes and windows.
ATOM RegisterClass(const WNDCLASS *windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width,
                  INT16 height, HWND parent, HMENU menuOrId, HINSTANCE instance, void *param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL MoveWindow(HWND window, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint);
BOOL ShowWindow(HWND window, INT16 command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, INT16 id);
INT16 GetDlgCtrlID(HWND window);
void GetWindowRect(HWND window, RECT *rect); // screen coordinates
void GetClientRect(HWND window, RECT *rect);
void ClientToScreen(HWND window, POINT *point);
void ScreenToClient(HWND window, POINT *point);
INT16 GetClassName(HWND window, LPSTR buffer, INT16 size);
LONG GetWindowLong(HWND window, INT16 index);
LONG SetWindowLong(HWND window, INT16 index, LONG value);
WORD GetWindowWord(HWND window, INT16 index);
INT16 GetSystemMetrics(INT16 index);

// Text.
INT16 GetWindowText(HWND window, LPSTR buffer, INT16 size);
INT16 GetWindowTextLength(HWND window);
void SetWindowText(HWND window, LPCSTR text);
void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text);
INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 size);

// Buttons in a parent window.
void CheckRadioButton(HWND dialog, INT16 firstId, INT16 lastId, INT16 checkId);
void CheckDlgButton(HWND dialog, INT16 id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, INT16 id);

// Messages.
LONG SendMessage(HWND window, UINT message, WORD wParam, LONG lParam);
BOOL PostMessage(HWND window, UINT message, WORD wParam, LONG lParam);
void PostQuitMessage(INT16 exitCode);
BOOL GetMessage(MSG *message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG *message, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG *message);
LONG DispatchMessage(const MSG *message);
LONG DefWindowProc(HWND window, UINT message, WORD wParam, LONG lParam);
LONG CallWindowProc(FARPROC procedure, HWND window, UINT message, WORD wParam, LONG lParam);

// Focus, activation, the mouse and the keyboard.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
INT16 GetKeyState(INT16 virtualKey); // negative while the key is down

// Painting.
void InvalidateRect(HWND window, const RECT *rect, BOOL erase);
void ValidateRect(HWND window, const RECT *rect);
void UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT *paint);
void EndPaint(HWND window, const PAINTSTRUCT *paint);
HDC GetDC(HWND window);
INT16 ReleaseDC(HWND window, HDC dc);

// Timers: WM_TIMER with the id in the word parameter. The procedure argument is not used.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, FARPROC procedure);
BOOL KillTimer(HWND window, UINT id);
UINT GetCaretBlinkTime();

// Resources.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

// Dialogs.
INT16 DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProcedure);
void EndDialog(HWND dialog, INT16 result);
BOOL IsDialogMessage(HWND dialog, MSG *message);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

void MessageBeep(UINT type);

namespace platform {

// The layer's own addition, for tests and tools that drive windows without a message loop of
// their own: handles everything the thread has to do now (posted messages, painting, the input
// a backend has) and returns when nothing is left; WM_QUIT stays for GetMessage.
void PumpMessages();

} // namespace platform
