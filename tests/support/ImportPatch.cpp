#include "support/ImportPatch.h"

#include <windows.h>

#include <cstring>

namespace {
// The program's import address table entry of the function, or null.
void** importSlot(const char* library, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0)
            continue;
        // The two arrays run in parallel. The loader overwrites FirstThunk with addresses, so the
        // names can be read only through OriginalFirstThunk.
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void writeSlot(void** slot, void* value)
{
    DWORD protection = 0;
    // The page of the table may be read-only, where a plain store would fault, so it is made
    // writable just for the store.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}
}  // namespace

ImportPatch::ImportPatch(const char* library, const char* function, void* standIn)
    : slot(importSlot(library, function))
{
    if (!slot)
        return;
    saved = *slot;
    writeSlot(slot, standIn);
}

ImportPatch::~ImportPatch()
{
    if (slot)
        writeSlot(slot, saved);
}
