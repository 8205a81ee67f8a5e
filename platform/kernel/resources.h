// Modules and their resources. Each executable embeds its resources in the binary formats of
// the 16-bit platform (compiled at build time by tools/resc) and registers them as a module;
// the instance handle it gets back is what LoadString and the other loaders take.
#pragma once

#include "platform/kernel/types.h"

// Resource type numbers of the 16-bit platform.
inline constexpr WORD RT_ICON = 3;
inline constexpr WORD RT_DIALOG = 5;
inline constexpr WORD RT_STRING = 6;

// Memory flags of a resource. They are recorded as the resource script gives them and have no
// effect: everything is in memory from the start.
inline constexpr WORD RF_MOVEABLE = 0x0010;
inline constexpr WORD RF_PURE = 0x0020;
inline constexpr WORD RF_PRELOAD = 0x0040;
inline constexpr WORD RF_DISCARDABLE = 0x1000;

// One resource: named resources have Name set (matched without regard to case), numbered ones
// have Name null and their number in Id. A string table block is numbered (first id / 16) + 1.
struct ResourceEntry {
    WORD Type;
    WORD Id;
    LPCSTR Name;
    const BYTE *Data;
    DWORD Size;
    WORD Flags;
};

// The values of the module definition (.def) that the module header carries.
struct ModuleExport {
    LPCSTR Name;
    WORD Ordinal;
};

inline constexpr WORD MD_PROTECTED_MODE = 0x0001;    // may run in protected mode
inline constexpr WORD MD_PROPORTIONAL_FONT = 0x0002; // accepts the proportional system font
inline constexpr WORD MD_MULTIPLE_DATA = 0x0004;     // one data segment per running instance

struct ModuleDefinition {
    LPCSTR Name;
    LPCSTR Description;
    LPCSTR ExeType;       // "WINDOWS"
    WORD ExpectedVersion; // major in the high byte: 0x0203 for 2.03
    WORD Flags;           // MD_*
    WORD HeapSize;        // local heap, bytes
    WORD StackSize;       // bytes
    const ModuleExport *Exports;
    WORD ExportCount;
};

struct ModuleResources {
    LPCSTR ModuleName;
    const ResourceEntry *Entries;
    WORD Count;
    const ModuleDefinition *Definition; // null when the script names no .def file
};

// Registers a module's resources and returns its instance handle, or 0 when the module table
// is full. Registering the same table again returns the handle it already has.
HINSTANCE RegisterModule(const ModuleResources &resources);

// The module registered under an instance handle, or null.
const ModuleResources *GetModuleResources(HINSTANCE instance);

// Finds a resource by type and number (name null) or by name; null when there is none. A name
// made with MAKEINTRESOURCE counts as a number.
const ResourceEntry *FindResourceEntry(HINSTANCE instance, WORD type, WORD id, LPCSTR name);

// Copies string `id` of the instance's string table into buffer, cut to bufferSize - 1
// characters and always terminated (when bufferSize > 0). Returns the number of characters
// copied; 0 for a missing or empty string.
INT16 LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT16 bufferSize);
