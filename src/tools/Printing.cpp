#include "tools/Printing.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "res/StringIds.h"
#include "store/String.h"
#include "tools/PrintProgressDialog.h"
#include "tools/ShellRoutines.h"

int printCancelled = 0;
HWND printProgressWindow = nullptr;

namespace {
const UINT MEASURE_FLAGS = DT_NOPREFIX | DT_CALCRECT | DT_EXTERNALLEADING | DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK;
const UINT DRAW_FLAGS = DT_NOPREFIX | DT_EXTERNALLEADING | DT_EXPANDTABS | DT_WORDBREAK;

// The lines of a text, one at a time: a line ends at CR, at LF or at a
// CR LF pair.
class LineReader {
public:
    explicit LineReader(const char* text) : rest(text) {}

    bool atEnd() const { return *rest == '\0'; }
    String next()
    {
        const char* end = rest;
        while (*end && *end != '\r' && *end != '\n')
            ++end;
        String line;
        if (end != rest)
            line = String(std::string(rest, end).c_str());
        rest = end;
        if (*rest == '\r' && rest[1] == '\n')
            rest += 2;
        else if (*rest)
            ++rest;
        return line;
    }

private:
    const char* rest;
};

// The printer the user picks, or null; only the device context is kept.
HDC askForPrinter(HWND owner)
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    if (!PrintDlgA(&dialog))
        return nullptr;
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (!dialog.hDC)
        messageBoxId(owner, STR_PRINT_DIALOG_FAILED, MB_ICONWARNING);
    return dialog.hDC;
}

// Font heights are chosen in screen pixels; the printer has more of them
// to the inch, so the printing copy of the font is scaled to keep its size.
HFONT printerFont(HFONT screenFont, HDC printer)
{
    LOGFONTA logFont;
    if (!screenFont || GetObjectA(screenFont, sizeof logFont, &logFont) != sizeof logFont)
        return nullptr;
    HDC screen = GetDC(nullptr);
    logFont.lfHeight = MulDiv(logFont.lfHeight, GetDeviceCaps(printer, LOGPIXELSY), GetDeviceCaps(screen, LOGPIXELSY));
    logFont.lfWidth = MulDiv(logFont.lfWidth, GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    return CreateFontIndirectA(&logFont);
}

// The page less half an inch on every side, in printer pixels.
RECT printableRect(HDC printer)
{
    RECT page = {0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    InflateRect(&page, -GetDeviceCaps(printer, LOGPIXELSX) / 2, -GetDeviceCaps(printer, LOGPIXELSY) / 2);
    return page;
}

// The text as UTF-16: the ANSI text functions of a printer take the code
// page of the font's character set, not the program's own.
int drawText(HDC printer, const char* text, int length, RECT* area, UINT flags)
{
    const int bytes = length < 0 ? int(std::strlen(text)) : length;
    std::wstring wide(size_t(MultiByteToWideChar(CP_ACP, 0, text, bytes, nullptr, 0)), L'\0');
    if (!wide.empty())
        MultiByteToWideChar(CP_ACP, 0, text, bytes, &wide[0], int(wide.size()));
    return DrawTextW(printer, wide.c_str(), int(wide.size()), area, flags);
}

int lineHeight(HDC printer, const char* text, int length, const RECT& area)
{
    RECT measured = area;
    return drawText(printer, text, length, &measured, MEASURE_FLAGS);
}

int lineHeight(HDC printer, const String& line, const RECT& area)
{
    return lineHeight(printer, line.chars(), -1, area);
}

// How much of a line too tall for a whole page fits on one: the longest
// start that does, cut after its last blank so that words stay whole.
int fittingLength(HDC printer, const String& line, const RECT& page)
{
    const int pageHeight = page.bottom - page.top;
    int fits = 1;
    int tooLong = line.length();
    while (tooLong - fits > 1) {
        const int middle = fits + (tooLong - fits) / 2;
        if (lineHeight(printer, line.chars(), middle, page) <= pageHeight)
            fits = middle;
        else
            tooLong = middle;
    }
    for (int end = fits; end > 1; --end) {
        const char c = line.chars()[end - 1];
        if (c == ' ' || c == '\t')
            return end;
    }
    return fits;
}

// What is left of a line after its first part, without the blanks at
// which the page broke it.
String restOfLine(const String& line, int printed)
{
    const char* rest = line.chars() + printed;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    return String(rest);
}

// Prints the lines page by page; an empty line keeps its height as a blank.
void printPages(HDC printer, const RECT& printable, LineReader& lines, String& line)
{
    String blank(STR_SPACE);
    while (!line.isEmpty()) {
        RECT area = printable;
        int pagePrinted = 0;
        if (StartPage(printer) <= 0)
            break;
        for (;;) {
            // Not every system calls the abort procedure while a job runs:
            // the progress box gets its messages here, line by line.
            printAbortProc(printer, 0);
            int height = lineHeight(printer, line, area);
            if (printCancelled || line.isEmpty())
                break;
            if (height > area.bottom - area.top && pagePrinted)
                break;
            // A line taller than a whole page is not cut off at its foot: the
            // part that fits goes here, the rest onto the pages after.
            String rest;
            if (height > area.bottom - area.top) {
                const int fits = fittingLength(printer, line, area);
                rest = restOfLine(line, fits);
                line = line.left(fits);
                height = lineHeight(printer, line, area);
            }
            RECT drawn = area;
            drawText(printer, line.chars(), -1, &drawn, DRAW_FLAGS);
            pagePrinted = 1;
            area.top += height;
            if (!rest.isEmpty()) {
                line = rest;
                continue;
            }
            // An empty line keeps its height while more text follows it; the
            // one at the very end is left out, so it cannot start a page of
            // nothing.
            line = lines.next();
            if (line.isEmpty() && !lines.atEnd())
                line = blank;
        }
        if (EndPage(printer) <= 0 || printCancelled)
            break;
    }
}

void printDocument(HDC printer, const char* text)
{
    String docName(STR_CAPTION);
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = docName.chars();
    if (StartDocA(printer, &document) <= 0)
        return;
    LineReader lines(text);
    String line = lines.next();
    // An empty text still prints one page.
    if (line.isEmpty())
        line = String(STR_SPACE);
    if (printCancelled) {
        AbortDoc(printer);
        return;
    }
    printPages(printer, printableRect(printer), lines, line);
    if (printCancelled || EndDoc(printer) <= 0)
        AbortDoc(printer);
}
}  // namespace

void printText(HWND owner, const char* text, HFONT font)
{
    HDC printer = askForPrinter(owner);
    if (!printer)
        return;
    printCancelled = 0;
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    PrintProgressDialog progress(instance, owner);
    progress.create();
    printProgressWindow = progress.handle();
    EnableWindow(owner, FALSE);
    SetAbortProc(printer, printAbortProc);

    HFONT scaled = printerFont(font, printer);
    HGDIOBJ previous = scaled ? SelectObject(printer, scaled) : nullptr;
    printDocument(printer, text ? text : "");
    if (scaled) {
        SelectObject(printer, previous);
        DeleteObject(scaled);
    }
    DeleteDC(printer);
    EnableWindow(owner, TRUE);
    if (printProgressWindow)
        DestroyWindow(printProgressWindow);
    printProgressWindow = nullptr;
}

BOOL CALLBACK printAbortProc(HDC, int)
{
    MSG msg;
    while (!printCancelled && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (printProgressWindow && IsDialogMessageA(printProgressWindow, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return printCancelled ? FALSE : TRUE;
}
