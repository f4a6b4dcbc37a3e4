#pragma once
#include "store/SystemApi.h"

// The module whose string table String::loadResource reads. The application
// sets it at start; until then it is the executable itself.
HINSTANCE stringTableInstance();
void setStringTableInstance(HINSTANCE instance);
