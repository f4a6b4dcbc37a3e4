#pragma once
// The names of the string-table entries; their numbers and texts are in
// strings.def.
enum StringId {
#define PW_STRING(name, number, text) name = number,
#include "res/strings.def"
#undef PW_STRING
};
