// Modules and their resources. Each executable embeds its resources in the binary formats of
// the 16-bit platform (compiled at build time by tools/resc) and registers them as a module;
// the instance handle it gets back is what LoadString and the other loaders take.
#pragma once

#include "platform/kernel/types.h"

// Resource type numbers of the 16-bit platform.
inline constexpr WORD RT_ICON = 3;
inline constexpr WORD RT_DIALOG = 5;
inline constexpr WORD RT_STRING = 6;

// One resource: named resources have Name set (matched without regard to case), numbered ones
// have Name null and their number in Id. A string table block is numbered (first id / 16) + 1.
struct ResourceEntry {
    WORD Type;
    WORD Id;
    LPCSTR Name;
    const BYTE *Data;
    DWORD Size;
};

struct ModuleResources {
    LPCSTR ModuleName;
    const ResourceEntry *Entries;
    WORD Count;
};

// Registers a module's resources and returns its instance handle, or 0 when the module table
// is full. Registering the same table again returns the handle it already has.
HINSTANCE RegisterModule(const ModuleResources &resources);

// The module registered under an instance handle, or null.
const ModuleResources *GetModuleResources(HINSTANCE instance);

// Finds a resource by type and number (name null) or by name; null when there is none.
const ResourceEntry *FindResourceEntry(HINSTANCE instance, WORD type, WORD id, LPCSTR name);

// Copies string `id` of the instance's string table into buffer, cut to bufferSize - 1
// characters and always terminated (when bufferSize > 0). Returns the number of characters
// copied; 0 for a missing or empty string.
INT16 LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 bufferSize);
