/*
 * Keeps a fixed table of registered resource modules, whose slot number plus 0x0100 is the
 * instance handle, and looks resources up in them by type and by number or case-blind name.
 * LoadString finds the string table block for an id through that lookup and walks its
 * length-prefixed strings.
 */
#include "platform/kernel/resources.h"

#include <cstring>
#include <mutex>

namespace {

// Few modules ever exist (the program itself, test fixtures); handles are slot numbers
// offset so that 0 stays "no instance".
constexpr int kMaxModules = 16;
constexpr HINSTANCE kFirstHandle = 0x0100;

const ModuleResources *Modules[kMaxModules];
std::mutex ModulesLock;

bool SameNameIgnoringCase(LPCSTR a, LPCSTR b) {
    // Only ASCII a to z are folded to upper case; the names match when both end together with
    // every byte equal.
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
        if (x == 0) return true;
    }
}

} // namespace

HINSTANCE RegisterModule(const ModuleResources &resources) {
    std::lock_guard<std::mutex> guard(ModulesLock);
    // Slots fill in order and are never emptied here, so a table already registered is met before
    // the first free slot.
    for (int slot = 0; slot < kMaxModules; ++slot) {
        if (Modules[slot] == &resources) return static_cast<HINSTANCE>(kFirstHandle + slot);
        if (Modules[slot] == nullptr) {
            Modules[slot] = &resources;
            return static_cast<HINSTANCE>(kFirstHandle + slot);
        }
    }
    return 0;
}

const ModuleResources *GetModuleResources(HINSTANCE instance) {
    // Handles outside 0x0100 to 0x010F, 0 included, give null without taking the lock.
    if (instance < kFirstHandle || instance >= kFirstHandle + kMaxModules) return nullptr;
    std::lock_guard<std::mutex> guard(ModulesLock);
    return Modules[instance - kFirstHandle];
}

const ResourceEntry *FindResourceEntry(HINSTANCE instance, WORD type, WORD id, LPCSTR name) {
    const ModuleResources *module = GetModuleResources(instance);
    if (module == nullptr) return nullptr;
    if (name != nullptr && IS_INTRESOURCE(name)) {
        id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
        name = nullptr;
    }
    // The first matching entry in table order wins; a numbered search never matches a named entry,
    // nor a named search a numbered one.
    for (WORD i = 0; i < module->Count; ++i) {
        const ResourceEntry &entry = module->Entries[i];
        if (entry.Type != type) continue;
        if (name == nullptr ? (entry.Name == nullptr && entry.Id == id)
                            : (entry.Name != nullptr && SameNameIgnoringCase(entry.Name, name)))
            return &entry;
    }
    return nullptr;
}

INT16 LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    const ResourceEntry *block =
        FindResourceEntry(instance, RT_STRING, static_cast<WORD>((id >> 4) + 1), nullptr);
    if (block == nullptr) return 0;
    // A block holds 16 strings in id order, each a length byte and that many characters.
    const BYTE *p = block->Data;
    const BYTE *end = block->Data + block->Size;
    for (UINT skip = id & 15; skip > 0; --skip) {
        if (p >= end) return 0;
        p += 1 + *p;
    }
    if (p >= end) return 0;
    INT16 length = *p++;
    if (p + length > end) return 0; // a damaged block yields nothing rather than a wild read
    // A buffer of 4 takes 3 characters of a longer string, leaving room for the NUL.
    if (length > bufferSize - 1) length = static_cast<INT16>(bufferSize - 1);
    std::memcpy(buffer, p, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}
