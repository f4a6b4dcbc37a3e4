#pragma once
#include <string>

// The text on the clipboard, or "<none>" when there is none.
std::string clipboardText();
