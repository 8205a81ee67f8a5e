// Synchronous delivery: SendMessage, CallWindowProc, and the 32-bit stand-ins for pointers
// that some messages carry in their long parameter.
#include <map>

#include "platform/user/trace.h"
#include "platform/user/window.h"

namespace platform {

namespace {

thread_local int Depth = 0;

// A pointer in a message is registered for the time of the message and travels as a number
// with the top bit set, so that it differs from any small value a procedure might expect.
thread_local std::map<LONG, const void *> Pointers;
thread_local DWORD NextPointerKey = 1;

} // namespace

LONG Deliver(FARPROC procedure, HWND window, UINT message, WORD wParam, LONG lParam) {
    if (!TraceEnabled()) return CallProcedure(procedure, window, message, wParam, lParam);
    int depth = ++Depth;
    TraceDelivery(depth, window, message, wParam, lParam);
    LONG result = CallProcedure(procedure, window, message, wParam, lParam);
    TraceReturn(depth, window, message, result);
    --Depth;
    return result;
}

ScopedPointerParam::ScopedPointerParam(const void *pointer) {
    if (pointer == nullptr) {
        value_ = 0;
        return;
    }
    value_ = static_cast<LONG>(0x80000000u | (NextPointerKey++ & 0x7FFFFFFFu));
    Pointers[value_] = pointer;
}

ScopedPointerParam::~ScopedPointerParam() {
    if (value_ != 0) Pointers.erase(value_);
}

void *ParamPointer(LONG value) {
    auto found = Pointers.find(value);
    return found == Pointers.end() ? nullptr : const_cast<void *>(found->second);
}

} // namespace platform

LONG SendMessage(HWND window, UINT message, WORD wParam, LONG lParam) {
    platform::Window *target = platform::FindWindow(window);
    if (target == nullptr) return 0;
    return platform::Deliver(target->procedure, window, message, wParam, lParam);
}

LONG CallWindowProc(FARPROC procedure, HWND window, UINT message, WORD wParam, LONG lParam) {
    return platform::CallProcedure(procedure, window, message, wParam, lParam);
}
