// The tools as the program runs them, in UTF-8 (this binary carries the
// program's manifest).
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <string>

#include "res/FindDialogIds.h"
#include "store/NoteFile.h"
#include "support/ClipboardText.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"
#include "support/WideText.h"
#include "tools/Clipboard.h"
#include "tools/FindDialog.h"
#include "tools/ShellRoutines.h"
#include "tools/TextExport.h"

namespace {

std::wstring clipboardUnicode()
{
    std::wstring text = L"<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The other tests here rest on this: the ANSI functions read their bytes in the active code page,
// and in another one the UTF-8 literals would be different characters.
TEST(Utf8Tools, TheProgramRunsInUtf8)
{
    EXPECT_EQ(GetACP(), UINT(CP_UTF8));
}

TEST(Utf8Tools, TheClipboardHoldsTheTextAsUnicodeAndAsTheProgramsBytes)
{
    const std::string text = std::string("first ") + FIVE_SCRIPTS_TEXT + "\r\nsecond";
    ASSERT_EQ(copyTextToClipboard(nullptr, text.c_str()), 1);
    // The text is read back in both formats, since a program that pastes may ask for either.
    EXPECT_EQ(clipboardUnicode(), wideOf(text));
    EXPECT_EQ(clipboardText(), text);
}

// mark is what must stand before the text in the file: nothing for plain ASCII, the three bytes EF
// BB BF otherwise.
struct ExportCase {
    const char* name;
    const char* title;
    const char* mark;
};

class Utf8ExportTest : public testing::TestWithParam<ExportCase> {
};

TEST_P(Utf8ExportTest, AFileBeyondAsciiStartsWithTheUtf8Mark)
{
    const ExportCase& c = GetParam();
    TempDir dir;
    NoteFile file;
    Note* note = new Note;
    note->setTitle(c.title);
    file.addNote(file.addBoard("Home"), note);
    const std::string path = dir.file("export.txt");
    ASSERT_EQ(writeExportFile(nullptr, path.c_str(), file.getBoards().toText(0).chars()), 1);
    const std::string text = file.getBoards().toText(0).chars();
    // The zero is added as a string of length 1, because a "\0" literal would add nothing.
    EXPECT_EQ(readFileBytes(path), c.mark + text + std::string(1, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ExportTest,
                         testing::Values(ExportCase{"ascii", "plain", ""},
                                         ExportCase{"five_scripts", FIVE_SCRIPTS_TEXT, "\xEF\xBB\xBF"}),
                         [](const testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST(Utf8Tools, FindTakesTypedGreekAndListsTheTitleWhole)
{
    NoteFile file;
    Note* note = new Note;
    note->setTitle("\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE4\xB8\xAD");
    note->setText("trip");
    file.addNote(file.addBoard("Home"), note);
    std::wstring listed;
    DialogAnswerer answerer({{IDCANCEL, [&](HWND dialog) {
                                  // These are the capitals of the title's Greek word, whose
                                  // letters after the first are small, so a match needs case to be
                                  // ignored beyond ASCII. The note's text, "trip", cannot match.
                                  SetDlgItemTextW(dialog, IDC_FIND_TEXT, wideOf("\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91").c_str());
                                  // Sent and not posted, so the command has been handled when the
                                  // call returns and the list can be read.
                                  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
                                  HWND results = GetDlgItem(dialog, IDC_FIND_RESULTS);
                                  wchar_t text[64] = {};
                                  // LB_GETTEXT takes no buffer size; the one title expected, seven
                                  // characters long, fits easily. With any other number of rows
                                  // listed stays empty and the comparison fails.
                                  if (SendMessageW(results, LB_GETCOUNT, 0, 0) == 1)
                                      SendMessageW(results, LB_GETTEXT, 0, LPARAM(text));
                                  listed = text;
                              }}});
    Note* found = nullptr;
    FindDialog dialog(GetModuleHandleA(nullptr), nullptr, &file.getBoards(), &found);
    dialog.doModal();
    EXPECT_EQ(utf8Of(listed), note->getTitle());
}

// The file dialog's name field holds MAX_PATH - 1 bytes: a longer path
// starts it cut before the character that does not fit whole.
TEST(Utf8Tools, APathTooLongForTheFileDialogIsCutBetweenCharacters)
{
    // 258 letters and a two-byte character make 260 bytes, one over the 259 that fit. A cut by
    // bytes would keep 259 and end in half a character; the right one keeps the 258 letters.
    const std::string whole = std::string(MAX_PATH - 2, 'a');
    String path((whole + "\xC3\xA9").c_str());
    std::wstring shown = L"<none>";
    DialogAnswerer answerer({{IDCANCEL, [&](HWND dialog) {
                                  wchar_t text[MAX_PATH * 2] = {};
                                  // The name field is a combo box or a plain edit control,
                                  // depending on the dialog's style. A result of 0 means that the
                                  // first is absent or empty, so the second is read.
                                  if (!GetDlgItemTextW(dialog, cmb13, text, MAX_PATH * 2))
                                      GetDlgItemTextW(dialog, edt1, text, MAX_PATH * 2);
                                  shown = text;
                              }}});
    browseForFile(nullptr, "Select a File", 0, path);
    EXPECT_EQ(utf8Of(shown), whole);
}

}
