// The saves of the main window: a change reaches the disk once the changes
// have paused, a failure is told once, and the end of the session saves
// what changed or asks what to do when it cannot.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AlarmWindowFixture.h"
#include "support/CaseName.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "tools/ShellRoutines.h"

namespace {

const DWORD QUIET = MainWindow::SAVE_QUIET_MS;
const DWORD RETRY = MainWindow::SAVE_RETRY_MS;

// A folder in the place of the save's temporary file, with no note file to
// write in place instead: every save fails until it is lifted.
class SaveBlocker {
public:
    explicit SaveBlocker(const String& notePath)
    {
        std::remove(notePath.chars());
        Persistent::temporaryPathOf(notePath.chars(), folder);
        block();
    }
    ~SaveBlocker() { lift(); }
    SaveBlocker(const SaveBlocker&) = delete;
    SaveBlocker& operator=(const SaveBlocker&) = delete;

    // One left by a test binary that was ended half-way goes first.
    void block()
    {
        lift();
        EXPECT_TRUE(CreateDirectoryA(folder.chars(), nullptr));
    }
    void lift() { RemoveDirectoryA(folder.chars()); }

private:
    String folder;
};

// The main window over its boards, created while nothing but the test's
// own calls ticks the prompt save, each at a moment of the test's clock.
class SavingTest : public AlarmWindowTest {
protected:
    void SetUp() override
    {
        AlarmWindowTest::SetUp();
        std::remove(path.chars());
        now = GetTickCount();
        create();
    }
    void TearDown() override
    {
        AlarmWindowTest::TearDown();
        std::remove(path.chars());
    }

    // A tick of the prompt save this long after the one before.
    void tick(DWORD after)
    {
        now += after;
        window->promptSaveTick(now);
    }

    // Loading changes nothing, so a look at the disk moves no count.
    bool onDisk(const std::string& title)
    {
        if (!saved.loadFromFile(path.chars()))
            return false;
        for (PtrList::Node* b = saved.getBoards().first(); b; b = b->next)
            for (const std::string& t : titlesOf(*saved.getBoards().boardAt(b)))
                if (t == title)
                    return true;
        return false;
    }

    String path = pathInProgramDir("pinwick.dat");
    NoteFile saved;
    DWORD now = 0;
};

TEST_F(SavingTest, WhatStartUpLeftUnsavedIsSavedAfterTheQuietTime)
{
    ASSERT_TRUE(file.isModified(1)) << "the boards the test made count as changed";
    tick(0);
    EXPECT_FALSE(fileExists(path.chars()));
    tick(GetTickCount() - now + QUIET);
    ASSERT_TRUE(saved.loadFromFile(path.chars()));
    EXPECT_EQ(saved.getBoards().count(), 3);
    EXPECT_FALSE(file.isModified(1));
}

// Starts from a tree that is saved.
class PromptSaveTest : public SavingTest {
protected:
    void SetUp() override
    {
        SavingTest::SetUp();
        tick(GetTickCount() - now + QUIET);
        ASSERT_FALSE(file.isModified(1));
    }
};

TEST_F(PromptSaveTest, AChangeIsSavedOnceNothingHasChangedForTheQuietTime)
{
    add(work, "new");
    tick(0);
    tick(QUIET - 1);
    EXPECT_FALSE(onDisk("new"));
    tick(1);
    EXPECT_TRUE(onDisk("new"));
    EXPECT_FALSE(file.isModified(1));

    // With nothing changed, nothing is written again.
    const std::string written = readFileBytes(path.chars()) + "bytes after the root";
    ASSERT_TRUE(writeFileBytes(path.chars(), written));
    tick(QUIET);
    tick(RETRY);
    EXPECT_EQ(readFileBytes(path.chars()), written);
}

TEST_F(PromptSaveTest, AStreamOfChangesMakesOneSave)
{
    const std::string before = readFileBytes(path.chars());
    for (int i = 0; i < 8; ++i) {
        add(work, ("note " + std::to_string(i)).c_str());
        tick(QUIET / 4);
        EXPECT_EQ(readFileBytes(path.chars()), before) << "nothing is written while the changes go on";
    }
    tick(QUIET - 1);
    EXPECT_EQ(readFileBytes(path.chars()), before);
    tick(1);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(onDisk("note " + std::to_string(i)));
}

TEST_F(PromptSaveTest, AFailedSaveIsToldOnceAndTriedAgainUntilOneSucceeds)
{
    SaveBlocker blocker(path);
    HWND owner = nullptr;
    DialogAnswerer answerer({{IDOK, [&](HWND box) { owner = GetWindow(box, GW_OWNER); }}, {IDOK, nullptr}});
    add(work, "first");
    tick(0);
    tick(QUIET);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(owner, main);
    EXPECT_TRUE(file.isModified(1));

    add(work, "second");
    tick(0);
    tick(QUIET);
    EXPECT_EQ(answerer.seen().size(), 1u) << "a failure is told once";

    // Tried again without a further change, and once the cause is gone it
    // succeeds.
    blocker.lift();
    tick(RETRY - 1);
    EXPECT_FALSE(fileExists(path.chars()));
    tick(1);
    EXPECT_TRUE(onDisk("first"));
    EXPECT_TRUE(onDisk("second"));
    EXPECT_FALSE(file.isModified(1));

    // A save that succeeded: the next failure is told again.
    std::remove(path.chars());
    blocker.block();
    add(work, "third");
    tick(0);
    tick(QUIET);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_SAVE_FAILED));
    EXPECT_EQ(answerer.seen()[1].text, tableText(STR_SAVE_FAILED));
}

// The box's loop runs the timers: their ticks start no save of their own,
// not even once the cause is gone.
TEST_F(PromptSaveTest, NoSaveStartsWhileTheBoxOfAFailedOneIsOpen)
{
    SaveBlocker blocker(path);
    add(work, "first");
    tick(0);
    DialogAnswerer answerer({{IDOK, [&](HWND) {
                                  blocker.lift();
                                  add(work, "second");
                                  tick(0);
                                  tick(QUIET);
                              }}});
    tick(QUIET);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fileExists(path.chars()));
    EXPECT_TRUE(file.isModified(1));
    tick(0);
    tick(QUIET);
    EXPECT_TRUE(onDisk("second"));
}

TEST_F(PromptSaveTest, TheBoxOfAFailedSaveBelongsToTheDialogThatIsOpen)
{
    SaveBlocker blocker(path);
    add(work, "change");
    HWND dialog = nullptr;
    HWND owner = nullptr;
    int mainEnabledAfter = 1;
    std::vector<DialogAnswerer::Seen> seen = whileADialogIsOpen(
        [&](HWND about) {
            dialog = about;
            tick(0);
            tick(QUIET);
            mainEnabledAfter = IsWindowEnabled(main);
        },
        {{IDOK, [&](HWND box) { owner = GetWindow(box, GW_OWNER); }}});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, tableText(STR_SAVE_FAILED));
    EXPECT_EQ(owner, dialog);
    EXPECT_FALSE(mainEnabledAfter) << "the window under the dialog stays disabled";
}

// A note file that cannot be written for its read-only attribute. The owner
// of a file replaces it under Wine whatever the attribute says, so here
// another program holds it as well.
class ReadOnlyNoteFile {
public:
    explicit ReadOnlyNoteFile(const String& notePath) : path(notePath)
    {
        EXPECT_TRUE(SetFileAttributesA(path.chars(), FILE_ATTRIBUTE_READONLY));
        held = CreateFileA(path.chars(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(held, INVALID_HANDLE_VALUE);
    }
    ~ReadOnlyNoteFile()
    {
        CloseHandle(held);
        SetFileAttributesA(path.chars(), FILE_ATTRIBUTE_NORMAL);
    }
    ReadOnlyNoteFile(const ReadOnlyNoteFile&) = delete;
    ReadOnlyNoteFile& operator=(const ReadOnlyNoteFile&) = delete;

private:
    const String& path;
    HANDLE held = INVALID_HANDLE_VALUE;
};

TEST_F(PromptSaveTest, AFailedSaveOfAReadOnlyNoteFileSaysSo)
{
    DialogAnswerer answerer({{IDOK, nullptr}});
    {
        ReadOnlyNoteFile readOnly(path);
        add(work, "change");
        tick(0);
        tick(QUIET);
    }
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_NOTE_FILE_READ_ONLY));
    EXPECT_FALSE(onDisk("change"));
}

// The start has told of a read-only note file already: a save that fails
// on it tells nothing more.
TEST_F(PromptSaveTest, AWindowMadeOnAReadOnlyNoteFileLeavesTheTellingToTheStart)
{
    DialogAnswerer answerer({{IDOK, nullptr}});
    {
        ReadOnlyNoteFile readOnly(path);
        create();
        add(work, "change");
        tick(0);
        tick(QUIET);
    }
    EXPECT_EQ(answerer.seen().size(), 0u);
    EXPECT_FALSE(onDisk("change"));
}

struct EndCase {
    const char* name;
    // The answers to the boxes, in turn; the last Try Again finds the cause
    // gone.
    std::vector<int> answers;
    BOOL sessionMayEnd;
    bool saved;
};

class SessionEnd : public PromptSaveTest, public testing::WithParamInterface<EndCase> {};

TEST_P(SessionEnd, AFailedSaveAsksWhetherToTryAgainToStayOrToEndWithoutTheChanges)
{
    const EndCase& c = GetParam();
    SaveBlocker blocker(path);
    std::vector<DialogAnswerer::Step> steps;
    for (size_t i = 0; i < c.answers.size(); ++i) {
        const bool last = i + 1 == c.answers.size();
        steps.push_back({c.answers[i], [&blocker, last, c](HWND) {
                             if (last && c.answers.back() == IDTRYAGAIN)
                                 blocker.lift();
                         }});
    }
    DialogAnswerer answerer(steps);
    add(work, "change");
    EXPECT_EQ(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), c.sessionMayEnd);
    EXPECT_EQ(onDisk("change"), c.saved);
    EXPECT_EQ(file.isModified(1) != 0, GetParam().answers.back() == IDCANCEL) << "Cancel keeps the changes";

    // The end of the session saves what is still unsaved: after Continue,
    // nothing.
    blocker.lift();
    SendMessageA(main, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(onDisk("change"), c.answers.back() != IDCONTINUE);
    ASSERT_EQ(answerer.seen().size(), c.answers.size());
    for (const DialogAnswerer::Seen& box : answerer.seen())
        EXPECT_EQ(box.text, tableText(STR_END_SAVE_FAILED));
}

INSTANTIATE_TEST_SUITE_P(Answers, SessionEnd,
                         testing::Values(EndCase{"TryAgainTwice", {IDTRYAGAIN, IDTRYAGAIN}, TRUE, true},
                                         EndCase{"Cancel", {IDCANCEL}, FALSE, false},
                                         EndCase{"Continue", {IDCONTINUE}, TRUE, false}),
                         CaseName());

}  // namespace
