/*
 * Checks that the text of the boards arrives whole on the clipboard or in a file, and which
 * message tells of a failure. Export tests answer the save dialog first, then the question about
 * replacing a file and the error box where these come. What is expected is mostly toText(0) of the
 * same boards, plus a zero byte in a file. Failures are provoked by a file held open, a device
 * that is full and a CloseHandle that is made to fail.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "store/NoteFile.h"
#include "support/ClipboardText.h"
#include "support/DialogAnswerer.h"
#include "support/ImportPatch.h"
#include "support/TempDir.h"
#include "tools/Clipboard.h"
#include "tools/TextExport.h"
#include "support/TableText.h"

namespace {

// Removes what an earlier test left, so that a copy that did nothing cannot pass on old text.
void emptyClipboard()
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}

TEST(CopyTextToClipboard, PlacesTheText)
{
    emptyClipboard();
    EXPECT_EQ(copyTextToClipboard(nullptr, "first line\r\nsecond"), 1);
    EXPECT_EQ(clipboardText(), "first line\r\nsecond");
}

TEST(CopyTextToClipboard, NoTextOrABusyClipboardLeavesItAsItWas)
{
    ASSERT_EQ(copyTextToClipboard(nullptr, "kept"), 1);
    EXPECT_EQ(copyTextToClipboard(nullptr, nullptr), 0);
    // The clipboard is refused only while a different window has it open, so a window of its own
    // is needed to hold it; a message-only one is enough.
    HWND holder = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(holder));
    EXPECT_EQ(copyTextToClipboard(nullptr, "refused"), 0) << "another window holds the clipboard";
    // Has to be closed before clipboardText() below can open it.
    CloseClipboard();
    DestroyWindow(holder);
    EXPECT_EQ(clipboardText(), "kept");
}

class ExportTest : public testing::Test {
protected:
    NoteFile file;
    TempDir dir;

    void SetUp() override
    {
        Noteboard* board = file.addBoard("Errands");
        // Handed to the file with addNote and not deleted by the test.
        auto* note = new Note;
        note->setTitle("post");
        note->setText("parcel & letter");
        file.addNote(board, note);
    }
};

TEST_F(ExportTest, ClipboardGetsTheTextOfEveryBoard)
{
    emptyClipboard();
    exportToClipboard(nullptr, file.getBoards(), 0);
    EXPECT_EQ(clipboardText(), file.getBoards().toText(0).chars());
}

TEST(ExportToFile, OneEmptyBoardWithASevenCharacterNameIs186Bytes)
{
    TempDir dir;
    NoteFile file;
    file.addDefaultBoardIfNone();
    DialogAnswerer answerer({{IDOK, typeFileName(dir.file("export.txt"))}});
    exportToFile(nullptr, file.getBoards(), 0);
    ASSERT_FALSE(answerer.seen().empty());
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_EXPORT_TITLE));
    const std::string rule = std::string(80, '=') + "\r\n";
    const std::string expected = rule + "Noteboard : Default\r\n" + rule + std::string(1, '\0');
    EXPECT_EQ(expected.size(), 186u);
    EXPECT_EQ(readFileBytes(dir.file("export.txt")), expected);
}

TEST_F(ExportTest, FileReplacesAnOlderOneAfterTheQuestionAndEndsWithTheZero)
{
    // Long enough to leave a tail of x behind if the older file were written over without being
    // cut first.
    ASSERT_TRUE(writeFileBytes(dir.file("export.txt"), std::string(1000, 'x')));
    DialogAnswerer answerer({{IDOK, typeFileName(dir.file("export.txt"))}, {IDYES, nullptr}});
    exportToFile(nullptr, file.getBoards(), 0);
    EXPECT_EQ(answerer.seen().size(), 2u);
    // The string built from chars() ends before the zero, so the one in the file is added by hand.
    EXPECT_EQ(readFileBytes(dir.file("export.txt")), std::string(file.getBoards().toText(0).chars()) + '\0');
}

TEST_F(ExportTest, CancelWritesNothing)
{
    // A name is typed before the cancel, so the missing file is due to the cancel and not to an
    // empty name.
    DialogAnswerer answerer({{IDCANCEL, typeFileName(dir.file("export.txt"))}});
    exportToFile(nullptr, file.getBoards(), 0);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(fileExists(dir.file("export.txt")));
}

TEST_F(ExportTest, FileThatCannotBeCreatedGivesMessage35)
{
    const std::string path = dir.file("export.txt");
    // Share mode 0 refuses every other opening while the handle lives. The call also creates the
    // file, so the question about replacing it comes before the error: three dialogs in all.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DialogAnswerer answerer({{IDOK, typeFileName(path)}, {IDYES, nullptr}, {IDOK, nullptr}});
    exportToFile(nullptr, file.getBoards(), 0);
    CloseHandle(held);
    ASSERT_EQ(answerer.seen().size(), 3u);
    EXPECT_EQ(answerer.seen()[2].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[2].text, tableText(STR_OPEN_FILE_FAILED));
    EXPECT_EQ(readFileBytes(path), "");
}

TEST_F(ExportTest, WriteThatFailsGivesMessage36)
{
    // The host's device that takes no byte: every write fails as on a full disk.
    const std::string full = "Z:\\dev\\full";
    DialogAnswerer answerer({{IDOK, typeFileName(full)}, {IDOK, nullptr}});
    exportToFile(nullptr, file.getBoards(), 0);
    // The file dialog does not take a device for a file to be replaced.
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[1].text, tableText(STR_WRITE_FILE_FAILED));
}

// Kept outside the test because closeButFail must have the signature of CloseHandle and can be
// given nothing else.
void* realCloseHandle = nullptr;

// Really closes the handle, so nothing leaks and the file can be read back, and then reports
// failure. The error is set last because the real call might change it.
BOOL WINAPI closeButFail(HANDLE handle)
{
    reinterpret_cast<BOOL(WINAPI*)(HANDLE)>(realCloseHandle)(handle);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

// A network drive, or a disk that gives room late, may refuse a file only
// when it is closed: every byte written, and still no export.
TEST_F(ExportTest, CloseThatFailsGivesMessage36)
{
    const std::string path = dir.file("export.txt");
    DialogAnswerer answerer({{IDOK, typeFileName(path)}, {IDOK, nullptr}});
    {
        ImportPatch failingClose("kernel32.dll", "CloseHandle", reinterpret_cast<void*>(closeButFail));
        ASSERT_TRUE(failingClose.applied());
        // Must be set before the export closes its first handle, as closeButFail calls through it.
        realCloseHandle = failingClose.original();
        exportToFile(nullptr, file.getBoards(), 0);
    }
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].text, tableText(STR_WRITE_FILE_FAILED));
    // The content is complete; the failed close alone has to bring up the message.
    EXPECT_EQ(readFileBytes(path), std::string(file.getBoards().toText(0).chars()) + '\0');
}

}  // namespace
