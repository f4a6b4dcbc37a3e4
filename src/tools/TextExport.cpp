/*
 * Turns the noteboards into one text and hands it to the clipboard or to a file. The file path
 * asks for a name first, then builds the text and passes it to writeExportFile, which reports its
 * own failures.
 */
#include "tools/TextExport.h"

#include <cstring>

#include "res/StringIds.h"
#include "store/NoteboardList.h"
#include "store/Utf8.h"
#include "tools/Clipboard.h"
#include "tools/ShellRoutines.h"

namespace {
const char UTF8_MARK[] = "\xEF\xBB\xBF";
}

void exportToClipboard(HWND owner, const NoteboardList& boards, int monthFirstDates)
{
    String text = boards.toText(monthFirstDates);
    copyTextToClipboard(owner, text.chars());
}

void exportToFile(HWND owner, const NoteboardList& boards, int monthFirstDates)
{
    String title(STR_EXPORT_TITLE);
    String path;
    // Cancelling ends the command before any text is built.
    if (!browseForFile(owner, title.chars(), 1, path))
        return;
    String text = boards.toText(monthFirstDates);
    writeExportFile(owner, path.chars(), text.chars());
}

int writeExportFile(HWND owner, const char* path, const char* text)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        messageBoxId(owner, STR_OPEN_FILE_FAILED, MB_ICONWARNING);
        return 0;
    }
    // The terminating zero is counted, so "abc" gives 4 and an empty text 1.
    const DWORD size = DWORD(std::strlen(text) + 1);
    // Text beyond ASCII says it is UTF-8, so that editors read it as such;
    // ASCII text is written as it is.
    BOOL wrote = TRUE;
    // The zero is left out of the test. Under another code page the text is not UTF-8 and gets no
    // mark.
    if (GetACP() == CP_UTF8 && !isAscii(text, size - 1)) {
        DWORD markWritten = 0;
        wrote = WriteFile(file, UTF8_MARK, sizeof UTF8_MARK - 1, &markWritten, nullptr) &&
                markWritten == sizeof UTF8_MARK - 1;
    }
    DWORD written = 0;
    wrote = wrote && WriteFile(file, text, size, &written, nullptr);
    // Closing is where a full disk may show itself last.
    BOOL closed = CloseHandle(file);
    // A short write counts as a failure, even when WriteFile itself succeeded.
    if (!wrote || written != size || !closed) {
        messageBoxId(owner, STR_WRITE_FILE_FAILED, MB_ICONWARNING);
        return 0;
    }
    return 1;
}
