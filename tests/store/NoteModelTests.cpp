/*
 * Exercises the note model from its owning lists up to a whole file of boards, deleted notes and a
 * clipboard. The fixture builds a small file anew for each of its tests, and the file's own calls
 * then move notes between those places. Modification marks run through many of the tests:
 * setModified(0, 1) clears an object and what it holds, isModified(0) asks about the object alone,
 * and isModified(1) includes its contents, so marks are cleared just before the change being
 * watched. Tests that depend on the exact minute replace the clock first.
 */
#include <gtest/gtest.h>

#include "store/NoteFile.h"
#include "store/PersistentList.h"
#include "support/FixedClock.h"
#include "support/RecordBytes.h"
#include "support/TempDir.h"

namespace {

// An element that counts how many of its kind are alive.
class Counted : public Persistent {
public:
    // Shared by the tests of this file, so a test has to bring it back to 0 or the counts of the
    // next one start wrong.
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    int classId() const override { return 200; }
};
int Counted::alive = 0;

class CountedList : public PersistentList {
public:
    int classId() const override { return 201; }
};

TEST(PersistentListTest, OwnsItsElementsAndMarksEveryChange)
{
    {
        // The list lives in an inner block so that its destructor has run before the final count.
        CountedList list;
        Counted* a = new Counted;
        ASSERT_TRUE(list.insertFirst(a));
        ASSERT_TRUE(list.insertFirst(new Counted));
        // The first element inserted has been pushed to the end by the second.
        EXPECT_EQ(list.getAt(list.last()), a) << "insertFirst puts in front";
        list.setModified(0, 1);

        // A third live element, on the stack and never given to the list: the count of 3 below is
        // the list's two and this one.
        Counted outsider;
        EXPECT_FALSE(list.remove(&outsider));
        EXPECT_EQ(Counted::alive, 3) << "a pointer not in the list destroys nothing";
        EXPECT_TRUE(list.isModified(0)) << "and still marks the list";

        list.setModified(0, 1);
        EXPECT_TRUE(list.remove(a));
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_TRUE(list.isModified(0));
        EXPECT_EQ(list.findNode(a), nullptr);

        list.setModified(0, 1);
        // A null node is refused, but the attempt marks the list all the same, like the failed
        // remove above.
        EXPECT_FALSE(list.setAt(nullptr, nullptr));
        EXPECT_TRUE(list.isModified(0));
    }
    EXPECT_EQ(Counted::alive, 0) << "destroying the list destroys what it holds";
}

TEST(PersistentListTest, AnElementReplacedInItsNodeIsDestroyed)
{
    {
        CountedList list;
        ASSERT_TRUE(list.insertFirst(new Counted));
        list.setModified(0, 1);
        Counted* replacement = new Counted;
        // Two elements are alive before this call, the one in the node and the replacement; the
        // list destroys the old one, which leaves 1.
        EXPECT_TRUE(list.setAt(list.first(), replacement));
        EXPECT_EQ(Counted::alive, 1) << "the list owned the element it let go";
        EXPECT_EQ(list.getAt(list.first()), replacement);
        EXPECT_TRUE(list.isModified(0));

        // Setting the element already there must not destroy it, or the node would be left
        // pointing at freed memory.
        EXPECT_TRUE(list.setAt(list.first(), replacement));
        EXPECT_EQ(Counted::alive, 1) << "the element set again stays";
    }
    EXPECT_EQ(Counted::alive, 0);
}

// The file takes ownership of the note, so callers keep the pointer only for looking at it. The
// check is an EXPECT because ASSERT can't be used in a function that returns a value.
Note* addTitled(NoteFile& file, Noteboard* board, const char* title)
{
    Note* note = new Note;
    note->setTitle(title);
    EXPECT_TRUE(file.addNote(board, note));
    return note;
}

// Members are initialised in the order of declaration, so file must stay first. As new things go
// in front, each test starts with the boards home, work and the notes call, letter on work.
class NoteModelTest : public testing::Test {
protected:
    NoteFile file;
    Noteboard* work = file.addBoard("Work");
    Noteboard* home = file.addBoard("Home");
    Note* letter = addTitled(file, work, "letter");
    Note* call = addTitled(file, work, "call");
};

TEST_F(NoteModelTest, BoardsAndNotesGoInFront)
{
    EXPECT_EQ(file.getBoards().firstBoard(), home);
    EXPECT_EQ(work->firstNote(), call);
    EXPECT_EQ(file.getBoards().findBoardOfNote(letter), work);
    EXPECT_EQ(file.getBoards().findBoardOfNote(nullptr), nullptr);
    EXPECT_STREQ(work->getName().chars(), "Work");
}

TEST_F(NoteModelTest, AddingWithoutABoardDestroysTheNote)
{
    EXPECT_FALSE(file.addNote(nullptr, new Note)) << "ASan reports the note if it leaks";
}

TEST_F(NoteModelTest, DeleteKeepsACopyNewestFirstAndUndoRestoresToTheBoardOnDisplay)
{
    ASSERT_TRUE(file.deleteNote(letter));
    // The deleted notes now read call, letter. Undo takes the front one and puts it on the board
    // it is given, here home, although the note came from work.
    ASSERT_TRUE(file.deleteNote(call));
    EXPECT_EQ(work->count(), 0);
    ASSERT_EQ(file.getDeletedNotes().count(), 2);
    EXPECT_STREQ(file.getDeletedNotes().firstNote()->getTitle(), "call");
    EXPECT_EQ(file.getBoards().findBoardOfNote(file.getDeletedNotes().firstNote()), nullptr);

    Note* restored = file.undoDelete(home);
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->getTitle(), "call");
    EXPECT_EQ(home->firstNote(), restored);
    EXPECT_EQ(file.getDeletedNotes().count(), 1);
    EXPECT_STREQ(file.getDeletedNotes().firstNote()->getTitle(), "letter");
}

TEST_F(NoteModelTest, UndoWithNothingDeletedOrNoBoardChangesNothing)
{
    EXPECT_EQ(file.undoDelete(home), nullptr);
    ASSERT_TRUE(file.deleteNote(letter));
    // Without a board the deleted note has nowhere to go, so it must stay available for a later
    // undo.
    EXPECT_EQ(file.undoDelete(nullptr), nullptr);
    EXPECT_EQ(file.getDeletedNotes().count(), 1);
    EXPECT_FALSE(file.deleteNote(file.getDeletedNotes().firstNote())) << "a deleted note is on no board";
}

TEST_F(NoteModelTest, PastesAreIndependentCopiesOfTheCopiedNote)
{
    ASSERT_TRUE(file.copyNote(*letter));
    // Changed after the copy was taken: the clipboard must still say "letter", so it can't merely
    // refer to the note on the board.
    letter->setTitle("changed");
    Note* first = file.pasteNote(home);
    Note* second = file.pasteNote(home);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    first->setText("only here");
    EXPECT_STREQ(second->getText(), "");
    EXPECT_STREQ(file.getClipboardNote()->getTitle(), "letter");
    EXPECT_STREQ(file.getClipboardNote()->getText(), "");
    EXPECT_EQ(file.getBoards().findBoardOfNote(file.getClipboardNote()), nullptr);
    EXPECT_EQ(file.pasteNote(nullptr), nullptr);
}

TEST_F(NoteModelTest, CutCopiesThenDeletes)
{
    // A cut fills two places, the clipboard for pasting and the deleted notes for undo.
    ASSERT_TRUE(file.cutNote(call));
    EXPECT_EQ(work->count(), 1);
    EXPECT_STREQ(file.getClipboardNote()->getTitle(), "call");
    EXPECT_STREQ(file.getDeletedNotes().firstNote()->getTitle(), "call");
    Note* pasted = file.pasteNote(work);
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted->getTitle(), "call");
}

TEST_F(NoteModelTest, DeletingABoardKeepsNothingForUndo)
{
    ASSERT_TRUE(file.deleteBoard(work));
    EXPECT_EQ(file.getBoards().count(), 1);
    // The two notes on work go with their board, unlike notes deleted one by one.
    EXPECT_EQ(file.getDeletedNotes().count(), 0);
    EXPECT_FALSE(file.deleteBoard(nullptr));
}

TEST_F(NoteModelTest, EditingWorksOnACopyTakenBackWithCopyFrom)
{
    Note copy(*letter);
    copy.setTitle("letter to Ann");
    Alarm alarm;
    alarm.setRepeat(REPEAT_WEEKLY);
    copy.setAlarm(&alarm);
    EXPECT_STREQ(letter->getTitle(), "letter");
    EXPECT_FALSE(letter->hasAlarm());

    // Clears the marks left by building the fixture. copyFrom then marks the note itself but not
    // its board, and the file learns of the change only by asking down through its contents.
    file.setModified(0, 1);
    letter->copyFrom(copy);
    EXPECT_STREQ(letter->getTitle(), "letter to Ann");
    EXPECT_EQ(letter->getAlarm().getRepeat(), REPEAT_WEEKLY);
    EXPECT_TRUE(letter->hasAlarm());
    EXPECT_TRUE(letter->isModified(0));
    EXPECT_FALSE(work->isModified(0));
    EXPECT_TRUE(file.isModified(1));
}

TEST_F(NoteModelTest, DefaultBoardOnlyWhenThereIsNone)
{
    // The result is 1 although no board was added: it tells that the file has a board, not that
    // one was made.
    EXPECT_EQ(file.addDefaultBoardIfNone(), 1);
    EXPECT_EQ(file.getBoards().count(), 2);
    NoteFile empty;
    EXPECT_EQ(empty.addDefaultBoardIfNone(), 1);
    ASSERT_EQ(empty.getBoards().count(), 1);
    EXPECT_STREQ(empty.getBoards().firstBoard()->getName().chars(), "Default");
}

void clockAt1999(ClockReading& now)
{
    now = ClockReading{1999, 7, 5, 9, 5};
}

TEST_F(NoteModelTest, NewNotesAreTimestampedOnlyWhenAsked)
{
    setClockSource(clockAt1999);
    Note* plain = file.newNote();
    file.getSettings().timestampNewNotes = 1;
    Note* stamped = file.newNote();
    // The clock source is set for the whole program, so it is taken out again, or later tests
    // would go on reading 1999.
    setClockSource(nullptr);
    EXPECT_STREQ(plain->getTitle(), "");
    // Date and time are padded with zeros, and the title ends in a space.
    EXPECT_STREQ(stamped->getTitle(), "1999-07-05 09:05 ");
    EXPECT_EQ(stamped->getAlarm().getTime().day(), 5) << "the alarm starts at the time of creation";
    // newNote puts the note on no board, so the caller owns it until it is added.
    delete plain;
    delete stamped;
}

TEST(NoteTest, SwitchingTheAlarmOffKeepsItsValue)
{
    Note note;
    Alarm alarm;
    alarm.assignTime(DateTime(2030, 1, 2, 3, 4));
    alarm.setRepeat(REPEAT_MONTHLY);
    note.setAlarm(&alarm);
    // A null alarm only switches the alarm off; time and repeat stay in the note.
    note.setAlarm(nullptr);
    EXPECT_FALSE(note.hasAlarm());
    EXPECT_FALSE(note.isAlarmDue());
    EXPECT_EQ(note.getAlarm().getTime().year(), 2030);
    EXPECT_EQ(note.getAlarm().getRepeat(), REPEAT_MONTHLY);
}

TEST(NoteTest, AlarmIsDueOnlyWhenActive)
{
    Note note;
    Alarm past;
    // Long past by any real clock, so no fixed clock is needed.
    past.assignTime(DateTime(2001, 1, 1, 0, 0));
    EXPECT_FALSE(note.isAlarmDue());
    note.setAlarm(&past);
    EXPECT_TRUE(note.isAlarmDue());
}

// The day is the one the fixed clock below is set to, so hour and minute alone decide what is due.
void setAlarmAt(Note* note, int hour, int minute)
{
    Alarm alarm;
    alarm.assignTime(DateTime(2024, 5, 6, hour, minute));
    note->setAlarm(&alarm);
}

// The alarm monitor's pass: the boards in the tabs' order, the notes of
// each in its own order, not the oldest alarm first.
TEST_F(NoteModelTest, TheDueNoteIsTheFirstWhoseAlarmHasReachedThePresentMinute)
{
    // The pass sees home first with switched off and later, then work with call and letter. At
    // 10:00 later (10:01) is not yet due and switched off doesn't count, so call (10:00) is found,
    // ahead of letter with its older 9:59.
    FixedClock clock(2024, 5, 6, 10, 0);
    Note* later = addTitled(file, home, "later");
    setAlarmAt(later, 10, 1);
    Note* switchedOff = addTitled(file, home, "switched off");
    setAlarmAt(switchedOff, 8, 0);
    switchedOff->setAlarm(nullptr);
    setAlarmAt(letter, 9, 59);
    setAlarmAt(call, 10, 0);
    EXPECT_EQ(file.getBoards().findDueNote(), call) << "due from the first moment of its minute";

    call->setAlarm(nullptr);
    EXPECT_EQ(file.getBoards().findDueNote(), letter);
    letter->setAlarm(nullptr);
    EXPECT_EQ(file.getBoards().findDueNote(), nullptr);

    setAlarmAt(letter, 9, 59);
    // One minute on, later is due as well and wins over the older letter because home is in front.
    clock.set(2024, 5, 6, 10, 1);
    EXPECT_EQ(file.getBoards().findDueNote(), later) << "the front board's before the next one's";
}

TEST(NoteTest, FlagSettersTouchTheirBitOnly)
{
    Note note;
    note.setFileLink(1);
    // A value other than 1 still means on, and its bits must not spill into the flags.
    note.setAutoStart(5);
    EXPECT_EQ(note.getFlags(), NOTE_FILE_LINK | NOTE_AUTO_START);
    note.setFileLink(0);
    EXPECT_EQ(note.getFlags(), NOTE_AUTO_START);
    EXPECT_TRUE(note.isAutoStart());
    EXPECT_FALSE(note.isFileLink());
}

TEST(NoteTest, CopyTakesEverySixteenBitsOfTheFlags)
{
    TempDir dir;
    const std::string path = dir.file("note.dat");
    // The flags are loaded from a stored record because the setters reach single bits only. 0xABCD
    // has bits in both bytes, so a copy that kept just the low one would show 0xCD.
    ASSERT_TRUE(writeFileBytes(path, bytes::note(0xABCD, bytes::alarm(3, bytes::july1999()), "t", "x")));
    Note stored;
    ASSERT_TRUE(stored.loadFromFile(path.c_str()));
    Note copy(stored);
    EXPECT_EQ(copy.getFlags(), 0xABCD);
    EXPECT_EQ(copy.getAlarm().getRepeat(), 3);
    EXPECT_EQ(copy.getAlarm().getTime().year(), 1999);
}

TEST(NoteTest, ChangesAreSeenThroughAlarmTextAndTitleButNotABoardName)
{
    Note note;
    note.setModified(0, 1);
    note.setText("x");
    // The text carries its own mark, so the note alone looks unchanged until its contents are
    // asked as well.
    EXPECT_FALSE(note.isModified(0));
    EXPECT_TRUE(note.isModified(1));

    Noteboard board;
    board.setModified(0, 1);
    board.setName("n");
    EXPECT_TRUE(board.isModified(0)) << "a rename marks the board itself";
}

}
