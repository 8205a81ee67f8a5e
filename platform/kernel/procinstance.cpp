/*
 * Maps 32-bit procedure addresses to window and dialog procedures through a table that only grows,
 * so an address is its table index plus a fixed offset and is never handed out twice. Thunks from
 * MakeProcInstance can be freed, which only marks their entry; plain addresses from
 * ProcedureAddress are made once per procedure and kept. CallProcedure looks the address up and
 * ends the program on one that is unknown or freed.
 */
#include "platform/kernel/procinstance.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Entry {
    WindowProcedure window = nullptr;
    DialogProcedure dialog = nullptr;
    bool thunk = false;
    bool freed = false;
};

// Addresses start above 64 KiB so that no small integer (a handle, an id) passes for one.
constexpr DWORD kFirstAddress = 0x00010000;

std::mutex TableLock;
std::vector<Entry> Table;
std::map<WindowProcedure, FARPROC> PlainAddresses;

FARPROC Add(const Entry &entry) {
    Table.push_back(entry);
    // The first entry gets 0x00010000, the third 0x00010002.
    return kFirstAddress + static_cast<DWORD>(Table.size() - 1);
}

[[noreturn]] void Fatal(const char *what, FARPROC address) {
    std::fprintf(stderr, "quorvane: %s (procedure address 0x%08x)\n", what, address);
    std::abort();
}

Entry Lookup(FARPROC address) {
    std::lock_guard<std::mutex> guard(TableLock);
    if (address < kFirstAddress || address - kFirstAddress >= Table.size())
        Fatal("call through an address that was never made", address);
    // The entry is copied out under the lock, so the procedure runs with the lock released and may
    // itself make or free instances.
    Entry entry = Table[address - kFirstAddress];
    if (entry.freed) Fatal("call through a freed procedure instance", address);
    return entry;
}

} // namespace

FARPROC MakeProcInstance(WindowProcedure procedure, HINSTANCE) {
    if (procedure == nullptr) return 0;
    std::lock_guard<std::mutex> guard(TableLock);
    return Add({procedure, nullptr, true, false});
}

FARPROC MakeProcInstance(DialogProcedure procedure, HINSTANCE) {
    if (procedure == nullptr) return 0;
    std::lock_guard<std::mutex> guard(TableLock);
    return Add({nullptr, procedure, true, false});
}

void FreeProcInstance(FARPROC address) {
    std::lock_guard<std::mutex> guard(TableLock);
    // An address outside the table is ignored here, while a plain address or a second free ends
    // the program.
    if (address < kFirstAddress || address - kFirstAddress >= Table.size()) return;
    Entry &entry = Table[address - kFirstAddress];
    if (!entry.thunk) Fatal("FreeProcInstance on an address that is not an instance", address);
    if (entry.freed) Fatal("procedure instance freed twice", address);
    entry.freed = true;
}

namespace platform {

FARPROC ProcedureAddress(WindowProcedure procedure) {
    if (procedure == nullptr) return 0;
    std::lock_guard<std::mutex> guard(TableLock);
    auto found = PlainAddresses.find(procedure);
    // Repeated requests for one procedure return the address made the first time.
    if (found != PlainAddresses.end()) return found->second;
    FARPROC address = Add({procedure, nullptr, false, false});
    PlainAddresses.emplace(procedure, address);
    return address;
}

bool IsCallableProcedure(FARPROC address) {
    std::lock_guard<std::mutex> guard(TableLock);
    return address >= kFirstAddress && address - kFirstAddress < Table.size() &&
           !Table[address - kFirstAddress].freed;
}

LONG CallProcedure(FARPROC address, HWND window, UINT message, WORD wParam, LONG lParam) {
    Entry entry = Lookup(address);
    // Every entry holds exactly one non-null procedure, since a null procedure never gets an
    // address.
    if (entry.window != nullptr) return entry.window(window, message, wParam, lParam);
    return entry.dialog(window, message, wParam, lParam);
}

} // namespace platform
