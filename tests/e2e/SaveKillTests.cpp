// The real program killed at many points of the save it makes at start-up
// (the note file it has just read, copied to the backup and written again
// in the form a save writes: this one has bytes after its notes) of a large
// note file: the note file is whole at every moment, and the starts after
// it find every note, whatever the user answers.
#include <gtest/gtest.h>

#include <string>

#include "PinwickProcess.h"
#include "res/resource.h"
#include "store/NoteFile.h"
#include "support/SampleNoteFile.h"
#include "support/StartupFolder.h"
#include "support/TempDir.h"
#include "support/TableText.h"

namespace {

// Ten thousand notes on a hundred boards: the note list shows one board.
const int BOARDS = 100;
const int NOTES_A_BOARD = 100;
const int NOTES = BOARDS * NOTES_A_BOARD;
const DWORD SAVE_LIMIT_MS = 20000;

int64_t sizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return int64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// The number of notes of a note file that loads completely, else -1.
int notesIn(const std::string& path)
{
    NoteFile file;
    if (!file.loadFromFile(path.c_str()))
        return -1;
    int notes = 0;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next)
        notes += file.getBoards().boardAt(b)->count();
    return notes;
}

class SaveKillTest : public testing::Test {
protected:
    void SetUp() override
    {
        NoteFile file;
        for (int b = 0; b < BOARDS; ++b)
            addPlainNotes(file, NOTES_A_BOARD);
        ASSERT_TRUE(file.saveToFile(path("pinwick.dat").c_str()));
        savedSize = int64_t(readFileBytes(path("pinwick.dat")).size());
        original = readFileBytes(path("pinwick.dat")) + "bytes after the notes";
        String temp;
        ASSERT_TRUE(Persistent::temporaryPathOf(path("pinwick.dat").c_str(), temp));
        tempPath = temp.chars();
    }

    std::string path(const char* name) const { return dir.path() + "\\" + name; }

    // Starts the program on the original note file and kills it once the
    // save has written `fraction` of the file (0: once the backup is made;
    // 1: once the temporary file is complete). False when the program got
    // there no more.
    bool killDuringSave(double fraction)
    {
        writeFileBytes(path("pinwick.dat"), original);
        DeleteFileA(path("pwbackup.dat").c_str());
        DeleteFileA(tempPath.c_str());
        PinwickProcess program(dir.path());
        if (!program.start())
            return false;
        const int64_t mark = int64_t(fraction * double(savedSize));
        const DWORD started = GetTickCount();
        bool reached = false;
        while (!reached && program.running() && GetTickCount() - started < SAVE_LIMIT_MS) {
            reached = fraction == 0 ? sizeOf(path("pwbackup.dat")) >= 0 : sizeOf(tempPath) >= mark;
        }
        program.kill();
        return reached;
    }

    TempDir dir;
    OwnStartupFolder startupFolder{dir};
    std::string original;
    // The size of the file the save at the start writes.
    int64_t savedSize = 0;
    std::string tempPath;
};

// Kill points: the share of the file written when the program is killed.
const int POINTS = 12;

class SaveKillPoint : public SaveKillTest, public testing::WithParamInterface<int> {};

TEST_P(SaveKillPoint, TheNoteFileStaysWholeAndNoAnswerLosesANote)
{
    const double fraction = double(GetParam()) / POINTS;
    EXPECT_TRUE(killDuringSave(fraction)) << "killed inside the save";
    EXPECT_EQ(notesIn(path("pinwick.dat")), NOTES) << "never a moment without a whole note file";

    // The next start has no question to ask; were there one, the answer
    // that goes on without the backup would be the one to lose notes.
    PinwickProcess next(dir.path());
    ASSERT_TRUE(next.start());
    PinwickProcess::Box question;
    const String caption(STR_CAPTION);
    ASSERT_TRUE(waitUntil([&] {
        question = next.openBox();
        return question.window || FindWindowA("xWindowClass", caption.chars());
    }));
    EXPECT_EQ(question.window, nullptr) << question.text;
    if (question.window)
        next.press(question, IDNO);
    ASSERT_TRUE(next.runsWithNoBoxOpen());
    EXPECT_EQ(next.exitProgram(), 0);

    PinwickProcess after(dir.path());
    ASSERT_TRUE(after.start());
    ASSERT_TRUE(after.runsWithNoBoxOpen());
    EXPECT_EQ(after.exitProgram(), 0);
    EXPECT_EQ(notesIn(path("pinwick.dat")), NOTES);
    EXPECT_EQ(notesIn(path("pwbackup.dat")), NOTES);
}

INSTANTIATE_TEST_SUITE_P(Points, SaveKillPoint, testing::Range(0, POINTS + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Twelfths" + std::to_string(info.param);
                         });

// The note file held open by another program that lets it be written but
// not replaced: the save writes it in place, and is killed at points of
// that. The complete temporary file it keeps meanwhile gives the next
// start every note, also the latest change.
class InPlaceKillPoint : public SaveKillTest, public testing::WithParamInterface<int> {
protected:
    // The write in place goes to the disk in a few large blocks, faster
    // than a look at the file's size may catch it: a start whose write
    // slipped by is made again, from the original note file.
    bool killDuringWriteInPlace(double fraction)
    {
        const int ATTEMPTS = 5;
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            writeFileBytes(path("pinwick.dat"), original);
            DeleteFileA(tempPath.c_str());
            const Outcome outcome = tryKillDuringWriteInPlace(fraction);
            if (outcome != SLIPPED_BY)
                return outcome == KILLED;
        }
        return false;
    }

private:
    enum Outcome { KILLED, SLIPPED_BY, FAILED };

    // Starts the program on the held note file, changes the window's place
    // and kills the program once the save of that has written `fraction`
    // of the note file in place.
    Outcome tryKillDuringWriteInPlace(double fraction)
    {
        PinwickProcess program(dir.path());
        if (!program.start())
            return FAILED;
        if (!program.waitForMainWindow() || !program.sync())
            return FAILED;
        program.sendCommand(IDM_SHOW);
        SetWindowPos(program.mainWindow(), nullptr, 30, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        program.sync();
        PostMessageA(program.mainWindow(), WM_ENDSESSION, TRUE, 0);

        const int64_t size = savedSize;
        const int64_t mark = int64_t(fraction * double(size));
        const DWORD started = GetTickCount();
        bool tempComplete = false;
        while (program.running() && GetTickCount() - started < SAVE_LIMIT_MS) {
            const int64_t tempSize = sizeOf(tempPath);
            tempComplete = tempComplete || tempSize == size;
            const int64_t written = sizeOf(path("pinwick.dat"));
            if (tempComplete && written < size && written >= mark) {
                program.kill();
                return KILLED;
            }
            // The save is over: the temporary file it kept is gone.
            if (tempComplete && tempSize < 0) {
                program.kill();
                return SLIPPED_BY;
            }
        }
        program.kill();
        return FAILED;
    }
};

TEST_P(InPlaceKillPoint, TheNextStartFindsEveryNoteAndTheLatestChange)
{
    HANDLE other = CreateFileA(path("pinwick.dat").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    const bool reached = killDuringWriteInPlace(double(GetParam()) / 4);
    CloseHandle(other);
    EXPECT_TRUE(reached) << "killed while it wrote in place";

    PinwickProcess next(dir.path());
    ASSERT_TRUE(next.start());
    ASSERT_TRUE(next.runsWithNoBoxOpen()) << "no question at the start";
    EXPECT_EQ(next.exitProgram(), 0);
    EXPECT_EQ(notesIn(path("pinwick.dat")), NOTES);
    NoteFile saved;
    ASSERT_TRUE(saved.loadFromFile(path("pinwick.dat").c_str()));
    EXPECT_EQ(saved.getSettings().windowRect.left, 30);
}

INSTANTIATE_TEST_SUITE_P(Points, InPlaceKillPoint, testing::Range(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Quarters" + std::to_string(info.param);
                         });

} // namespace
