// Printing as the program runs it, in UTF-8 (this binary carries the
// program's manifest), read back with ghostscript's text extraction.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "support/DialogAnswerer.h"
#include "support/FilePrinter.h"
#include "support/WideText.h"
#include "tools/Printing.h"

namespace {

FilePrinter& printer()
{
    static FilePrinter filePrinter(PW_TEST_PPD, PW_PRINT_DIR);
    return filePrinter;
}

std::string printedText(const char* text)
{
    HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    DialogAnswerer answerer({{IDOK, nullptr}, {0, nullptr}});
    printText(owner, text, nullptr);
    DestroyWindow(owner);
    std::string lines;
    for (const PrintedPage& page : printer().pages())
        for (const std::string& line : page.lines)
            if (!line.empty())
                lines += (lines.empty() ? "" : "|") + line;
    return lines;
}

// The characters of a UTF-8 sequence counted once.
int characterCount(const std::string& text)
{
    int count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

TEST(Utf8Printing, ThePageShowsAccentedGreekAndCyrillicLetters)
{
    ASSERT_TRUE(printer().installed());
    printer().clear();
    const char text[] = "caf\xC3\xA9 \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
    EXPECT_EQ(printedText(text), text);
}

TEST(Utf8Printing, ALongLineOfChineseBreaksBetweenCharacters)
{
    ASSERT_TRUE(printer().installed());
    printer().clear();
    std::string line;
    for (int i = 0; i < 120; ++i)
        line += "\xE5\x8C\x97\xE4\xBA\xAC";
    // The printer's font holds no Chinese here, so ghostscript names no
    // character for its glyphs; there is one glyph per character.
    const std::string printed = printedText(line.c_str());
    std::string glyphs;
    for (char c : printed)
        if (c != '|')
            glyphs += c;
    EXPECT_NE(printed.find('|'), std::string::npos) << "the line is broken";
    EXPECT_EQ(characterCount(glyphs), characterCount(line)) << "every character printed once, none in pieces";
}

}
