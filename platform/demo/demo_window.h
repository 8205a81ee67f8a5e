// A window with every kind of control the layer has, for trying the layer by hand and for the
// tests that drive it on a desktop. It reports what it receives as lines on standard output:
//   window W H            its client size, in surface pixels
//   control ID X Y W H    a control's client area, in surface pixels of the window
//   ready                 shown, with the focus in the formula field
//   keydown VK / char C   keys and characters reaching the formula field (hex)
//   command ID CODE       a notification from a control (hex code)
//   text ID TEXT          an edit field's text after it changed
//   clicks N              the Calculate button was clicked N times in all
//   dialog X Y W H        the help dialog opened at X, Y from the window's client origin
//   dialog end            it closed
//   destroy               the window is being destroyed
#pragma once

#include "platform/windows.h"

namespace demo {

inline constexpr WORD kFormula = 101, kResult = 103, kMolecular = 104, kExact = 105, kPercent = 106,
                      kHelp = 107, kCalculate = 108, kDisabled = 109, kClickLabel = 110;

// Registers the class, creates and shows the window and puts the focus in the formula field.
// The window posts the quit message with 0 when it is destroyed.
HWND CreateDemoWindow(HINSTANCE instance);

} // namespace demo
