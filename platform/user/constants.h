// Message numbers, styles, key codes and the other numbers of the window services. The values
// are those of the 16-bit platform, so that traces and resources read the same.
#pragma once

#include "platform/kernel/types.h"

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
// Returning -1 from this message makes CreateWindow destroy the window and return 0.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
// DefWindowProc destroys the window on this message; the dialog class posts an IDCANCEL command
// instead.
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
// wParam carries the device context to paint into; a non-zero answer means the background was
// erased.
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
// Bit 29 of lParam is set when Alt is held; DefWindowProc uses it to turn Alt+F4 into a close.
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
// wParam is the dialog's first tab stop; a non-zero answer lets the dialog code give that control
// the focus.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
// wParam holds an SC_ command; DefWindowProc masks it with 0xFFF0, so its low four bits are
// ignored.
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
// Class-defined messages start here; DM_GETDEFID and DM_SETDEFID are the first two.
inline constexpr UINT WM_USER = 0x0400;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Both WS_BORDER and WS_DLGFRAME, so a caption test must compare all of these bits: a dialog frame
// alone sets only half of them.
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
// Same bit as WS_GROUP, and WS_MAXIMIZEBOX has the same bit as WS_TABSTOP, so a flag test sees
// both names at once.
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX together: 0x00C00000 +
// 0x00080000 + 0x00040000 + 0x00020000 + 0x00010000 = 0x00CF0000.
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// 0x8000 read as a signed 16-bit value, -32768. CreateWindow tests only x and width for it: x then
// decides y as well, and width decides height.
inline constexpr INT16 CW_USEDEFAULT = static_cast<INT16>(0x8000);

// ShowWindow commands.
inline constexpr INT16 SW_HIDE = 0;
inline constexpr INT16 SW_SHOWNORMAL = 1;
// The same command as SW_SHOWNORMAL.
inline constexpr INT16 SW_NORMAL = 1;
inline constexpr INT16 SW_SHOWMINIMIZED = 2;
inline constexpr INT16 SW_SHOWMAXIMIZED = 3;
inline constexpr INT16 SW_SHOWNOACTIVATE = 4;
inline constexpr INT16 SW_SHOW = 5;
inline constexpr INT16 SW_MINIMIZE = 6;
inline constexpr INT16 SW_SHOWMINNOACTIVE = 7;
inline constexpr INT16 SW_SHOWNA = 8;
inline constexpr INT16 SW_RESTORE = 9;

// Window data offsets.
inline constexpr INT16 GWL_WNDPROC = -4;
inline constexpr INT16 GWW_HINSTANCE = -6;
inline constexpr INT16 GWW_HWNDPARENT = -8;
inline constexpr INT16 GWW_ID = -12;
inline constexpr INT16 GWL_STYLE = -16;

// WM_ACTIVATE states.
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// System commands.
inline constexpr WORD SC_MINIMIZE = 0xF020;
inline constexpr WORD SC_CLOSE = 0xF060;
inline constexpr WORD SC_RESTORE = 0xF120;

// System metrics.
inline constexpr INT16 SM_CXSCREEN = 0;
inline constexpr INT16 SM_CYSCREEN = 1;
inline constexpr INT16 SM_CYCAPTION = 4;
inline constexpr INT16 SM_CXBORDER = 5;
inline constexpr INT16 SM_CYBORDER = 6;
inline constexpr INT16 SM_CXDLGFRAME = 7;
inline constexpr INT16 SM_CYDLGFRAME = 8;
inline constexpr INT16 SM_CXICON = 11;
inline constexpr INT16 SM_CYICON = 12;
inline constexpr INT16 SM_CXCURSOR = 13;
inline constexpr INT16 SM_CYCURSOR = 14;
inline constexpr INT16 SM_CXDOUBLECLK = 36;
inline constexpr INT16 SM_CYDOUBLECLK = 37;

// Mouse key flags in the word parameter of mouse messages.
inline constexpr WORD MK_LBUTTON = 0x0001;
inline constexpr WORD MK_RBUTTON = 0x0002;
inline constexpr WORD MK_SHIFT = 0x0004;
inline constexpr WORD MK_CONTROL = 0x0008;

// PeekMessage.
inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

// Virtual keys.
inline constexpr WORD VK_LBUTTON = 0x01;
inline constexpr WORD VK_RBUTTON = 0x02;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
// The Alt key.
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;
// With Alt held, this key makes DefWindowProc post SC_CLOSE to a top-level window that has
// WS_SYSMENU.
inline constexpr WORD VK_F4 = 0x73;
// Letters and digits are their upper-case ASCII codes ('A', '0').

// Dialog manager.
inline constexpr INT16 IDOK = 1;
inline constexpr INT16 IDCANCEL = 2;
// The answer holds the default button's id in its low word and DC_HASDEFID in its high word; any
// other high word means there is no default.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;
inline constexpr LONG DLGC_WANTARROWS = 0x0001;
inline constexpr LONG DLGC_WANTTAB = 0x0002;
inline constexpr LONG DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS.
inline constexpr LONG DLGC_WANTMESSAGE = 0x0004;
// A control that reports this gets all its text selected, 0 to 0x7FFF, when Tab or a dialog's
// start gives it the focus.
inline constexpr LONG DLGC_HASSETSEL = 0x0008;
// Either push-button code makes Enter press the focused control instead of the default button.
inline constexpr LONG DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LONG DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LONG DLGC_RADIOBUTTON = 0x0040;
inline constexpr LONG DLGC_WANTCHARS = 0x0080;
inline constexpr LONG DLGC_STATIC = 0x0100;
inline constexpr LONG DLGC_BUTTON = 0x2000;

// Predefined cursors and icons, named by number.
inline constexpr WORD IDC_ARROW_ID = 32512;
inline constexpr WORD IDI_APPLICATION_ID = 32512;
// A number carried in a pointer. IS_INTRESOURCE tells such names from strings, and RegisterClass
// refuses them as class names.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(IDC_ARROW_ID);
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(IDI_APPLICATION_ID);
