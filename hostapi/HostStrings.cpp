// LoadStringA over the program's own string table.
#include "HostApi.h"

#include <cstring>
#include <map>
#include <string>

struct HostModule {
};

namespace {
struct Entry {
    UINT id;
    const char* text;
};

// Turns each PW_STRING line of the included list into a table entry; the name is dropped.
#define PW_STRING(name, id, text) {id, text},
const Entry table[] = {
#include "res/strings.def"
};
#undef PW_STRING

HostModule self;

// Built on first use, so strings can be added even while other static objects are being set up.
std::map<UINT, std::string>& extraStrings()
{
    static std::map<UINT, std::string> extra;
    return extra;
}

// The program's table is searched first, so an added string can't replace one of its entries.
const char* findEntry(UINT id)
{
    for (const Entry& e : table)
        if (e.id == id)
            return e.text;
    const auto extra = extraStrings().find(id);
    return extra == extraStrings().end() ? nullptr : extra->second.c_str();
}
}

void hostAddString(UINT id, const char* text)
{
    extraStrings()[id] = text;
}

HMODULE GetModuleHandleA(LPCSTR)
{
    return reinterpret_cast<HMODULE>(&self);
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    const char* text = findEntry(id);
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    const int length = int(strlen(text));
    // One byte is kept for the terminator: ten characters into a buffer of 5 copy 4 and return 4.
    const int copied = length < size - 1 ? length : size - 1;
    memcpy(buffer, text, size_t(copied));
    buffer[copied] = 0;
    return copied;
}
