/*
 * Runs the shell helpers and the About box on real files in a temporary folder and on real
 * dialogs. A call that shows a dialog blocks until the dialog closes, so each such test first sets
 * up a DialogAnswerer whose steps are used in order, one for each dialog expected. Its seen() then
 * tells which dialogs came, with their captions and texts. Failures of the shell and ways to close
 * the About box are tables, each run through one test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"
#include "support/TableText.h"
#include "support/TestStrings.h"
#include "tools/AboutDialog.h"
#include "tools/ShellRoutines.h"


namespace {

// The folder of the running executable with its closing backslash, so that a name can be appended
// as it is: "C:\bin\t.exe" gives "C:\bin\". Without any backslash rfind gives npos, npos + 1 wraps
// to 0 and the result is empty.
std::string programDir()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s = path;
    return s.substr(0, s.rfind('\\') + 1);
}

TEST(PathInProgramDir, PutsTheNameBesideTheExecutable)
{
    EXPECT_EQ(std::string(pathInProgramDir("pinwick.dat").chars()), programDir() + "pinwick.dat");
}

TEST(PathInProgramDir, NameThatDoesNotFitGivesAnEmptyPath)
{
    // MAX_PATH is 260 and counts the closing zero, so the longest path has 259 characters. For a
    // folder of 20 characters, fits gets 239 and the sum is exactly 259. One more must give an
    // empty path, because a cut one would name a different file.
    std::string fits(MAX_PATH - 1 - programDir().size(), 'n');
    EXPECT_EQ(pathInProgramDir(fits.c_str()).length(), MAX_PATH - 1);
    std::string tooLong = fits + "n";
    EXPECT_TRUE(pathInProgramDir(tooLong.c_str()).isEmpty());
}

// A missing file counts as not read-only. The first test is needed for that:
// INVALID_FILE_ATTRIBUTES has all bits set, the read-only one included.
bool isReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The backup of a read-only note file is made again at every start: the
// copy can itself be replaced, also when an older one was read-only.
TEST(CopyToFile, ReplacesAnOlderCopyAndLeavesTheFile)
{
    for (const bool readOnly : {false, true}) {
        TempDir dir;
        const std::string file = dir.file("a.dat");
        const std::string copy = dir.file("c.dat");
        // The length is given because a string built from the bare literal would end at the zero
        // byte, as "da". All five bytes must survive the copy.
        ASSERT_TRUE(writeFileBytes(file, std::string("da\0ta", 5)));
        ASSERT_TRUE(writeFileBytes(copy, "older copy"));
        if (readOnly) {
            // The CopyFile of Windows hands the source's attributes on to the copy and refuses a
            // read-only destination. With the flag on both files the second round meets both
            // effects.
            ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
            ASSERT_TRUE(SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        EXPECT_EQ(copyToFile(file.c_str(), copy.c_str()), 1) << readOnly;
        EXPECT_EQ(readFileBytes(copy), std::string("da\0ta", 5)) << readOnly;
        EXPECT_EQ(readFileBytes(file), std::string("da\0ta", 5)) << readOnly;
        EXPECT_FALSE(isReadOnly(copy)) << readOnly;
        EXPECT_EQ(isReadOnly(file), readOnly);
        // The exact listing would also show a temporary file left behind in the folder.
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"a.dat", "c.dat"})) << readOnly;
        // Windows does not delete a read-only file, so the flag has to go before dir ends its life
        // at the close of this round.
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A copy that cannot be made leaves the older one as it was.
TEST(CopyToFile, AFailedCopyLeavesTheOlderOne)
{
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir.file("c.dat"), "older copy"));
    // missing.dat is never written, so there is no source to read. The older copy must not have
    // been emptied or removed before that is noticed.
    EXPECT_EQ(copyToFile(dir.file("missing.dat").c_str(), dir.file("c.dat").c_str()), 0);
    EXPECT_EQ(readFileBytes(dir.file("c.dat")), "older copy");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"c.dat"});
}

TEST(MessageBoxId, ShowsTheEntryUnderTheProgramsCaption)
{
    // One answer for each box, in order. Only a box with the MB_YESNO buttons can give IDNO here,
    // so getting it back shows that the flags reach the box and the pressed button reaches the
    // caller.
    DialogAnswerer answerer({{IDNO, nullptr}, {IDOK, nullptr}});
    EXPECT_EQ(messageBoxId(nullptr, STR_LOAD_FAILED, MB_YESNO | MB_ICONQUESTION), IDNO);
    // An id without a table entry still brings up a box, with an empty text, and its answer is
    // returned as usual.
    EXPECT_EQ(messageBoxId(nullptr, TEST_STRING_MISSING, MB_OK), IDOK);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[0].text, tableText(STR_LOAD_FAILED));
    EXPECT_EQ(answerer.seen()[1].text, "");
}

// name is a file in the test's folder, or empty for no path at all; expectedText is the message
// that must be shown for it.
struct ShellCase {
    const char* name;
    StringId expectedText;
};

class OpenWithShell : public testing::TestWithParam<ShellCase> {};

TEST_P(OpenWithShell, ReportsTheFailure)
{
    TempDir dir;
    // Only this file exists. The case "pwhelp.txt" therefore finds no file, while "notes.pwzzq" is
    // found and fails one step later, for want of a program that opens its extension.
    ASSERT_TRUE(writeFileBytes(dir.file("notes.pwzzq"), "x"));
    std::string file = GetParam().name[0] ? dir.file(GetParam().name) : std::string();
    DialogAnswerer answerer({{IDOK, nullptr}});
    openWithShell(nullptr, file.c_str());
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[0].text, tableText(GetParam().expectedText));
}

INSTANTIATE_TEST_SUITE_P(Failures, OpenWithShell,
                         testing::Values(ShellCase{"pwhelp.txt", STR_FILE_NOT_FOUND},
                                         ShellCase{"notes.pwzzq", STR_NO_ASSOCIATION},
                                         // No path at all, as the help's in too deep a folder.
                                         ShellCase{"", STR_FILE_NOT_FOUND}));

// how becomes the last part of the test's name, so it must be unique and made of letters, digits
// or underscores. close gets the dialog's window and has to bring about its end.
struct AboutCase {
    const char* how;
    std::function<void(HWND)> close;
};

class AboutBox : public testing::TestWithParam<AboutCase> {};

TEST_P(AboutBox, ClosesAlike)
{
    // Button 0 leaves the closing to the case. The cases post their message instead of sending it,
    // so the dialog's own loop fetches it. Esc depends on this: the loop turns the key into
    // IDCANCEL, and a key sent straight to the button would bypass that.
    DialogAnswerer answerer({{0, GetParam().close}});
    AboutDialog about(GetModuleHandleA(nullptr), nullptr);
    // The OK button itself carries the id IDCANCEL, which is why all three ways give the same
    // result.
    EXPECT_EQ(about.doModal(), IDCANCEL);
    ASSERT_FALSE(answerer.seen().empty());
    EXPECT_EQ(answerer.seen()[0].caption, "About Pinwick");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBox,
    testing::Values(
        AboutCase{"OK", [](HWND d) { PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(d, IDCANCEL))); }},
        AboutCase{"Esc", [](HWND d) { PostMessageA(GetDlgItem(d, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0); }},
        AboutCase{"CloseBox", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<AboutCase>& info) { return std::string(info.param.how); });

// The third argument chooses the form, 0 to open and 1 to save. The result is 1 with the path
// filled in after a choice, and 0 after a cancel.
TEST(BrowseForFile, OpenFormGivesTheChosenFile)
{
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir.file("linked.txt"), "x"));
    String path;
    DialogAnswerer answerer({{IDOK, typeFileName(dir.file("linked.txt"))}});
    EXPECT_EQ(browseForFile(nullptr, "Select a File", 0, path), 1);
    // Compared without regard to case, as Windows file names are.
    EXPECT_STRCASEEQ(path.chars(), dir.file("linked.txt").c_str());
    ASSERT_FALSE(answerer.seen().empty());
    EXPECT_EQ(answerer.seen()[0].caption, "Select a File");
}

TEST(BrowseForFile, CancelLeavesThePathAlone)
{
    // Starts with a text, so that clearing the path on a cancel would show as well as replacing
    // it.
    String path("kept");
    DialogAnswerer answerer({{IDCANCEL, nullptr}});
    EXPECT_EQ(browseForFile(nullptr, "Export to File", 1, path), 0);
    EXPECT_STREQ(path.chars(), "kept");
}

TEST(BrowseForFile, SaveFormAsksBeforeReplacingAFile)
{
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir.file("export.txt"), "x"));
    String path;
    DialogAnswerer answerer({{IDOK, typeFileName(dir.file("export.txt"))}, {IDYES, nullptr}});
    EXPECT_EQ(browseForFile(nullptr, "Export to File", 1, path), 1);
    EXPECT_STRCASEEQ(path.chars(), dir.file("export.txt").c_str());
    // The path would come out the same without the question; the count of two proves that it was
    // asked.
    EXPECT_EQ(answerer.seen().size(), 2u);
}

// Filled in while the dialog is open, since its windows are gone once doModal returns, and checked
// afterwards.
struct AboutContent {
    std::vector<std::string> texts;
    bool iconShown = false;
    LONG_PTR defaultButton = 0;
    POINT centre = {};
};

// Direct children in Z order, which for a dialog is the order its controls were created in. The
// list of expected texts relies on that order.
std::vector<HWND> childrenOf(HWND dialog)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

TEST(AboutBoxContent, ShowsTheIconNameVersionAndWordsCentredOnTheDesktop)
{
    AboutContent content;
    DialogAnswerer answerer({{IDCANCEL, [&content](HWND d) {
                                  for (HWND child : childrenOf(d)) {
                                      // Only a static control with an icon answers this with a
                                      // handle; the others give 0 and are listed by their text.
                                      // The icon's own control thus adds no entry to texts.
                                      if (SendMessageA(child, STM_GETICON, 0, 0))
                                          content.iconShown = true;
                                      else
                                          content.texts.push_back(windowTextOf(child));
                                  }
                                  // The low word is the button's id; the high word only says that
                                  // there is one.
                                  content.defaultButton = LOWORD(SendMessageA(d, DM_GETDEFID, 0, 0));
                                  RECT r;
                                  GetWindowRect(d, &r);
                                  content.centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                              }}});
    AboutDialog about(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(about.doModal(), IDCANCEL);
    EXPECT_TRUE(content.iconShown);
    EXPECT_EQ(content.texts,
              (std::vector<std::string>{
                  "Pinwick 2.1",
                  "Pinwick are small notes or links to files that can have alarms set to give you a timely "
                  "reminder. Pinwick is small so you can afford to keep it running all the time to have "
                  "instant access to your notes.",
                  "OK"}));
    EXPECT_EQ(content.defaultButton, IDCANCEL);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Whole-number halves can differ by one. A dialog 301 wide on a desktop of 1024 starts at 361
    // and ends at 662, so its centre comes to 511 against the desktop's 512.
    EXPECT_NEAR(content.centre.x, (desktop.left + desktop.right) / 2, 1);
    EXPECT_NEAR(content.centre.y, (desktop.top + desktop.bottom) / 2, 1);
}

}  // namespace
