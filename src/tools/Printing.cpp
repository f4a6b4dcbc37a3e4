#include "tools/Printing.h"

#include <new>

#include "app/Dpi.h"
#include "res/StringIds.h"
#include "store/String.h"
#include "tools/CommonDialogs.h"
#include "tools/PrintProgressDialog.h"
#include "tools/ShellRoutines.h"

int printCancelled = 0;
HWND printProgressWindow = nullptr;

namespace {
// Rows and the pieces measured for them are short: a buffer on the stack
// serves them, the heap only a longer one, softly.
const int WIDE_ON_STACK = 1024;

// The text as UTF-16: the ANSI text functions of a printer take the code
// page of the font's character set, not the program's own. 0 when a long
// text finds no memory.
int drawText(HDC printer, const char* text, int length, RECT* area, UINT flags)
{
    const int units = length > 0 ? MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0) : 0;
    wchar_t onStack[WIDE_ON_STACK];
    wchar_t* wide = units <= WIDE_ON_STACK ? onStack : new (std::nothrow) wchar_t[units];
    if (!wide)
        return 0;
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, wide, units);
    const int height = DrawTextW(printer, wide, units, area, flags);
    if (wide != onStack)
        delete[] wide;
    return height;
}
}  // namespace

namespace {
const UINT MEASURE_FLAGS = DT_NOPREFIX | DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE;
const UINT DRAW_FLAGS = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE;
// Most rows of a page hold fewer bytes: a text this short is measured whole
// first, a longer one in steps that grow from here.
const int FIRST_MEASURE = 128;

enum class PrintResult { DONE, CANCELLED, FAILED };

// A stretch of the caller's text; printing lays out and draws such views
// of the text and copies nothing of it.
struct TextSpan {
    const char* chars;
    int length;
};

// The lines of a text, one at a time: a line ends at CR, at LF or at a
// CR LF pair.
class LineReader {
public:
    explicit LineReader(const char* text) : rest(text) {}

    bool atEnd() const { return *rest == '\0'; }
    TextSpan next()
    {
        const char* end = rest;
        while (*end && *end != '\r' && *end != '\n')
            ++end;
        TextSpan line = {rest, int(end - rest)};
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

bool breaksWords(char c)
{
    return c == ' ' || c == '\t';
}

// In a text of several bytes to a character, bytes from 0x80 to 0xBF go
// on the character before them.
bool continuesCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0xBF;
}

// Wraps the lines of a text into rows as wide as the page: a row ends at a
// blank or a tab, so that words stay whole, and a word wider than the
// whole row goes on over the rows after it, broken between two characters.
class RowBreaker {
public:
    RowBreaker(HDC printer, int width) : printer(printer), width(width) {}

    // The next row of what is left of a line; the rest of the line moves on
    // past it and the blanks after it.
    TextSpan takeRow(TextSpan& rest) const
    {
        int end = fittingBytes(rest);
        if (end < rest.length && !breaksWords(rest.chars[end])) {
            int wordStart = end;
            while (wordStart > 0 && !breaksWords(rest.chars[wordStart - 1]))
                --wordStart;
            end = wordStart > 0 ? wordStart : cutInWord(rest, end);
        }
        const TextSpan row = {rest.chars, end};
        while (end < rest.length && breaksWords(rest.chars[end]))
            ++end;
        rest = {rest.chars + end, rest.length - end};
        return row;
    }

    // How many rows a line takes, counted up to the limit and no further.
    int rowsOf(TextSpan line, int limit) const
    {
        int rows = 1;
        takeRow(line);
        while (line.length > 0 && rows <= limit) {
            takeRow(line);
            ++rows;
        }
        return rows;
    }

private:
    int widthOf(const char* text, int length) const
    {
        RECT box = {0, 0, 0, 0};
        drawText(printer, text, length, &box, MEASURE_FLAGS);
        return box.right - box.left;
    }

    // How many bytes from the start fit into the row. Widths grow with the
    // length: a length that fits is doubled until one does not, and the gap
    // is then halved, so a long line is never measured much beyond a row.
    int fittingBytes(TextSpan text) const
    {
        int fits = 0;
        int tried = text.length < FIRST_MEASURE ? text.length : FIRST_MEASURE;
        while (widthOf(text.chars, tried) <= width) {
            fits = tried;
            if (tried == text.length)
                return fits;
            tried = tried > text.length / 2 ? text.length : tried * 2;
        }
        int tooWide = tried;
        while (tooWide - fits > 1) {
            const int middle = fits + (tooWide - fits) / 2;
            if (widthOf(text.chars, middle) <= width)
                fits = middle;
            else
                tooWide = middle;
        }
        return fits;
    }

    // Where a word wider than the row is cut: after the last character that
    // fits, never inside one (no character has more than four bytes), and
    // after at least one character, however wide.
    static int cutInWord(TextSpan word, int fits)
    {
        if (fits == 0) {
            int end = 1;
            while (end < word.length && end < 4 && continuesCharacter(word.chars[end]))
                ++end;
            return end;
        }
        for (int cut = fits; cut > 0 && cut > fits - 4; --cut)
            if (!continuesCharacter(word.chars[cut]))
                return cut;
        return fits;
    }

    HDC printer;
    int width;
};

// The pages of a job: rows go onto them from the top down, and a page is
// started only when a row comes for it. A page takes at least one row,
// however tall.
class PageWriter {
public:
    PageWriter(HDC printer, const RECT& area, int rowHeight) : printer(printer), area(area), rowHeight(rowHeight) {}

    bool hasRowsOnPage() const { return rowsOnPage > 0; }
    bool printedAny() const { return printed; }

    // Rows that still fit below what the page holds; a page yet to be
    // started holds a whole page of them.
    int rowsLeft() const { return (pageOpen ? area.bottom - top : area.bottom - area.top) / rowHeight; }

    // 0 when the printer refuses to start or end a page.
    int put(TextSpan row)
    {
        if (pageOpen && rowsOnPage > 0 && top + rowHeight > area.bottom && !endPage())
            return 0;
        if (!pageOpen) {
            if (StartPage(printer) <= 0)
                return 0;
            pageOpen = true;
            top = area.top;
            rowsOnPage = 0;
        }
        RECT box = {area.left, top, area.right, area.bottom};
        if (row.length > 0)
            drawText(printer, row.chars, row.length, &box, DRAW_FLAGS);
        top += rowHeight;
        ++rowsOnPage;
        printed = true;
        return 1;
    }

    int endPage()
    {
        if (!pageOpen)
            return 1;
        pageOpen = false;
        rowsOnPage = 0;
        return EndPage(printer) > 0;
    }

private:
    HDC printer;
    RECT area;
    int rowHeight;
    int top = 0;
    int rowsOnPage = 0;
    bool pageOpen = false;
    bool printed = false;
};

// The printer the user picks, or null; only the device context is kept.
HDC askForPrinter(HWND owner)
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    if (!printDialog(&dialog))
        return nullptr;
    if (dialog.hDevMode)
        GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames)
        GlobalFree(dialog.hDevNames);
    if (!dialog.hDC)
        messageBoxId(owner, STR_PRINT_DIALOG_FAILED, MB_ICONWARNING);
    return dialog.hDC;
}

// Font heights are chosen in pixels of the system's DPI, whatever the DPI
// of the monitor the program is on; the printer has more of them to the
// inch, so the printing copy of the font is scaled to keep its size.
HFONT printerFont(HFONT screenFont, HDC printer)
{
    LOGFONTA logFont;
    if (!screenFont || GetObjectA(screenFont, sizeof logFont, &logFont) != sizeof logFont)
        return nullptr;
    const int screenDpi = systemDpi();
    logFont.lfHeight = MulDiv(logFont.lfHeight, GetDeviceCaps(printer, LOGPIXELSY), screenDpi);
    logFont.lfWidth = MulDiv(logFont.lfWidth, GetDeviceCaps(printer, LOGPIXELSX), screenDpi);
    return CreateFontIndirectA(&logFont);
}

// The page less half an inch on every side, in printer pixels.
RECT printableRect(HDC printer)
{
    RECT page = {0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    InflateRect(&page, -GetDeviceCaps(printer, LOGPIXELSX) / 2, -GetDeviceCaps(printer, LOGPIXELSY) / 2);
    return page;
}

int rowHeightOf(HDC printer)
{
    TEXTMETRICA metrics = {};
    GetTextMetricsA(printer, &metrics);
    const int height = metrics.tmHeight + metrics.tmExternalLeading;
    return height > 0 ? height : 1;
}

// Prints the lines row by row; an empty line keeps its height as a blank
// row while more text follows it, and an empty text prints one page.
PrintResult printLines(HDC printer, const char* text)
{
    const RECT area = printableRect(printer);
    const RowBreaker breaker(printer, area.right - area.left);
    PageWriter pages(printer, area, rowHeightOf(printer));
    LineReader lines(text);
    while (!lines.atEnd()) {
        TextSpan rest = lines.next();
        // The empty line at the very end is left out, so it cannot start a
        // page of nothing.
        if (rest.length == 0 && lines.atEnd())
            break;
        // A line that fits on a page is not split over two: one that does
        // not fit below what the page holds opens the next page.
        const int rowsLeft = pages.rowsLeft();
        if (pages.hasRowsOnPage() && breaker.rowsOf(rest, rowsLeft) > rowsLeft && !pages.endPage())
            return PrintResult::FAILED;
        do {
            // Not every system calls the abort procedure while a job runs:
            // the progress box gets its messages here, row by row.
            printAbortProc(printer, 0);
            if (printCancelled) {
                pages.endPage();
                return PrintResult::CANCELLED;
            }
            if (!pages.put(rest.length > 0 ? breaker.takeRow(rest) : rest))
                return PrintResult::FAILED;
        } while (rest.length > 0);
    }
    if (!pages.printedAny() && !pages.put(TextSpan{"", 0}))
        return PrintResult::FAILED;
    return pages.endPage() ? PrintResult::DONE : PrintResult::FAILED;
}

// A job that is cancelled or fails on the way is aborted, so that the
// printer drops what it has of it.
PrintResult printDocument(HDC printer, const char* text)
{
    String docName(STR_CAPTION);
    if (docName.isEmpty())
        return PrintResult::FAILED;
    DOCINFOA document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = docName.chars();
    // The job starts with a call of the abort procedure: a cancel before it
    // fails the start.
    if (StartDocA(printer, &document) <= 0)
        return printCancelled ? PrintResult::CANCELLED : PrintResult::FAILED;
    PrintResult result = printCancelled ? PrintResult::CANCELLED : printLines(printer, text);
    if (result == PrintResult::DONE && EndDoc(printer) <= 0)
        result = PrintResult::FAILED;
    if (result != PrintResult::DONE)
        AbortDoc(printer);
    return printCancelled ? PrintResult::CANCELLED : result;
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
    const PrintResult result = printDocument(printer, text ? text : "");
    if (scaled) {
        SelectObject(printer, previous);
        DeleteObject(scaled);
    }
    DeleteDC(printer);
    EnableWindow(owner, TRUE);
    if (printProgressWindow)
        DestroyWindow(printProgressWindow);
    printProgressWindow = nullptr;
    if (result == PrintResult::FAILED)
        messageBoxId(owner, STR_PRINT_FAILED, MB_ICONWARNING);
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
