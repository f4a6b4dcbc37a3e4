/*
 * Copies the PPD into the driver directory, registers the driver with it, adds a printer that
 * refers to the driver by name, and makes that printer the default. The order matters, as each
 * step names what the one before put in place.
 */
#include "support/PostScriptPrinter.h"

#include <windows.h>
#include <winspool.h>

namespace {
char driverName[] = "Wine PostScript Driver";
char driverFile[] = "wineps.drv";
char processor[] = "WinPrint";
char dataType[] = "RAW";
}  // namespace

bool addPostScriptPrinter(const char* name, const std::string& ppd, const std::string& port)
{
    char driverDir[MAX_PATH] = {};
    DWORD size = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(driverDir), sizeof driverDir, &size))
        return false;
    // The name is fixed, so a later call replaces the PPD of an earlier one; FALSE lets CopyFileA
    // overwrite.
    std::string driverPpd = std::string(driverDir) + "\\generic.ppd";
    if (!CopyFileA(ppd.c_str(), driverPpd.c_str(), FALSE))
        return false;
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pDriverPath = driverFile;
    driver.pDataFile = &driverPpd[0];
    driver.pConfigFile = driverFile;
    AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));
    // The structure takes pointers to writable characters, so the arguments are copied into
    // strings that last until AddPrinterA returns.
    std::string printerName = name;
    std::string portName = port;
    PRINTER_INFO_2A info = {};
    info.pPrinterName = &printerName[0];
    info.pPortName = &portName[0];
    info.pDriverName = driverName;
    info.pPrintProcessor = processor;
    info.pDatatype = dataType;
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer)
        return false;
    ClosePrinter(printer);
    return SetDefaultPrinterA(printerName.c_str()) != 0;
}
