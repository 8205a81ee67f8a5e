// The message queue of a thread: posted messages first, then the quit message, then painting,
// then input from the backend; with nothing to do, GetMessage blocks in the backend.
#include <algorithm>
#include <map>

#include "platform/user/window.h"

namespace platform {

namespace {

// The map key is the number the backend knows a timer by; HandleTimerEvent and KillTimersOf turn
// it back into the window and the program's id. SetTimer reuses the key of an existing window and
// id pair, so a pair has at most one entry.
struct Timer {
    HWND window;
    UINT id;
};
std::map<DWORD, Timer> Timers;
// Keys start at 1 and grow by one for each new pair, so a killed timer's key is not handed to the
// next timer.
DWORD NextTimerKey = 1;

// Each pass tries the sources in priority order: posted messages, the quit flag, painting, then
// one backend event. The lock is held only while the deque and the flag are read.
bool NextMessage(MSG *message, bool wait, bool remove) {
    ThreadQueue &queue = CurrentThreadQueue();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(queue.lock);
            if (!queue.posted.empty()) {
                *message = queue.posted.front();
                // With remove false, as in a peek without PM_REMOVE, the message stays at the
                // front and the next call returns it again.
                if (remove) queue.posted.pop_front();
                return true;
            }
            if (queue.quit) {
                *message = MSG{0, WM_QUIT, static_cast<WORD>(queue.exitCode), 0, 0, {0, 0}};
                // Clearing the flag consumes the quit. Posted messages still come first because
                // they are checked before it.
                if (remove) queue.quit = false;
                return true;
            }
        }
        // WM_PAINT stays "in the queue" until the window is validated.
        if (HWND window = NextWindowToPaint(queue)) {
            *message = MSG{window, WM_PAINT, 0, 0, 0, {0, 0}};
            return true;
        }
        // A pass that found nothing to return presents pending surfaces before reading input or
        // blocking, so finished drawing appears before the thread waits.
        PresentPending();
        InputEvent event;
        if (CurrentBackend().PollEvent(event)) {
            HandleInputEvent(event);
            // After each event the loop restarts at posted messages, so anything the event queued
            // or invalidated is returned before the next event is read.
            continue;
        }
        // This is the PeekMessage path: with nothing posted, no quit and nothing to paint or read,
        // it reports no message.
        if (!wait) return false;
        // Blocks until an event arrives. PostToQueue from another thread calls Wake so this wait
        // returns.
        CurrentBackend().WaitEvent(event);
        HandleInputEvent(event);
    }
}

} // namespace

// front is true for characters from TranslateMessage. Only a post to another thread's queue wakes
// the backend, because the posting thread cannot be blocked in its own wait.
void PostToQueue(ThreadQueue &queue, const MSG &message, bool front) {
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (front)
            queue.posted.push_front(message);
        else
            queue.posted.push_back(message);
    }
    if (&queue != &CurrentThreadQueue() && HasBackend()) CurrentBackend().Wake();
}

// This does nothing for an unknown handle. Otherwise it removes every posted message for that
// window from the window's queue, and the others keep their order.
void RemoveMessagesFor(HWND handle) {
    Window *window = FindWindow(handle);
    if (window == nullptr) return;
    ThreadQueue &queue = *window->queue;
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.posted.erase(std::remove_if(queue.posted.begin(), queue.posted.end(),
                                      [handle](const MSG &m) { return m.hwnd == handle; }),
                       queue.posted.end());
}

// Entries are removed even without a backend. erase returns the next iterator, so the loop never
// advances past a removed entry.
void KillTimersOf(HWND handle) {
    for (auto it = Timers.begin(); it != Timers.end();) {
        if (it->second.window == handle) {
            if (HasBackend()) CurrentBackend().StopTimer(it->first);
            it = Timers.erase(it);
        } else {
            ++it;
        }
    }
}

// A key killed after its event was raised is ignored. If the window is gone the event is dropped,
// but the map entry stays.
void HandleTimerEvent(DWORD key) {
    auto found = Timers.find(key);
    if (found == Timers.end()) return;
    Timer timer = found->second;
    Window *window = FindWindow(timer.window);
    if (window == nullptr) return;
    ThreadQueue &queue = *window->queue;
    {
        // Like painting, a timer that fired several times before it was seen counts once.
        std::lock_guard<std::mutex> guard(queue.lock);
        for (const MSG &m : queue.posted)
            if (m.hwnd == timer.window && m.message == WM_TIMER && m.wParam == timer.id) return;
    }
    // The timer message goes at the back, behind what was posted before it.
    PostToQueue(queue, MSG{timer.window, WM_TIMER, timer.id, 0, 0, {0, 0}}, false);
}

} // namespace platform

// Returns FALSE for an unknown handle. The message goes to the target window's queue, which may
// belong to another thread.
BOOL PostMessage(HWND window, UINT message, WORD wParam, LONG lParam) {
    platform::Window *target = platform::FindWindow(window);
    if (target == nullptr) return FALSE;
    platform::PostToQueue(*target->queue, MSG{window, message, wParam, lParam, 0, {0, 0}}, false);
    return TRUE;
}

// Quitting is a flag, not a queued message, so repeated calls keep only the last exit code and
// yield one WM_QUIT.
void PostQuitMessage(INT16 exitCode) {
    platform::ThreadQueue &queue = platform::CurrentThreadQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.quit = true;
    queue.exitCode = exitCode;
}

// The window and message filters are not needed by the program and are not applied.
BOOL GetMessage(MSG *message, HWND, UINT, UINT) {
    // With wait true, NextMessage only returns once it has a message, so its result is not needed.
    // GetMessage returns FALSE only for WM_QUIT.
    platform::NextMessage(message, true, true);
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG *message, HWND, UINT, UINT, UINT remove) {
    return platform::NextMessage(message, false, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Keys that stand for a character: Enter, Backspace, Tab, Escape, and Ctrl with a letter.
// Printable characters arrive from the backend as typed text instead.
BOOL TranslateMessage(const MSG *message) {
    // Ctrl+C becomes character 3: wParam 'C' minus 'A' plus 1. GetKeyState is negative while Ctrl
    // is down.
    if (message == nullptr) return FALSE;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
    WORD character = 0;
    switch (message->wParam) {
    case VK_RETURN: character = 13; break;
    case VK_BACK: character = 8; break;
    case VK_TAB: character = 9; break;
    case VK_ESCAPE: character = 27; break;
    default:
        if (message->wParam >= 'A' && message->wParam <= 'Z' && GetKeyState(VK_CONTROL) < 0)
            character = static_cast<WORD>(message->wParam - 'A' + 1);
        break;
    }
    if (character == 0) return FALSE;
    platform::Window *target = platform::FindWindow(message->hwnd);
    if (target == nullptr) return FALSE;
    // A key pressed with WM_SYSKEYDOWN gives WM_SYSCHAR, and any other gives WM_CHAR.
    UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character is the next message the thread sees.
    platform::PostToQueue(
        *target->queue,
        MSG{message->hwnd, charMessage, character, message->lParam, message->time, message->pt},
        true);
    return TRUE;
}

// Returns 0 for a null message or a window that is gone. The procedure is read at dispatch time,
// so one set with SetWindowLong after the message was queued receives it.
LONG DispatchMessage(const MSG *message) {
    if (message == nullptr) return 0;
    platform::Window *target = platform::FindWindow(message->hwnd);
    if (target == nullptr) return 0;
    return platform::Deliver(target->procedure, message->hwnd, message->message, message->wParam,
                             message->lParam);
}

// Returns 0 without the window or a backend. For a pair that already exists, the same key is
// restarted with the new interval.
UINT SetTimer(HWND window, UINT id, UINT milliseconds, FARPROC) {
    if (platform::FindWindow(window) == nullptr || !platform::HasBackend()) return 0;
    for (auto &[key, timer] : platform::Timers) {
        if (timer.window == window && timer.id == id) {
            platform::CurrentBackend().StartTimer(key, milliseconds);
            return id;
        }
    }
    DWORD key = platform::NextTimerKey++;
    platform::Timers[key] = {window, id};
    platform::CurrentBackend().StartTimer(key, milliseconds);
    return id;
}

// Returns right after the erase, so the iterator it invalidated is never advanced. Returns FALSE
// when no pair matches.
BOOL KillTimer(HWND window, UINT id) {
    for (auto it = platform::Timers.begin(); it != platform::Timers.end(); ++it) {
        if (it->second.window == window && it->second.id == id) {
            platform::CurrentBackend().StopTimer(it->first);
            platform::Timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

namespace platform {

// PeekMessage has already removed WM_QUIT, so PostQuitMessage sets the flag again to leave it for
// GetMessage. The wParam 0xFFFF goes back to -1.
void PumpMessages() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<INT16>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

} // namespace platform
