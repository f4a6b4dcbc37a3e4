#pragma once
#include <string>

#include "res/StringIds.h"
#include "store/String.h"

// The text of a string-table entry, as the program shows it.
inline std::string tableText(StringId id)
{
    return String(id).chars();
}
