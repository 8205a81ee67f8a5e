// The message trace: with QUORVANE_TRACE set in the environment, one line on standard error
// for every message delivered to a window procedure and one for its return. Off, it costs one
// test of a flag that is read once.
#pragma once

#include "platform/kernel/types.h"

namespace platform {

bool TraceEnabled();
void TraceDelivery(int depth, HWND window, UINT message, WORD wParam, LONG lParam);
void TraceReturn(int depth, HWND window, UINT message, LONG result);
const char *MessageName(UINT message); // null for a message without a name

} // namespace platform
