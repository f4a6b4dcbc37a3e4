#pragma once
#include <string>
#include <vector>

// One character of a printed page, as ghostscript's text extraction finds
// it: its box in points from the top left of the sheet and its font size.
struct PrintedGlyph {
    char c;
    double left, top, right, bottom;
    double size;
};

// Where the printer can print on its sheet, in points from the sheet's top
// left: the device's own coordinates start at its top left corner.
struct PrintableArea {
    double left, top, right, bottom;
};

struct PrintedPage {
    std::vector<std::string> lines;  // the page's text, each line trimmed
    std::vector<PrintedGlyph> glyphs;
};

// A printer of Wine's PostScript driver that prints to one file in a
// folder of the build tree, made the prefix's default printer. The folder
// is given as a Unix path, for ghostscript, which reads the pages back.
class FilePrinter {
public:
    FilePrinter(const std::string& ppdUnixPath, const std::string& outputUnixDir);

    bool installed() const { return ready; }
    // Forgets what was printed before.
    void clear();
    bool printed() const;
    std::vector<PrintedPage> pages() const;
    PrintableArea printableArea() const;

private:
    bool install(const std::string& ppdUnixPath);

    std::string dir;
    bool ready = false;
};
