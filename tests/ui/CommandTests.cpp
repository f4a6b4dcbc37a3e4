// The note commands, the list's notifications and the greying of the menus.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "res/FindDialogIds.h"
#include "res/resource.h"
#include "support/CaseName.h"
#include "support/DialogAnswerer.h"
#include "tools/Clipboard.h"
#include "support/TableText.h"

namespace {

using Titles = std::vector<std::string>;

// Work holds c, b, a in that order; the list shows them sorted.
class NoteCommandTest : public MainWindowTest {
protected:
    // Whether the row is drawn in a colour of its own, as a selected row is.
    bool rowShowsSelected(int row)
    {
        // Paints whatever is still pending first. The pixel below is read from the screen, so a
        // row whose colour has just changed would otherwise be sampled in its old state.
        UpdateWindow(list());
        RECT r = {};
        // The message reads from left which part of the row is wanted and then overwrites the
        // whole rectangle, so this must be set before the send.
        r.left = LVIR_LABEL;
        SendMessageA(list(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
        HDC dc = GetDC(list());
        // Samples one pixel inside the label's left edge at half the row's height: top 20 and
        // bottom 37 give y = 28. The row has to be on screen, since GetPixel returns CLR_INVALID
        // outside the visible area and that differs from the window colour too.
        COLORREF background = GetPixel(dc, r.left + 1, (r.top + r.bottom) / 2);
        ReleaseDC(list(), dc);
        // Compares with the plain background instead of the highlight colour, so a selection drawn
        // in another colour while the list lacks the focus counts as well.
        return background != GetSysColor(COLOR_WINDOW);
    }

    // Stops short of creating the window. Each test calls create() itself, after it has made its
    // own changes to notes and settings.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        add(work, "a");
        add(work, "b");
        add(work, "c");
        add(home, "h");
    }

    // The most recently deleted title comes first: deleting a, b and c in turn gives c, b, a.
    Titles deletedTitles() { return titlesOf(file.getDeletedNotes()); }
    // Gives an empty note clipboard a printable name, so the case tables can state it as plain
    // text and no null title is compared.
    std::string clipboardNoteTitle()
    {
        return file.getClipboardNote() ? file.getClipboardNote()->getTitle() : "<none>";
    }
};

// One command and the state expected after it. rows is in the list's sorted order while board is
// in the order the notes are stored, so the two differ even when nothing changes. A null selected
// means that no row is selected before the command.
struct NoteCommandCase {
    const char* name;
    int command;
    const char* selected;
    Titles rows;
    Titles board;
    Titles deleted;
    const char* clipboardNote;
    const char* selectedAfter;
};

class NoteCommand : public NoteCommandTest, public testing::WithParamInterface<NoteCommandCase> {};

// Runs one command from a fresh window and compares every place it may touch: the rows, the board,
// the deleted notes, the note clipboard and the selection. A command that does its main work but
// spoils one of the others fails here.
TEST_P(NoteCommand, ChangesTheStoreAndTheList)
{
    const NoteCommandCase& c = GetParam();
    create();
    if (c.selected)
        select(c.selected);
    command(c.command);
    EXPECT_EQ(rowTitles(list()), c.rows);
    EXPECT_EQ(titlesOf(*work), c.board);
    EXPECT_EQ(deletedTitles(), c.deleted);
    EXPECT_EQ(clipboardNoteTitle(), c.clipboardNote);
    EXPECT_EQ(selectedTitle(), c.selectedAfter);
    // Home is not on display, so none of the commands may reach it.
    EXPECT_EQ(titlesOf(*home), Titles{"h"});
}

// The same three notes in two orders: as the list sorts them, and as Work stores them with the
// latest added in front.
const Titles ALL_ROWS = {"a", "b", "c"};
const Titles ALL_NOTES = {"c", "b", "a"};

// Cut is expected to equal Copy and Delete together: with b selected, b leaves the board, joins
// the deleted notes and lies on the note clipboard. Delete and Cut leave no row selected, whereas
// Copy keeps the selection. With nothing to act on, each command must leave everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteCommand,
    testing::Values(
        NoteCommandCase{"Delete", IDM_DELETE_NOTE, "b", {"a", "c"}, {"c", "a"}, {"b"}, "<none>", "<none>"},
        NoteCommandCase{"DeleteNothingSelected", IDM_DELETE_NOTE, nullptr, ALL_ROWS, ALL_NOTES, {}, "<none>",
                        "<none>"},
        NoteCommandCase{"Copy", IDM_COPY_NOTE, "b", ALL_ROWS, ALL_NOTES, {}, "b", "b"},
        NoteCommandCase{"CopyNothingSelected", IDM_COPY_NOTE, nullptr, ALL_ROWS, ALL_NOTES, {}, "<none>",
                        "<none>"},
        NoteCommandCase{"Cut", IDM_CUT_NOTE, "b", {"a", "c"}, {"c", "a"}, {"b"}, "b", "<none>"},
        NoteCommandCase{"CutNothingSelected", IDM_CUT_NOTE, nullptr, ALL_ROWS, ALL_NOTES, {}, "<none>",
                        "<none>"},
        NoteCommandCase{"PasteBeforeAnyCopy", IDM_PASTE_NOTE, "b", ALL_ROWS, ALL_NOTES, {}, "<none>", "b"},
        NoteCommandCase{"UndoWithNothingDeleted", IDM_UNDO_DELETE, "b", ALL_ROWS, ALL_NOTES, {}, "<none>", "b"}),
    CaseName());

TEST_F(NoteCommandTest, DeleteThreeThenUndoThreeNewestFirstIntoTheBoardOnDisplay)
{
    create();
    // A deletion clears the selection, so each title has to be selected anew.
    for (const char* title : {"a", "b", "c"}) {
        select(title);
        command(IDM_DELETE_NOTE);
    }
    EXPECT_EQ(titlesOf(*work), Titles{});
    EXPECT_EQ(deletedTitles(), (Titles{"c", "b", "a"}));
    // Tab 1 is Home. The notes were deleted from Work, so whatever undo brings back from here on
    // shows that it goes to the board on display and not to the one the note came from.
    window->boardTabs().select(1);
    window->refreshList();
    // Each restored note goes to the front of the board, so Home grows from h to c h, then b c h,
    // then a b c h. Undoing newest first thus ends in alphabetical order, the same as the sorted
    // rows.
    for (const char* expected : {"c", "b", "a"}) {
        command(IDM_UNDO_DELETE);
        EXPECT_EQ(selectedTitle(), expected);
    }
    EXPECT_EQ(titlesOf(*home), (Titles{"a", "b", "c", "h"}));
    EXPECT_EQ(rowTitles(list()), (Titles{"a", "b", "c", "h"}));

    // Windows sends this message when a menu is about to open. No menu opens here, so it is sent
    // by hand to bring the greying up to date before the state is read.
    SendMessageA(window->handle(), WM_INITMENU, 0, 0);
    EXPECT_TRUE(GetMenuState(GetMenu(window->handle()), IDM_UNDO_DELETE, MF_BYCOMMAND) & MF_GRAYED);
    // Greying does not stop a command that is sent straight to the window, so the command itself
    // must also cope with having nothing to restore.
    command(IDM_UNDO_DELETE);
    EXPECT_EQ(titlesOf(*home), (Titles{"a", "b", "c", "h"}));
}

TEST_F(NoteCommandTest, CutOnOneBoardPastedTwiceOnAnotherGivesTwoCopiesAndTheClipboardText)
{
    // Work holds c, b, a, so the node after the first is b.
    Note* b = work->noteAt(work->first()->next);
    b->setText("the text of b");
    // Puts a known text on the clipboard beforehand, so that the text found later can only have
    // come from the cut.
    ASSERT_EQ(copyTextToClipboard(nullptr, "before"), 1);
    create();
    select("b");
    command(IDM_CUT_NOTE);
    // The title and the text each end in a line break. The note has no alarm, so no alarm line
    // stands between them.
    EXPECT_EQ(clipboardText(), "b\r\nthe text of b\r\n");
    window->boardTabs().select(1);
    window->refreshList();
    command(IDM_PASTE_NOTE);
    command(IDM_PASTE_NOTE);
    ASSERT_EQ(titlesOf(*home), (Titles{"b", "b", "h"}));
    // Both pastes went to the front, so the two copies are the first two notes of Home.
    Note* first = home->firstNote();
    Note* second = home->noteAt(home->first()->next);
    EXPECT_NE(first, second);
    EXPECT_NE(first, file.getClipboardNote());
    // Changes one copy and reads the other. Were title or text shared between the copies, the
    // change would show up in the second.
    first->setTitle("changed");
    EXPECT_STREQ(second->getTitle(), "b");
    EXPECT_STREQ(second->getText(), "the text of b");
    EXPECT_EQ(rowsOf(list()).size(), 3u);
    EXPECT_EQ(titlesOf(*work), (Titles{"c", "a"}));
}

TEST_F(NoteCommandTest, CopyPutsTheNoteTextWithMonthFirstDatesOnTheClipboard)
{
    Note* a = work->noteAt(work->last());
    Alarm alarm;
    // The 5th of July has a day and a month that can change places and still make a valid date, so
    // 07-05 in the result proves that the month comes first.
    alarm.assignTime(DateTime(2030, 7, 5, 9, 5));
    a->setAlarm(&alarm);
    file.getSettings().monthFirstDates = 1;
    create();
    select("a");
    command(IDM_COPY_NOTE);
    // The note has no text of its own, so only the line break that ends the text follows the alarm
    // line.
    EXPECT_EQ(clipboardText(), "a\r\nAlarm : 09:05, Friday, 07-05-2030.\r\n\r\n");
}

// What is selected, kept or being edited, and the exact set of items that must then be grey. Items
// of GREYABLE missing from greyed must be enabled.
struct GreyingCase {
    const char* name;
    const char* selected;
    bool clipboardNote;
    bool deletedNote;
    bool editing;
    std::set<int> greyed;
};

// The items that need a selected note, whatever kind of note it is.
const std::set<int> NOTE_ITEMS = {IDM_EDIT_NOTE, IDM_CUT_NOTE, IDM_COPY_NOTE, IDM_DELETE_NOTE, IDM_PRINT_NOTE};
// Every item whose greying is compared in both directions. The exports and Print All appear here
// because editing a title greys them, while the lack of a selection does not.
const std::set<int> GREYABLE = {IDM_EDIT_NOTE,    IDM_CUT_NOTE,         IDM_COPY_NOTE,   IDM_DELETE_NOTE,
                                IDM_PRINT_NOTE,   IDM_PASTE_NOTE,       IDM_UNDO_DELETE, IDM_OPEN_LINKED_FILE,
                                IDM_EXPORT_FILE,  IDM_EXPORT_CLIPBOARD, IDM_PRINT_ALL};
// These must stay enabled in all the cases, even while a title is being edited.
const std::set<int> NEVER_GREYED = {IDM_HIDE,          IDM_FIND,           IDM_OPTIONS,         IDM_EXIT,
                                    IDM_ADD_NOTE,      IDM_ADD_NOTEBOARD,  IDM_RENAME_NOTEBOARD,
                                    IDM_DELETE_NOTEBOARD, IDM_PRINT_NOTEBOARD, IDM_ABOUT, IDM_HELP, IDM_LICENSE};

// Takes the set by value, so the shared constant passed in stays unchanged and the caller gets an
// enlarged copy.
std::set<int> with(std::set<int> items, std::initializer_list<int> more)
{
    items.insert(more);
    return items;
}

class Greying : public NoteCommandTest, public testing::WithParamInterface<GreyingCase> {};

TEST_P(Greying, FollowsTheSelectionTheKeptNotesAndTitleEditing)
{
    const GreyingCase& c = GetParam();
    // The link is added last and so stands first: link, c, b, a. The copy below therefore takes
    // the link and the deletion takes a, which leaves the rows that the cases select in place.
    add(work, "link", nullptr, 1);
    if (c.clipboardNote)
        file.copyNote(*work->firstNote());
    if (c.deletedNote)
        file.deleteNote(work->noteAt(work->last()));
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    if (c.selected)
        select(c.selected);
    if (c.editing) {
        // Edits row 0 whichever row the case selected. The expected set is the whole of GREYABLE,
        // so it does not matter whose title is open.
        ASSERT_NE(SendMessageA(list(), LVM_EDITLABELA, 0, 0), 0);
        ASSERT_TRUE(window->isLabelEditing());
    }
    SendMessageA(w, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(w)), 0);
    for (int id : GREYABLE) {
        bool greyed = GetMenuState(GetMenu(w), id, MF_BYCOMMAND) & MF_GRAYED;
        // Fails both for an item that is grey without reason and for one that should be grey and
        // is not. The id is printed because the loop covers many items.
        EXPECT_EQ(greyed, c.greyed.count(id) == 1) << id;
    }
    // For an id that the menu lacks, GetMenuState returns all bits set, which reads as grey. The
    // loop therefore also proves that each of these items exists.
    for (int id : NEVER_GREYED)
        EXPECT_FALSE(GetMenuState(GetMenu(w), id, MF_BYCOMMAND) & MF_GRAYED) << id;
    // Closes the editor before the fixture takes the window down.
    if (c.editing)
        SendMessageA(list(), LVM_CANCELEDITLABEL, 0, 0);
}

// The cases build on each other: a plain note enables the note items, a file link also enables
// opening the file, and a kept copy and a deleted note enable Paste and Undo. The last case has
// all of these at once and still expects everything grey, so editing outweighs the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, Greying,
    testing::Values(
        GreyingCase{"NothingSelectedNothingKept", nullptr, false, false, false,
                    with(NOTE_ITEMS, {IDM_PASTE_NOTE, IDM_UNDO_DELETE, IDM_OPEN_LINKED_FILE})},
        GreyingCase{"PlainNoteSelected", "b", false, false, false,
                    {IDM_PASTE_NOTE, IDM_UNDO_DELETE, IDM_OPEN_LINKED_FILE}},
        GreyingCase{"FileLinkSelected", "link", false, false, false, {IDM_PASTE_NOTE, IDM_UNDO_DELETE}},
        GreyingCase{"CopiedAndDeletedNothingSelected", nullptr, true, true, false,
                    with(NOTE_ITEMS, {IDM_OPEN_LINKED_FILE})},
        GreyingCase{"TitleEditedWithEverythingAtHand", "link", true, true, true, GREYABLE}),
    CaseName());

class LabelEditing : public NoteCommandTest, public testing::WithParamInterface<int> {};

// The parameter is the key that ends the editing. Both keys run the same steps after the same
// typing, and only the expected title and modified mark differ.
TEST_P(LabelEditing, ReturnStoresTheTitleAndEscapeDiscardsIt)
{
    const bool store = GetParam() == VK_RETURN;
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    // Clears the mark after the notes were added and the window created, so that a mark found
    // later stems from the edit.
    file.setModified(0, 1);
    select("b");
    int row = -1;
    Note* b = window->noteList().selectedNote(&row);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list(), LVM_EDITLABELA, row, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(window->isLabelEditing());
    SetWindowTextA(edit, "zebra");
    // Sent directly to the editor and handled before the call returns, so the checks below already
    // see the editing ended.
    SendMessageA(edit, WM_KEYDOWN, GetParam(), 0);
    EXPECT_FALSE(window->isLabelEditing());
    EXPECT_STREQ(b->getTitle(), store ? "zebra" : "b");
    EXPECT_EQ(file.getBoards().isModified(1), store ? 1 : 0);
    // The row is looked up by its old number. A stored "zebra" stays between a and c: ending the
    // edit rewrites the row but does not sort the list again.
    EXPECT_EQ(rowsOf(list())[row], (Row{store ? "zebra" : "b", 0, b}));
    EXPECT_EQ(selectedTitle(), store ? "zebra" : "b");
}

// Test names may hold only letters, digits and underscores and must differ, so the keys get words
// instead of their numbers.
INSTANTIATE_TEST_SUITE_P(Keys, LabelEditing, testing::Values(VK_RETURN, VK_ESCAPE),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == VK_RETURN ? "Return" : "Escape");
                         });

// Sends the parent window the notification that a control would send. It is needed after
// TCM_SETCURSEL, which changes the tab without telling the parent, and it stands in for mouse
// clicks.
void notify(HWND window, HWND control, UINT code)
{
    NMHDR header = {control, UINT_PTR(GetDlgCtrlID(control)), code};
    SendMessageA(window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

TEST_F(NoteCommandTest, ALongTitleIsEditedInPlaceWhole)
{
    // Longer than MAX_PATH, which is 260, so a buffer of that size anywhere on the way into the
    // editor or back would cut the title.
    const std::string longTitle(300, 'L');
    Note* note = add(work, longTitle.c_str());
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    int row = window->noteList().findNote(note);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list(), LVM_EDITLABELA, row, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(windowTextOf(edit), longTitle);
    // The editor opens with its whole text selected. Without dropping that selection, the plus
    // sign would replace the title instead of being appended to it.
    SendMessageA(edit, EM_SETSEL, -1, -1);
    SendMessageA(edit, WM_CHAR, '+', 1);
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(note->getTitle(), longTitle + "+");
}

TEST_F(NoteCommandTest, ATitleBeingEditedIsStoredBeforeTheListShowsAnotherBoard)
{
    add(home, "h2");
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    select("b");
    int row = -1;
    Note* b = window->noteList().selectedNote(&row);
    auto edit = reinterpret_cast<HWND>(SendMessageA(list(), LVM_EDITLABELA, row, 0));
    ASSERT_NE(edit, nullptr);
    // Typed but not confirmed by Return: the change of board has to store it.
    SetWindowTextA(edit, "typed");
    SendMessageA(tabs(), TCM_SETCURSEL, 1, 0);
    notify(w, tabs(), TCN_SELCHANGE);
    EXPECT_FALSE(window->isLabelEditing());
    EXPECT_FALSE(IsWindow(edit));
    // The title must be stored while the rows are still those of Work. There row 1 is b; once Home
    // is shown, row 1 is h2, and a title stored too late would land in that note. The unchanged
    // titles of Home below rule this out.
    EXPECT_STREQ(b->getTitle(), "typed");
    EXPECT_EQ(titlesOf(*home), (Titles{"h2", "h"}));
    EXPECT_EQ(rowTitles(list()), (Titles{"h", "h2"}));
}

// A key as the message loop offers it; true when it became a command.
bool pressKey(MainWindow& window, HWND target, UINT key, bool control)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit marks a key as held down. Only Ctrl is altered, and the other keys keep the
    // state just read.
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    // The message is offered but not dispatched. A false result therefore means that the key would
    // go on to the target window as ordinary input.
    MSG msg = {target, WM_KEYDOWN, key, 1, 0, {0, 0}};
    bool consumed = window.preTranslateMessage(&msg) != 0;
    // Releases Ctrl again, or the next key would be taken as a Ctrl combination.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    return consumed;
}

TEST_F(NoteCommandTest, WhileATitleIsEditedOnlyF1AndInsertAreCommands)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    select("b");
    auto edit = reinterpret_cast<HWND>(SendMessageA(list(), LVM_EDITLABELA, 1, 0));
    ASSERT_NE(edit, nullptr);
    struct Key {
        UINT key;
        bool control;
    };
    // These are commands elsewhere, but the editor needs them for its own text. Delete, for
    // example, must remove a character and not the note, which the check of the board below
    // confirms.
    for (Key k : std::vector<Key>{{'C', true}, {'V', true}, {'X', true}, {'Z', true}, {'L', true}, {'F', true},
                                  {'O', true}, {'P', true}, {VK_DELETE, false}, {VK_RETURN, false}})
        EXPECT_FALSE(pressKey(*window, edit, k.key, k.control)) << k.key;
    EXPECT_EQ(titlesOf(*work), ALL_NOTES);
    {
        // Set up before the key is pressed, because the dialog is modal and pressKey does not
        // return until something has closed it.
        DialogAnswerer answerer({{IDCANCEL, nullptr}});
        EXPECT_TRUE(pressKey(*window, edit, VK_F1, false));
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].caption, "About Pinwick");
    }
    SendMessageA(list(), LVM_CANCELEDITLABEL, 0, 0);
    ASSERT_FALSE(window->isLabelEditing());
    // Without the editor Delete is the command again.
    select("b");
    EXPECT_TRUE(pressKey(*window, list(), VK_DELETE, false));
    EXPECT_EQ(titlesOf(*work), (Titles{"c", "a"}));
}

// After a click on a tab the focus is there: the selected row still shows
// as selected, and the Delete key deletes nothing the user is not at; the
// menu's Delete does.
TEST_F(NoteCommandTest, DeleteKeyActsOnlyWithTheFocusInTheList)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    select("b");
    SetFocus(tabs());
    EXPECT_TRUE(rowShowsSelected(1));
    EXPECT_FALSE(rowShowsSelected(0));
    // The key still counts as handled although no note is deleted, so a true result alone says
    // nothing. The board has to be checked as well.
    EXPECT_TRUE(pressKey(*window, tabs(), VK_DELETE, false));
    EXPECT_EQ(titlesOf(*work), ALL_NOTES);
    SetFocus(list());
    EXPECT_TRUE(pressKey(*window, list(), VK_DELETE, false));
    EXPECT_EQ(titlesOf(*work), (Titles{"c", "a"}));
    select("a");
    SetFocus(tabs());
    // The command as the menu sends it does not depend on the focus: a goes although the focus is
    // on the tabs.
    command(IDM_DELETE_NOTE);
    EXPECT_EQ(titlesOf(*work), Titles{"c"});
}

// Follows Work through the keys: copying b changes nothing, cutting leaves c, a, pasting gives b,
// c, a, and undoing the cut puts a second b in front.
TEST_F(NoteCommandTest, KeysOfTheMainTableDriveTheNoteCommands)
{
    create();
    select("b");
    EXPECT_TRUE(pressKey(*window, list(), 'C', true));
    EXPECT_EQ(clipboardNoteTitle(), "b");
    EXPECT_TRUE(pressKey(*window, list(), 'X', true));
    EXPECT_EQ(titlesOf(*work), (Titles{"c", "a"}));
    EXPECT_TRUE(pressKey(*window, list(), 'V', true));
    EXPECT_TRUE(pressKey(*window, list(), 'Z', true));
    EXPECT_EQ(titlesOf(*work), (Titles{"b", "b", "c", "a"}));
    {
        DialogAnswerer answerer({{IDCANCEL, nullptr}, {IDCANCEL, nullptr}});
        EXPECT_TRUE(pressKey(*window, list(), VK_INSERT, false));
        // Return edits the selected note, and the undo above left the restored b selected. Both
        // dialogs are cancelled, so the board keeps its four notes.
        EXPECT_TRUE(pressKey(*window, list(), VK_RETURN, false));
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[0].caption, "Pinwick");
        EXPECT_EQ(answerer.seen()[1].caption, "Pinwick");
    }
    EXPECT_EQ(titlesOf(*work).size(), 4u);
}

TEST_F(NoteCommandTest, OpenLinkedFileReportsAMissingFile)
{
    Note* link = add(work, "link", nullptr, 1);
    link->setText("C:\\no such folder\\no such file.txt");
    create();
    // Lives through both commands, so that a message shown for the plain note would be recorded
    // too, and not only the one for the link.
    DialogAnswerer answerer({{IDOK, nullptr}});
    select("b");
    command(IDM_OPEN_LINKED_FILE);
    EXPECT_TRUE(answerer.seen().empty());
    select("link");
    command(IDM_OPEN_LINKED_FILE);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_FILE_NOT_FOUND));
}

void setTitleField(HWND dialog, const char* title)
{
    // The title field has the id 1021 in the note dialog; the tests below read it by the same
    // number.
    SetDlgItemTextA(dialog, 1021, title);
}

TEST_F(NoteCommandTest, AddPutsTheNewNoteFirstOnTheCurrentBoardSelected)
{
    create();
    DialogAnswerer answerer({{IDOK, [](HWND d) { setTitleField(d, "new"); }}});
    command(IDM_ADD_NOTE);
    // The board gets the new note in front, while the sorted list shows the same note as its last
    // row.
    EXPECT_EQ(titlesOf(*work), (Titles{"new", "c", "b", "a"}));
    EXPECT_EQ(selectedTitle(), "new");
    EXPECT_EQ(rowTitles(list()), (Titles{"a", "b", "c", "new"}));
}

TEST_F(NoteCommandTest, AddWithATimestampCancelledAddsAndMarksNothing)
{
    file.getSettings().timestampNewNotes = 1;
    create();
    file.setModified(0, 1);
    std::string shownTitle;
    // Reads the title while the dialog is open, since the field is gone once the command returns.
    DialogAnswerer answerer({{IDCANCEL, [&](HWND d) { shownTitle = windowTextOf(GetDlgItem(d, 1021)); }}});
    command(IDM_ADD_NOTE);
    // Stops here on a wrong length, so the positions below can be read without leaving the string.
    // Four digits, a dash at 4, a colon at 13 and a space at 16 fit a form such as "2020-03-10
    // 12:00 ", which is 17 characters long.
    ASSERT_EQ(shownTitle.size(), 17u);
    EXPECT_EQ(shownTitle[4], '-');
    EXPECT_EQ(shownTitle[13], ':');
    EXPECT_EQ(shownTitle.back(), ' ');
    EXPECT_EQ(titlesOf(*work), ALL_NOTES);
    EXPECT_FALSE(file.isModified(1));
}

TEST_F(NoteCommandTest, EditRewritesTheRowFromTheNote)
{
    create();
    select("b");
    DialogAnswerer answerer({{IDOK, [](HWND d) { setTitleField(d, "zz"); }}});
    command(IDM_EDIT_NOTE);
    // The edited row keeps its place, so zz stands before c until the list is filled again.
    EXPECT_EQ(rowTitles(list()), (Titles{"a", "zz", "c"}));
    EXPECT_EQ(selectedTitle(), "zz");
}

TEST_F(NoteCommandTest, DoubleClickOnTheListEditsTheSelectedNoteOrAddsOne)
{
    HWND w = create();
    std::vector<std::string> titles;
    auto record = [&](HWND d) { titles.push_back(windowTextOf(GetDlgItem(d, 1021))); };
    DialogAnswerer answerer({{IDCANCEL, record}, {IDCANCEL, record}});
    // Nothing is selected yet, so the first double click opens a dialog with an empty title. The
    // second, with c selected, opens that note.
    notify(w, list(), NM_DBLCLK);
    select("c");
    notify(w, list(), NM_DBLCLK);
    EXPECT_EQ(titles, (Titles{"", "c"}));
    EXPECT_EQ(titlesOf(*work), ALL_NOTES);
}

TEST_F(NoteCommandTest, TabSelectionRefillsTheList)
{
    HWND w = create();
    SendMessageA(tabs(), TCM_SETCURSEL, 1, 0);
    notify(w, tabs(), TCN_SELCHANGE);
    EXPECT_EQ(rowTitles(list()), Titles{"h"});
}

TEST_F(NoteCommandTest, FindGotoNoteShowsTheNoteOnItsBoardAndOpensItForEditing)
{
    HWND w = create();
    std::string edited;
    // Two dialogs follow each other within one command: the find dialog, which searches for h,
    // picks the first result and is left by its Goto button, and then the note's own dialog, which
    // is cancelled.
    DialogAnswerer answerer({{IDC_FIND_GOTO,
                              [](HWND d) {
                                  SetDlgItemTextA(d, IDC_FIND_TEXT, "h");
                                  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FIND_SEARCH, BN_CLICKED), 0);
                                  HWND results = GetDlgItem(d, IDC_FIND_RESULTS);
                                  SendMessageA(results, LB_SETCURSEL, 0, 0);
                                  // LB_SETCURSEL selects without notifying the dialog, so the
                                  // notification is sent by hand for the dialog to learn of the
                                  // choice.
                                  SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FIND_RESULTS, LBN_SELCHANGE),
                                               LPARAM(results));
                              }},
                             {IDCANCEL, [&](HWND d) {
                                  edited = windowTextOf(GetDlgItem(d, 1021));
                                  // The test does not show the main window itself, so going to the
                                  // note must have done so before the editing starts.
                                  EXPECT_TRUE(IsWindowVisible(w));
                              }}});
    command(IDM_FIND);
    EXPECT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(edited, "h");
    EXPECT_EQ(window->boardTabs().currentIndex(), 1);
    EXPECT_EQ(selectedTitle(), "h");
}

// A row lies whole inside the list's client area, above a scroll bar.
bool wholyInView(HWND list, int row)
{
    RECT item = {}, client;
    item.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
    GetClientRect(list, &client);
    // An empty list gives -1 as its last row, and that counts as not in view. A row cut by the
    // lower edge fails too: a bottom of 205 in a client area 200 high is not whole.
    return row >= 0 && item.top >= client.top && item.bottom <= client.bottom;
}

bool scrollsSideways(HWND list)
{
    // The list view sets this style bit while it has a horizontal scroll bar, so the bit tells
    // whether the bar is there.
    return (GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) != 0;
}

// Rows enough to fill the list many times: a new last row lies far below.
TEST_F(NoteCommandTest, AnAddedPastedOrRestoredRowIsScrolledIntoViewWhole)
{
    // Numbers from 10 to 59 all have two digits, so their order as text is the same as their order
    // as numbers, and all of them sort before the titles starting with z.
    for (int i = 10; i < 60; ++i)
        add(work, ("row " + std::to_string(i)).c_str());
    file.copyNote(*add(home, "zz pasted"));
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    // Goes back to the top after measuring. Otherwise a row that one command had scrolled into
    // view would still be visible at the next check, and that command would pass without
    // scrolling.
    auto lastRowInView = [&] {
        const int last = int(SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0)) - 1;
        const bool inView = wholyInView(list(), last);
        SendMessageA(list(), LVM_ENSUREVISIBLE, 0, FALSE);
        return inView;
    };
    // Makes sure that the last row really is out of view at the start; without this the checks
    // below would prove nothing.
    ASSERT_FALSE(lastRowInView());
    command(IDM_PASTE_NOTE);
    EXPECT_TRUE(lastRowInView());
    {
        DialogAnswerer answerer({{IDOK, [](HWND d) { setTitleField(d, "zzz added"); }}});
        command(IDM_ADD_NOTE);
    }
    EXPECT_TRUE(lastRowInView());
    // "zzz added" sorts after "zz pasted", because a space comes before a z, so the restored row
    // is the last one again.
    select("zzz added");
    command(IDM_DELETE_NOTE);
    command(IDM_UNDO_DELETE);
    EXPECT_TRUE(lastRowInView());
    EXPECT_EQ(selectedTitle(), "zzz added");
    // A list filled again, for another board or the same, starts at its
    // first row wherever it was scrolled to.
    SendMessageA(list(), LVM_ENSUREVISIBLE, SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0) - 1, FALSE);
    window->refreshList();
    EXPECT_TRUE(wholyInView(list(), 0));
}

TEST_F(NoteCommandTest, TheListScrollsSidewaysOnlyWhileATitleDoesNotFit)
{
    HWND w = create();
    ShowWindow(w, SW_SHOW);
    EXPECT_FALSE(scrollsSideways(list()));
    add(work, std::string(200, 'W').c_str());
    // The note was added to the board behind the list's back, so the list has to be filled again
    // to show it.
    window->refreshList();
    EXPECT_TRUE(scrollsSideways(list()));
    select(std::string(200, 'W').c_str());
    command(IDM_DELETE_NOTE);
    // Deleting the wide row must take the scroll bar away at once, without a refill by the test.
    EXPECT_FALSE(scrollsSideways(list()));
    // A window made narrower keeps the short titles without a scroll bar,
    // and a click anywhere on a row's width still takes the row.
    SetWindowPos(w, nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(scrollsSideways(list()));
    RECT client, row = {};
    GetClientRect(list(), &client);
    row.left = LVIR_BOUNDS;
    SendMessageA(list(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    LVHITTESTINFO hit = {};
    // Tests a point 3 pixels from the right edge at half the row's height, far beyond the short
    // title. A hit gives the row number 0, while a miss would give -1.
    hit.pt = {client.right - 3, (row.top + row.bottom) / 2};
    EXPECT_EQ(SendMessageA(list(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
}

}  // namespace
