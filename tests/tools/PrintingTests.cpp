#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "store/NoteFile.h"
#include "ui/MainWindow.h"

#include "support/CountingAllocator.h"
#include "support/DialogAnswerer.h"
#include "support/FilePrinter.h"
#include "support/ImportPatch.h"
#include "support/TableText.h"
#include "support/TestDpi.h"
#include "tools/Printing.h"

namespace {

const double POINTS_PER_INCH = 72;
const double HALF_INCH = POINTS_PER_INCH / 2;
// Glyph boxes come back rounded; the layout works in printer pixels.
const double SLACK = 0.5;

FilePrinter& printer()
{
    static FilePrinter filePrinter(PW_TEST_PPD, PW_PRINT_DIR);
    return filePrinter;
}

std::vector<std::string> textLines(const PrintedPage& page)
{
    std::vector<std::string> lines;
    for (const std::string& line : page.lines)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

const PrintedGlyph* glyphOf(const PrintedPage& page, char c)
{
    for (const PrintedGlyph& glyph : page.glyphs)
        if (glyph.c == c)
            return &glyph;
    return nullptr;
}

int screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return perInch;
}

// Every character printed at least half an inch inside the area the
// printer can print on, which does not begin at the sheet's edge.
void expectInsideTheMargins(const std::vector<PrintedPage>& pages)
{
    const PrintableArea area = printer().printableArea();
    ASSERT_GT(area.right, area.left);
    for (const PrintedPage& page : pages) {
        for (const PrintedGlyph& glyph : page.glyphs) {
            ASSERT_GE(glyph.left, area.left + HALF_INCH - SLACK) << glyph.c;
            ASSERT_GE(glyph.top, area.top + HALF_INCH - SLACK) << glyph.c;
            ASSERT_LE(glyph.right, area.right - HALF_INCH + SLACK) << glyph.c;
            ASSERT_LE(glyph.bottom, area.bottom - HALF_INCH + SLACK) << glyph.c;
        }
    }
}

// The printed rows of every page, each the characters that stand side by side.
std::vector<std::vector<PrintedGlyph>> rowsOf(const std::vector<PrintedPage>& pages)
{
    std::vector<std::vector<PrintedGlyph>> rows;
    for (const PrintedPage& page : pages) {
        bool pageStarts = true;
        for (const PrintedGlyph& glyph : page.glyphs) {
            if (pageStarts || std::fabs(glyph.top - rows.back().back().top) > SLACK)
                rows.emplace_back();
            rows.back().push_back(glyph);
            pageStarts = false;
        }
    }
    return rows;
}

bool continuesCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0xBF;
}

// The width of a row's first character, all its bytes.
double firstCharacterWidth(const std::vector<PrintedGlyph>& row)
{
    size_t last = 0;
    while (last + 1 < row.size() && continuesCharacter(row[last + 1].c))
        ++last;
    return row[last].right - row.front().left;
}

bool blankInText(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads the printed rows along the text: every character of the text, in
// its order, none lost or doubled; no row begins inside a character of
// several bytes (0x80 to 0xBF go on the byte before them); and a row ends
// inside a word only when the word has the row to itself and the word's
// next character would not fit before the right margin.
void expectRowsFollowTheText(const std::string& text, const std::vector<PrintedPage>& pages)
{
    const double rightMargin = printer().printableArea().right - HALF_INCH;
    const std::vector<std::vector<PrintedGlyph>> rows = rowsOf(pages);
    size_t at = 0;
    auto skipBlanks = [&text, &at] {
        const size_t from = at;
        while (at < text.size() && blankInText(text[at]))
            ++at;
        return at > from;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<PrintedGlyph>& row = rows[r];
        EXPECT_FALSE(continuesCharacter(row.front().c)) << "row " << r << " begins inside a character";
        skipBlanks();
        bool severalWords = false;
        for (size_t g = 0; g < row.size(); ++g) {
            if (row[g].c == ' ')
                continue;
            if (skipBlanks() && g > 0)
                severalWords = true;
            ASSERT_LT(at, text.size()) << "row " << r << " prints more than the text";
            ASSERT_EQ(row[g].c, text[at]) << "row " << r << ", character " << g;
            ++at;
        }
        if (r + 1 < rows.size() && at < text.size() && !blankInText(text[at])) {
            EXPECT_FALSE(severalWords) << "row " << r << " breaks a word that fits a row of its own";
            EXPECT_GT(row.back().right + firstCharacterWidth(rows[r + 1]), rightMargin - SLACK)
                << "row " << r << " breaks a word before the right margin";
        }
    }
    skipBlanks();
    EXPECT_EQ(at, text.size()) << "the text goes on beyond the printed rows";
}

std::vector<std::string> allLines(const std::vector<PrintedPage>& pages)
{
    std::vector<std::string> lines;
    for (const PrintedPage& page : pages)
        for (const std::string& line : textLines(page))
            lines.push_back(line);
    return lines;
}

std::string wordsOf(const std::vector<std::string>& lines)
{
    std::string words;
    for (const std::string& line : lines)
        words += line + " ";
    return words;
}

class PrintingTest : public testing::Test {
protected:
    HWND owner = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(printer().installed());
        printer().clear();
        owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    }

    void TearDown() override { DestroyWindow(owner); }

    // Prints with the print dialog answered OK and the progress box left
    // alone; the pages as printed.
    std::vector<PrintedPage> print(const char* text, HFONT font = nullptr)
    {
        DialogAnswerer answerer({{IDOK, nullptr}, {0, nullptr}});
        printText(owner, text, font);
        EXPECT_EQ(answerer.seen().size(), 2u);
        return printer().pages();
    }

    // How many one-line lines the first page takes.
    size_t rowsPerPage()
    {
        std::string text;
        for (int i = 0; i < 150; ++i)
            text += "line " + std::to_string(1000 + i) + "\r\n";
        return textLines(print(text.c_str()).at(0)).size();
    }
};

TEST_F(PrintingTest, EmptyTextGivesOnePageWithOneBlankLine)
{
    std::vector<PrintedPage> pages = print("");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(textLines(pages[0]).empty());
}

TEST_F(PrintingTest, LinesAsTheyStandWithAmpersandsAndTabsExpanded)
{
    std::vector<PrintedPage> pages = print("Tom & Jerry\r\n\r\nx\ty\r\nlast\r\n");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(textLines(pages[0]).size(), 3u);
    EXPECT_EQ(textLines(pages[0])[0], "Tom & Jerry");
    EXPECT_EQ(textLines(pages[0])[2], "last");
    // The blank line keeps its height: "x" is two lines below "Tom" and
    // "last" three.
    const PrintedGlyph& tom = pages[0].glyphs.at(0);
    const PrintedGlyph* x = glyphOf(pages[0], 'x');
    const PrintedGlyph* y = glyphOf(pages[0], 'y');
    const PrintedGlyph* last = glyphOf(pages[0], 'l');
    ASSERT_TRUE(x && y && last);
    EXPECT_NEAR(x->top - tom.top, 2 * (last->top - tom.top) / 3, 1.0);
    // The tab is expanded to the next tab stop, eight average characters
    // on, and not printed itself.
    const double width = pages[0].glyphs.at(1).left - tom.left;
    EXPECT_GE(y->left - x->left, 7 * width);
    EXPECT_EQ(glyphOf(pages[0], '\t'), nullptr);
}

TEST_F(PrintingTest, LongLineWrapsAtWordsInsideTheMargins)
{
    std::string line;
    std::vector<std::string> words;
    for (int i = 0; i < 60; ++i) {
        words.push_back("word" + std::to_string(100 + i));
        line += words.back() + " ";
    }
    std::vector<PrintedPage> pages = print(line.c_str());
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> lines = textLines(pages[0]);
    EXPECT_GT(lines.size(), 2u);
    EXPECT_EQ(wordsOf(lines), line) << "every word whole, in order";
    expectInsideTheMargins(pages);
}

TEST_F(PrintingTest, TextLongerThanAPageGoesOnWithNoLineLostOrDoubled)
{
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 150; ++i) {
        expected.push_back("line " + std::to_string(1000 + i));
        text += expected.back() + "\r\n";
    }
    std::vector<PrintedPage> pages = print(text.c_str());
    EXPECT_GE(pages.size(), 2u);
    EXPECT_EQ(allLines(pages), expected);
    expectInsideTheMargins(pages);
}

// A note without text ends its export with two line ends: on a page that is
// full they give no page of its own.
TEST_F(PrintingTest, LineEndsAtTheEndOfAFullPageGiveNoEmptyPage)
{
    const size_t perPage = rowsPerPage();
    ASSERT_GT(perPage, 10u);
    std::string full;
    for (size_t i = 0; i < perPage; ++i)
        full += "line " + std::to_string(1000 + i) + "\r\n";
    printer().clear();
    EXPECT_EQ(print((full + "\r\n").c_str()).size(), 1u);
}

TEST_F(PrintingTest, WrappedLineThatFitsOnAPageIsNotSplitOverTwo)
{
    const size_t perPage = rowsPerPage();
    ASSERT_GT(perPage, 10u);
    std::string text;
    for (size_t i = 0; i + 2 < perPage; ++i)
        text += "line " + std::to_string(1000 + i) + "\r\n";
    std::string paragraph;
    for (int i = 0; i < 60; ++i)
        paragraph += "word" + std::to_string(100 + i) + " ";
    printer().clear();
    std::vector<PrintedPage> pages = print((text + paragraph).c_str());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(textLines(pages[0]).size(), perPage - 2) << "two rows stay empty";
    EXPECT_EQ(wordsOf(textLines(pages[1])), paragraph);
}

// Words of five to eleven characters, each followed by the separator: of
// different widths, so that rows end anywhere, also inside a word and, with
// tabs, between two tab stops.
std::string wordsApartBy(const std::string& separator, int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        line += "w" + std::to_string(1000 + i) + std::string(i % 7, 'x') + separator;
    return line;
}

// Words apart by blanks or by tabs: the page breaks between two of them.
class TallLineTest : public PrintingTest, public testing::WithParamInterface<const char*> {};

TEST_P(TallLineTest, LineTallerThanAPageGoesOnOverThePagesAfterItWithNoWordLost)
{
    const std::string text = "before\r\n" + wordsApartBy(GetParam(), 700) + "\r\nafter";
    std::vector<PrintedPage> pages = print(text.c_str());
    EXPECT_GE(pages.size(), 3u);
    expectRowsFollowTheText(text, pages);
    expectInsideTheMargins(pages);
}

INSTANTIATE_TEST_SUITE_P(Separators, TallLineTest, testing::Values(" ", "\t"));

std::string letters(int count)
{
    std::string word;
    for (int i = 0; i < count; ++i)
        word += char('a' + i % 26);
    return word;
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct WideLine {
    const char* name;
    std::string text;
};

void PrintTo(const WideLine& line, std::ostream* out)
{
    *out << line.name;
}

class WideLineTest : public PrintingTest, public testing::WithParamInterface<WideLine> {};

// A long link, a hash or base64 has no blank to wrap at; nor has a line
// whose words stand apart by tabs only. None of it may run off the page.
TEST_P(WideLineTest, GoesOnOverTheRowsBelowWithNoCharacterLost)
{
    std::vector<PrintedPage> pages = print(GetParam().text.c_str());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(rowsOf(pages).size(), 2u);
    expectRowsFollowTheText(GetParam().text, pages);
    expectInsideTheMargins(pages);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WideLineTest,
    testing::Values(WideLine{"WordAlone", letters(300)}, WideLine{"WordAmongOthers", "see " + letters(300) + " end"},
                    WideLine{"WordAfterATab", "\t" + letters(300)},
                    WideLine{"WordsApartByTabs", wordsApartBy("\t", 40)},
                    // UTF-8's e acute and Devanagari va, of two and three bytes: a
                    // row begins with the first byte of one of them only.
                    WideLine{"WordOfCharactersOfSeveralBytes", repeated("\xC3\xA9\xE0\xA4\xB5", 90)}),
    [](const testing::TestParamInfo<WideLine>& info) { return std::string(info.param.name); });

class PrintFont : public PrintingTest, public testing::WithParamInterface<int> {};

// The font dialog gives heights in pixels of the system's DPI: at 144 DPI
// twenty points are 40 of them, at 96 DPI 27.
TEST_P(PrintFont, KeepsTheSizeChosenOnTheScreen)
{
    std::unique_ptr<TestDpi> screenDpi;
    if (GetParam())
        screenDpi = std::make_unique<TestDpi>(GetParam());
    LOGFONTA chosen = {};
    GetObjectA(GetStockObject(SYSTEM_FIXED_FONT), sizeof chosen, &chosen);
    chosen.lfHeight = -MulDiv(20, systemDpi(), POINTS_PER_INCH);
    chosen.lfWidth = 0;
    HFONT font = CreateFontIndirectA(&chosen);
    std::vector<PrintedPage> pages = print("twenty points", font);
    LOGFONTA after = {};
    GetObjectA(font, sizeof after, &after);
    EXPECT_EQ(after.lfHeight, chosen.lfHeight) << "the caller's font is left as it was";
    DeleteObject(font);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_FALSE(pages[0].glyphs.empty());
    EXPECT_NEAR(pages[0].glyphs[0].size, 20, 1.5);
}

// 0: the screen's own DPI.
INSTANTIATE_TEST_SUITE_P(ScreenDpi, PrintFont, testing::Values(0, 144));

TEST_F(PrintingTest, CancelledPrintDialogPrintsNothing)
{
    DialogAnswerer answerer({{IDCANCEL, nullptr}});
    printText(owner, "not printed", nullptr);
    EXPECT_EQ(answerer.seen().size(), 1u);
    EXPECT_FALSE(printer().printed());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(PrintingTest, CancelInTheProgressBoxAbortsTheJobAndEnablesTheOwnerAgain)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    bool ownerDisabled = false;
    HWND shownBox = nullptr;
    DialogAnswerer answerer({{IDOK, nullptr}, {0, [this, &ownerDisabled, &shownBox](HWND box) {
                                                  whenIdle([this, &ownerDisabled, &shownBox, box] {
                                                      ownerDisabled = !IsWindowEnabled(owner);
                                                      shownBox = printProgressWindow;
                                                      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                                                  });
                                              }}});
    printText(owner, text.c_str(), nullptr);
    ASSERT_EQ(answerer.seen().size(), 2u);
    EXPECT_EQ(answerer.seen()[1].caption, "Print Pinwick");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_NE(shownBox, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(printProgressWindow, nullptr);
    EXPECT_EQ(printCancelled, 1);
    EXPECT_LE(printer().pages().size(), 1u) << "the job stopped at its first page";
}

int WINAPI refuseDocument(HDC, const DOCINFOA*)
{
    return SP_ERROR;
}

int WINAPI refuse(HDC)
{
    return SP_ERROR;
}

struct RefusedCall {
    const char* function;
    void* standIn;
};

void PrintTo(const RefusedCall& call, std::ostream* out)
{
    *out << call.function;
}

class RefusedPrintTest : public PrintingTest, public testing::WithParamInterface<RefusedCall> {};

// Wine's spooler takes every document and page; a printer that is switched
// off, has run out of paper or has gone from the network says no.
TEST_P(RefusedPrintTest, TellsTheUserAndAbortsTheJob)
{
    ImportPatch refusal("gdi32.dll", GetParam().function, GetParam().standIn);
    ASSERT_TRUE(refusal.applied());
    DialogAnswerer answerer({{IDOK, nullptr}, {0, nullptr}, {IDOK, nullptr}});
    printText(owner, "one line\r\nand another", nullptr);
    ASSERT_EQ(answerer.seen().size(), 3u);
    EXPECT_EQ(answerer.seen()[2].caption, tableText(STR_CAPTION));
    EXPECT_EQ(answerer.seen()[2].text, tableText(STR_PRINT_FAILED));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(printProgressWindow, nullptr);
    EXPECT_FALSE(printer().printed());
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedPrintTest,
                         testing::Values(RefusedCall{"StartDocA", reinterpret_cast<void*>(refuseDocument)},
                                         RefusedCall{"StartPage", reinterpret_cast<void*>(refuse)},
                                         RefusedCall{"EndPage", reinterpret_cast<void*>(refuse)},
                                         RefusedCall{"EndDoc", reinterpret_cast<void*>(refuse)}),
                         [](const testing::TestParamInfo<RefusedCall>& info) {
                             return std::string(info.param.function);
                         });

class StarvedPrintTest : public PrintingTest {
protected:
    struct Outcome {
        long allocations = 0;
        bool struck = false;
        std::vector<DialogAnswerer::Seen> seen;
    };

    // Prints with the allocation failAt (from 1; 0 fails none) of the job
    // failing: counting starts once the print dialog is answered, when the
    // progress box shows.
    Outcome printFailingAllocation(long failAt)
    {
        std::optional<AllocationFailure> failure;
        DialogAnswerer answerer({{IDOK, nullptr}, {0, [&failure, failAt](HWND) { failure.emplace(failAt); }}},
                                {IDOK, nullptr});
        printText(owner, "a line\r\n\r\nand one that wraps and wraps and wraps and wraps and wraps", nullptr);
        Outcome outcome;
        if (failure) {
            outcome.allocations = failure->count();
            outcome.struck = failure->struck();
        }
        failure.reset();
        outcome.seen = answerer.seen();
        return outcome;
    }
};

// Memory may run out while a job is prepared: every allocation the job
// makes fails in turn, and each failure ends the job with the message
// instead of ending the program or printing less than the text.
TEST_F(StarvedPrintTest, EveryFailedAllocationFailsThePrintWithTheMessage)
{
    const Outcome fed = printFailingAllocation(0);
    ASSERT_EQ(fed.seen.size(), 2u) << "with memory enough the job prints";
    ASSERT_GT(fed.allocations, 0);
    for (long failAt = 1; failAt <= fed.allocations; ++failAt) {
        printer().clear();
        const Outcome starved = printFailingAllocation(failAt);
        ASSERT_TRUE(starved.struck) << "allocation " << failAt;
        ASSERT_EQ(starved.seen.size(), 3u) << "allocation " << failAt;
        EXPECT_EQ(starved.seen[2].text, tableText(STR_PRINT_FAILED));
        EXPECT_FALSE(printer().printed());
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

}  // namespace

namespace {

// The print commands of the main window, each with its text.
class PrintCommandTest : public testing::Test {
protected:
    NoteFile file;
    Note* note = nullptr;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(printer().installed());
        printer().clear();
        InitCommonControls();
        file.getSettings().startAutomatically = 0;
        // The stock fixed font makes the 80-character rules a little wider
        // than the test printer's page under Wine; nine points fit them.
        LOGFONTA small = file.getSettings().printFont.getLogFont();
        small.lfHeight = -MulDiv(9, screenPixelsPerInch(), POINTS_PER_INCH);
        small.lfWidth = 0;
        file.getSettings().printFont.setLogFont(small);
        Noteboard* other = file.addBoard("Other");
        addNote(other, "elsewhere");
        Noteboard* shown = file.addBoard("Shown");
        addNote(shown, "second");
        note = addNote(shown, "first");
        window = std::make_unique<MainWindow>(&file);
        ASSERT_EQ(window->create(100, 100, 400, 300, GetModuleHandleA(nullptr)), 1);
        // No note file beside the test binary.
        KillTimer(window->handle(), MainWindow::PROMPT_SAVE_TIMER);
    }

    Note* addNote(Noteboard* board, const char* title)
    {
        auto* added = new Note;
        added->setTitle(title);
        added->setText("its text");
        file.addNote(board, added);
        return added;
    }

    // The printed lines, or none when no print dialog opened.
    std::vector<std::string> printCommand(int id)
    {
        DialogAnswerer answerer({{IDOK, nullptr}, {0, nullptr}});
        SendMessageA(window->handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        if (answerer.seen().empty())
            return {"(no print dialog)"};
        return allLines(printer().pages());
    }
};

const std::string RULE_80 = std::string(80, '=');

TEST_F(PrintCommandTest, AllBoardsWithTheirHeaders)
{
    EXPECT_EQ(printCommand(IDM_PRINT_ALL),
              (std::vector<std::string>{RULE_80, "Noteboard : Shown", RULE_80, "first", "its text", std::string(80, '-'),
                                        "second", "its text", RULE_80, "Noteboard : Other", RULE_80, "elsewhere",
                                        "its text"}));
}

TEST_F(PrintCommandTest, TheCurrentBoardsNotesOnly)
{
    EXPECT_EQ(printCommand(IDM_PRINT_NOTEBOARD),
              (std::vector<std::string>{"first", "its text", std::string(80, '-'), "second", "its text"}));
}

TEST_F(PrintCommandTest, TheSelectedNoteOrNothing)
{
    EXPECT_EQ(printCommand(IDM_PRINT_NOTE), std::vector<std::string>{"(no print dialog)"});
    window->noteList().selectRow(window->noteList().findNote(note));
    EXPECT_EQ(printCommand(IDM_PRINT_NOTE), (std::vector<std::string>{"first", "its text"}));
}

}  // namespace
