#pragma once
#include <string>

// Adds a printer of Wine's own PostScript driver, described by the PPD file
// (a Windows path), on the port (a file's Windows path, or "FILE:" for a
// file named at every print), and makes it the default printer.
bool addPostScriptPrinter(const char* name, const std::string& ppd, const std::string& port);
