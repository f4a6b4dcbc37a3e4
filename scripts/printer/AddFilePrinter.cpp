// Gives the Wine prefix a printer when it has none: a PostScript printer of
// Wine's own driver that writes every print into one file (each print
// replaces the one before), made the default printer. The desktop's
// printers (CUPS) come into a prefix by themselves; a prefix that has one,
// or this one, is left as it is.
// Usage: pwfileprinter PPD OUTPUT   (Unix paths: the printer's description
// and the file to print into)
#include <windows.h>
#include <winspool.h>

#include <cstdio>

#include "support/PostScriptPrinter.h"
#include "support/WindowsPath.h"

namespace {
const char* const PRINTER_NAME = "PostScript File";

bool hasPrinter()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pwfileprinter PPD OUTPUT\n");
        return 2;
    }
    if (hasPrinter())
        return 0;
    if (!addPostScriptPrinter(PRINTER_NAME, windowsPath(argv[1]), windowsPath(argv[2]))) {
        std::fprintf(stderr, "pwfileprinter: the printer \"%s\" could not be added (error %lu)\n", PRINTER_NAME,
                     GetLastError());
        return 1;
    }
    std::printf("Added the printer \"%s\", which prints into %s\n", PRINTER_NAME, argv[2]);
    return 0;
}
