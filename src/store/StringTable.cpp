/*
 * Keeps one module handle for the process; setting null brings back the executable's own module.
 */
#include "store/StringTable.h"

namespace {
HINSTANCE tableInstance = nullptr;
}

HINSTANCE stringTableInstance()
{
    return tableInstance ? tableInstance : GetModuleHandleA(nullptr);
}

void setStringTableInstance(HINSTANCE instance)
{
    tableInstance = instance;
}
