/*
 * Sets up a printer that writes PostScript to a file, and reads the printed pages back as lines of
 * text and as single characters with their places. After a print job, pages runs ghostscript twice
 * over the output, once for plain text and once for XML, and parses the numbered files that this
 * leaves. Those files stay in the folder, so clear must run between jobs, or leftover pages of a
 * longer print would count as part of the next. Paths are kept in Unix form for ghostscript and
 * converted for the Windows file calls.
 */
#include "support/FilePrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "support/PostScriptPrinter.h"
#include "support/TempDir.h"
#include "support/WindowsPath.h"

namespace {
char printerName[] = "Pinwick Test PostScript";
const char* const OUTPUT_NAME = "printed.ps";
const int MAX_PAGES = 50;
const int GHOSTSCRIPT_LIMIT_MS = 30000;
const int POLL_MS = 20;

void deleteOldPrinter()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterA(printerName, &printer, nullptr))
        return;
    DeletePrinter(printer);
    ClosePrinter(printer);
}

// Runs ghostscript, a program of the machine itself, through the shell,
// which leaves a mark when it is done: Wine does not wait for a program
// that is not a Windows one.
bool runGhostscript(const std::string& dir, const std::string& arguments)
{
    const std::string done = dir + "/gs-done";
    // A mark from an earlier run would end the wait below before this run is done.
    DeleteFileA(windowsPath(done).c_str());
    // The mark is made only if ghostscript succeeds, so a failed run shows as the wait running
    // out.
    std::string commandLine = "/bin/sh -c \"/usr/bin/gs -q -dNOPAUSE -dBATCH -dSAFER " + arguments + " && touch " +
                              done + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA("Z:\\bin\\sh", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Looks every 20 ms for up to 30000 ms, which makes 1500 looks before giving up.
    for (int waited = 0; waited < GHOSTSCRIPT_LIMIT_MS; waited += POLL_MS) {
        if (fileExists(windowsPath(done)))
            return true;
        Sleep(POLL_MS);
    }
    return false;
}

// Blanks come back as UTF-8 no-break spaces, and hyphens in some fonts
// as soft hyphens.
std::string trimmed(std::string line)
{
    // Done before the trimming, so that no-break spaces at either end of the line go as well.
    for (size_t at; (at = line.find("\xC2\xA0")) != std::string::npos;)
        line.replace(at, 2, " ");
    for (size_t at; (at = line.find("\xC2\xAD")) != std::string::npos;)
        line.replace(at, 2, "-");
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// Turns the start of an XML attribute value into one character: "&#x41;" gives 'A' and "&amp;"
// gives '&', while an unescaped value gives its first byte.
char decodeCharacter(const char* value)
{
    if (std::strncmp(value, "&#x", 3) == 0) {
        long code = std::strtol(value + 3, nullptr, 16);
        return code == 0xA0 ? ' ' : char(code);
    }
    if (std::strncmp(value, "&amp;", 5) == 0)
        return '&';
    if (std::strncmp(value, "&lt;", 4) == 0)
        return '<';
    if (std::strncmp(value, "&gt;", 4) == 0)
        return '>';
    if (std::strncmp(value, "&quot;", 6) == 0)
        return '"';
    return value[0];
}

// The characters of one page of the extraction's XML form.
std::vector<PrintedGlyph> parseGlyphs(const std::string& xml)
{
    std::vector<PrintedGlyph> glyphs;
    std::istringstream in(xml);
    std::string line;
    // Carried from line to line: a size holds for the characters that follow it until another size
    // appears.
    double size = 0;
    while (std::getline(in, line)) {
        const char* text = line.c_str();
        if (const char* at = std::strstr(text, "size=\""))
            size = std::atof(at + 6);
        if (std::strncmp(text, "<char ", 6) != 0)
            continue;
        // Starts at zero, so that a part of the box that cannot be read stays 0.
        PrintedGlyph glyph = {};
        glyph.size = size;
        std::sscanf(text, "<char bbox=\"%lf %lf %lf %lf\"", &glyph.left, &glyph.top, &glyph.right, &glyph.bottom);
        if (const char* value = std::strstr(text, "c=\""))
            glyph.c = decodeCharacter(value + 3);
        glyphs.push_back(glyph);
    }
    return glyphs;
}
}  // namespace

FilePrinter::FilePrinter(const std::string& ppdUnixPath, const std::string& outputUnixDir) : dir(outputUnixDir)
{
    // Fails when the folder is already there, which does no harm.
    CreateDirectoryA(windowsPath(dir).c_str(), nullptr);
    ready = install(ppdUnixPath);
}

bool FilePrinter::install(const std::string& ppdUnixPath)
{
    // Made afresh, so that its port is this build tree's file.
    deleteOldPrinter();
    return addPostScriptPrinter(printerName, windowsPath(ppdUnixPath), windowsPath(dir + "/" + OUTPUT_NAME));
}

void FilePrinter::clear()
{
    DeleteFileA(windowsPath(dir + "/" + OUTPUT_NAME).c_str());
    // Covers the same page numbers that pages reads.
    for (int page = 1; page <= MAX_PAGES; ++page) {
        DeleteFileA(windowsPath(dir + "/page-" + std::to_string(page) + ".txt").c_str());
        DeleteFileA(windowsPath(dir + "/glyphs-" + std::to_string(page) + ".xml").c_str());
    }
}

bool FilePrinter::printed() const
{
    return fileExists(windowsPath(dir + "/" + OUTPUT_NAME));
}

PrintableArea FilePrinter::printableArea() const
{
    PrintableArea area = {};
    // An information context is enough to ask for measures; without one, the area stays all zero.
    HDC printer = CreateICA("WINSPOOL", printerName, nullptr, nullptr);
    if (!printer)
        return area;
    // Device dots per point: at 600 dots per inch this is 600 / 72, about 8.33, so an offset of
    // 150 dots comes to 18 points.
    const double perPointX = GetDeviceCaps(printer, LOGPIXELSX) / 72.0;
    const double perPointY = GetDeviceCaps(printer, LOGPIXELSY) / 72.0;
    area.left = GetDeviceCaps(printer, PHYSICALOFFSETX) / perPointX;
    area.top = GetDeviceCaps(printer, PHYSICALOFFSETY) / perPointY;
    area.right = area.left + GetDeviceCaps(printer, HORZRES) / perPointX;
    area.bottom = area.top + GetDeviceCaps(printer, VERTRES) / perPointY;
    DeleteDC(printer);
    return area;
}

std::vector<PrintedPage> FilePrinter::pages() const
{
    std::vector<PrintedPage> pages;
    const std::string input = dir + "/" + OUTPUT_NAME;
    // Ghostscript puts the page number, from 1, in place of %d. Both runs must succeed; otherwise
    // the result is empty, as when nothing was printed.
    if (!printed() || !runGhostscript(dir, "-sDEVICE=txtwrite -sOutputFile=" + dir + "/page-%d.txt " + input) ||
        !runGhostscript(dir, "-sDEVICE=txtwrite -dTextFormat=0 -sOutputFile=" + dir + "/glyphs-%d.xml " + input))
        return pages;
    for (int page = 1; page <= MAX_PAGES; ++page) {
        const std::string text = windowsPath(dir + "/page-" + std::to_string(page) + ".txt");
        // The first missing number ends the document.
        if (!fileExists(text))
            break;
        PrintedPage printedPage;
        std::istringstream lines(readFileBytes(text));
        std::string line;
        while (std::getline(lines, line))
            printedPage.lines.push_back(trimmed(line));
        printedPage.glyphs =
            parseGlyphs(readFileBytes(windowsPath(dir + "/glyphs-" + std::to_string(page) + ".xml")));
        pages.push_back(printedPage);
    }
    return pages;
}
