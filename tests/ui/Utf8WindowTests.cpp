// The main window with text in many scripts, as the program runs it: in
// UTF-8 (this binary carries the program's manifest). What the controls
// show is read in UTF-16, as the system holds it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "res/NoteboardNameDialogIds.h"
#include "support/DialogAnswerer.h"
#include "ui/NoteboardNameDialog.h"
#include "support/WideText.h"
#include "tools/Clipboard.h"

namespace {

const char GREEK[] = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";
const char CHINESE[] = "\xE5\x8C\x97\xE4\xBA\xAC\xE4\xBC\x9A\xE8\xAE\xAE";
const char EMOJI[] = "\xF0\x9F\x8E\x89";
const char CYRILLIC[] = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";

std::vector<std::string> wideRowTitles(HWND list)
{
    std::vector<std::string> titles;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        LVITEMW item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(i), LPARAM(&item));
        titles.push_back(utf8Of(text));
    }
    return titles;
}

std::vector<std::string> wideTabTexts(HWND tabs)
{
    std::vector<std::string> texts;
    const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
        texts.push_back(utf8Of(text));
    }
    return texts;
}

class Utf8WindowTest : public MainWindowTest {
protected:
    // The messages waiting, taken and handed on as the program's own
    // message loop does.
    void pumpAsTheProgram()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
};

TEST_F(Utf8WindowTest, TheListAndTheTabsShowTitlesAndNamesWhole)
{
    work->setName(GREEK);
    add(work, FIVE_SCRIPTS_TEXT);
    add(work, CHINESE);
    create();
    EXPECT_EQ(wideTabTexts(tabs())[0], GREEK);
    EXPECT_EQ(wideRowTitles(list()), (std::vector<std::string>{FIVE_SCRIPTS_TEXT, CHINESE}));
}

TEST_F(Utf8WindowTest, ATitleTypedAndPastedInPlaceIsStoredInUtf8)
{
    Note* note = add(work, "old");
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    const int row = window->noteList().findNote(note);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list(), LVM_EDITLABELA, row, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, wideOf(GREEK).c_str());
    const int end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, WPARAM(end), LPARAM(end));
    // Typed keys arrive as posted characters, taken by the program's loop.
    for (wchar_t typed : wideOf(std::string(" ") + CHINESE + EMOJI))
        PostMessageW(edit, WM_CHAR, WPARAM(typed), 1);
    pumpAsTheProgram();
    ASSERT_EQ(copyTextToClipboard(nullptr, CYRILLIC), 1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    const std::string expected = std::string(GREEK) + " " + CHINESE + EMOJI + CYRILLIC;
    EXPECT_EQ(note->getTitle(), expected);
    EXPECT_EQ(wideRowTitles(list())[size_t(row)], expected);
}

// Keys typed into a dialog come through the dialog's own loop.
TEST(Utf8Dialog, ANameTypedIntoTheDialogKeepsEveryCharacter)
{
    const std::string typed = std::string(GREEK) + " " + CHINESE + EMOJI;
    DialogAnswerer answerer({{IDOK, [&](HWND dialog) {
                                  HWND edit = GetDlgItem(dialog, NOTEBOARD_NAME_EDIT);
                                  for (wchar_t c : wideOf(typed))
                                      PostMessageW(edit, WM_CHAR, WPARAM(c), 1);
                              }}});
    String name;
    NoteboardNameDialog dialog(GetModuleHandleA(nullptr), nullptr, &name, "Name");
    ASSERT_EQ(dialog.doModal(), IDOK);
    EXPECT_STREQ(name.chars(), typed.c_str());
}

}
