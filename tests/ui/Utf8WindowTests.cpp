// The main window with text in many scripts, as the program runs it: in
// UTF-8 (this binary carries the program's manifest). What the controls
// show is read in UTF-16, as the system holds it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "res/FindDialogIds.h"
#include "res/NoteDialogIds.h"
#include "res/NoteboardNameDialogIds.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "ui/NoteDialog.h"
#include "ui/NoteboardNameDialog.h"
#include "support/WideText.h"
#include "tools/Clipboard.h"
#include "tools/FindDialog.h"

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

// A bitmap of a control's size that the control paints itself into, as it
// paints itself on the screen.
class ControlPicture {
public:
    explicit ControlPicture(HWND control) : dc(CreateCompatibleDC(nullptr))
    {
        RECT area = {};
        GetClientRect(control, &area);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = area.right;
        info.bmiHeader.biHeight = -area.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return;
        old = SelectObject(dc, bitmap);
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageW(control, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        const auto* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + area.right * area.bottom);
    }
    ~ControlPicture()
    {
        if (bitmap) {
            SelectObject(dc, old);
            DeleteObject(bitmap);
        }
        DeleteDC(dc);
    }
    ControlPicture(const ControlPicture&) = delete;
    ControlPicture& operator=(const ControlPicture&) = delete;

    std::vector<DWORD> pixels;

private:
    HDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// Two characters of a script, as a user types them.
struct Script {
    const char* name;
    const wchar_t* first;
    const wchar_t* second;
    // Wine 8's text out, which lists and tabs draw with, draws as boxes the
    // characters beyond the BMP, whatever the font, and Hebrew, for which
    // it takes no linked font (DejaVu Sans and Noto Sans Hebrew tried);
    // edits draw through Uniscribe, which shows both. Windows shows them
    // everywhere.
    bool inListsAndTabs;
};

const Script SCRIPTS[] = {
    {"Greek", L"\u03A9", L"\u0394", true},
    {"Cyrillic", L"\u0416", L"\u0414", true},
    {"Arabic", L"\u0645", L"\u0628", true},
    {"Hebrew", L"\u05D0", L"\u05E9", false},
    {"Chinese", L"\u4E2D", L"\u6587", true},
    {"Japanese", L"\u304B", L"\u30AB", true},
    {"Korean", L"\uD55C", L"\uAE00", true},
    {"Symbols", L"\u23F0", L"\u2705", true},
    {"Emoji", L"\U0001F389", L"\U0001F600", false},
};

// Whether the control, shown each character by show, draws the two as
// themselves. A character that no font of the control has is drawn as the
// same box whatever it is (or as nothing): as a character that is none.
testing::AssertionResult drawsBoth(HWND control, const std::function<void(const wchar_t*)>& show,
                                   const Script& script)
{
    auto picture = [&](const wchar_t* text) {
        show(text);
        return ControlPicture(control).pixels;
    };
    const std::vector<DWORD> first = picture(script.first);
    const std::vector<DWORD> second = picture(script.second);
    const std::vector<DWORD> none[] = {picture(L""), picture(L"\u0378"), picture(L"\U0010FFFD")};
    if (first.empty() || first == second)
        return testing::AssertionFailure() << "both characters look alike, as boxes do";
    for (const std::vector<DWORD>& missing : none)
        if (first == missing || second == missing)
            return testing::AssertionFailure() << "a character looks like nothing, or like a character that is none";
    return testing::AssertionSuccess();
}

class ScriptsShownTest : public MainWindowTest, public testing::WithParamInterface<Script> {};

TEST_P(ScriptsShownTest, TheListAndTheTabsDrawTheCharactersInTheirDefaultFonts)
{
    const Script& script = GetParam();
    if (!script.inListsAndTabs)
        GTEST_SKIP() << "Wine 8 draws these characters in lists and tabs as boxes";
    add(work, "x");
    create();
    EXPECT_TRUE(drawsBoth(
        list(),
        [this](const wchar_t* text) {
            LVITEMW item = {};
            item.pszText = const_cast<wchar_t*>(text);
            SendMessageW(list(), LVM_SETITEMTEXTW, 0, LPARAM(&item));
        },
        script))
        << "the list";
    EXPECT_TRUE(drawsBoth(
        tabs(),
        [this](const wchar_t* text) {
            TCITEMW item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(text);
            SendMessageW(tabs(), TCM_SETITEMW, 0, LPARAM(&item));
        },
        script))
        << "the tabs";
}

TEST_P(ScriptsShownTest, TheNoteDialogsFieldsDrawTheCharacters)
{
    const Script& script = GetParam();
    DialogAnswerer answerer({{IDCANCEL, [&script](HWND dialog) {
                                  for (int field : {NOTE_DIALOG_TITLE, NOTE_DIALOG_TEXT}) {
                                      HWND edit = GetDlgItem(dialog, field);
                                      EXPECT_TRUE(drawsBoth(
                                          edit, [edit](const wchar_t* text) { SetWindowTextW(edit, text); }, script))
                                          << "field " << field;
                                  }
                              }}});
    Note note;
    NoteDialog dialog(GetModuleHandleA(nullptr), nullptr, &note, 0);
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    EXPECT_EQ(answerer.seen().size(), 1u);
}

// The results list, in the dialogs' font.
TEST_P(ScriptsShownTest, TheFindDialogsResultsDrawTheCharacters)
{
    const Script& script = GetParam();
    if (!script.inListsAndTabs)
        GTEST_SKIP() << "Wine 8 draws these characters in lists as boxes";
    DialogAnswerer answerer({{IDCANCEL, [&script](HWND dialog) {
                                  HWND results = GetDlgItem(dialog, IDC_FIND_RESULTS);
                                  EXPECT_TRUE(drawsBoth(
                                      results,
                                      [results](const wchar_t* text) {
                                          SendMessageW(results, LB_RESETCONTENT, 0, 0);
                                          SendMessageW(results, LB_ADDSTRING, 0, LPARAM(text));
                                      },
                                      script));
                              }}});
    Note* found = nullptr;
    FindDialog dialog(GetModuleHandleA(nullptr), nullptr, &file.getBoards(), &found);
    dialog.doModal();
    EXPECT_EQ(answerer.seen().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptsShownTest, testing::ValuesIn(SCRIPTS), CaseName());

}
