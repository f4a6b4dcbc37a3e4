// Turns the pixel art of pictures.txt into the program's icons and list
// bitmap, all in the sixteen standard Windows colours (4 bits a pixel).
// Usage: makepictures ART_FILE OUTPUT_DIR
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A character's position here is its colour's index in kPalette: "r" is 1, dark red (128, 0, 0),
// and "W" is 15, white. Both tables must keep the same order.
const char* const kPaletteChars = "KrgybmcsGRLYBMCW";
const uint8_t kPalette[16][3] = {  // red, green, blue
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
// Index of (0, 255, 255), which fills the clear pixels of a bitmap, as that format has no mask
// here.
const int kCyan = 14;
const char kClear = '.';

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
};

// A map keeps its entries in place as others are added, so the references from find stay valid.
// Defining a name again replaces its picture.
std::map<std::string, Picture> pictures;
// The line of the art file being worked on, for the messages of fail.
int lineNumber = 0;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "pictures.txt:%d: %s\n", lineNumber, why.c_str());
    std::exit(1);
}

// Ends the program on an unknown name, so callers need no check. A picture must therefore be
// defined above the line that uses it.
const Picture& find(const std::string& name)
{
    auto it = pictures.find(name);
    if (it == pictures.end())
        fail("no picture named " + name);
    return it->second;
}

// clearIndex is the colour that stands for a clear pixel: 0 for icons, kCyan for the bitmap.
int colourIndex(char pixel, int clearIndex)
{
    if (pixel == kClear)
        return clearIndex;
    for (int i = 0; i < 16; ++i)
        if (kPaletteChars[i] == pixel)
            return i;
    fail(std::string("unknown colour ") + pixel);
}

// Lowest byte first, as the icon and bitmap formats require whatever machine this runs on: 40
// becomes 28 00 00 00 in hex.
void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

void put16(std::string& out, uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// Writes a 40-byte BITMAPINFOHEADER and the 16 palette entries, 104 bytes in all. The height is a
// parameter of its own because an icon stores twice the picture's height.
void putInfoHeader(std::string& out, const Picture& p, int storedHeight, uint32_t imageSize)
{
    put32(out, 40);
    put32(out, p.width);
    put32(out, storedHeight);
    // One plane, four bits a pixel, no compression.
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    // Palette entries are stored blue, green, red and a zero byte, the reverse of the order in
    // kPalette.
    for (const auto& c : kPalette) {
        out += char(c[2]);
        out += char(c[1]);
        out += char(c[0]);
        out += char(0);
    }
}

// Rows bottom up, two pixels a byte, each row padded to four bytes.
std::string colourBits(const Picture& p, int clearIndex)
{
    std::string bits;
    // Eight pixels fill four bytes, and a started group counts whole: a width of 20 gives 27 / 8 =
    // 3 groups, so 12 bytes, 10 with pixels and 2 of padding.
    int rowBytes = ((p.width + 7) / 8) * 4;
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < p.width; ++x) {
            int c = colourIndex(p.rows[y][x], clearIndex);
            // The left pixel of a pair takes the high half of the byte: colours 9 and 12 side by
            // side give 0x9C.
            row[x / 2] = char(row[x / 2] | (x % 2 ? c : c << 4));
        }
        bits += row;
    }
    return bits;
}

// The icon's transparency mask: a set bit lets the background through.
std::string maskBits(const Picture& p)
{
    std::string bits;
    // At one bit a pixel, 32 pixels fill four bytes: a width of 48 gives 79 / 32 = 2 groups, so 8
    // bytes, 6 of them used.
    int rowBytes = ((p.width + 31) / 32) * 4;
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        for (int x = 0; x < p.width; ++x)
            if (p.rows[y][x] == kClear)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        bits += row;
    }
    return bits;
}

// An icon file is a 6-byte header, one 16-byte entry for each image, then the images. Header and
// body grow side by side because each entry needs the size and offset of its image.
std::string iconFile(const std::vector<const Picture*>& images)
{
    std::string header, body;
    put16(header, 0);
    put16(header, 1);
    put16(header, uint16_t(images.size()));
    // The first image starts behind all entries: with two images at 6 + 32 = 38.
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (const Picture* p : images) {
        // Clear pixels must be black here: where the mask keeps the background, the colour is
        // combined with it by XOR, and only 0 leaves it unchanged.
        std::string xorBits = colourBits(*p, 0);
        std::string andBits = maskBits(*p);
        std::string image;
        // The height counts the colour rows and the mask rows together, so a 32-pixel icon stores
        // 64.
        putInfoHeader(image, *p, 2 * p->height, uint32_t(xorBits.size() + andBits.size()));
        image += xorBits + andBits;
        // Sizes have one byte each; 256 wraps to 0, which the format reads as 256.
        header += char(p->width);
        header += char(p->height);
        header += char(16);
        header += char(0);
        put16(header, 1);
        put16(header, 4);
        put32(header, uint32_t(image.size()));
        put32(header, offset);
        offset += uint32_t(image.size());
        body += image;
    }
    return header + body;
}

// A 14-byte file header comes before the info header and palette, so the pixels start at 14 + 104
// = 118.
std::string bitmapFile(const Picture& p)
{
    std::string bits = colourBits(p, kCyan);
    std::string info;
    putInfoHeader(info, p, p.height, uint32_t(bits.size()));
    std::string out = "BM";
    put32(out, uint32_t(14 + info.size() + bits.size()));
    put32(out, 0);
    put32(out, uint32_t(14 + info.size()));
    return out + info + bits;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Without binary mode Windows would put a carriage return before each byte of value 10 and so
    // spoil the picture.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        fail("cannot write " + path);
}

Picture blank(int width, int height)
{
    Picture p;
    p.width = width;
    p.height = height;
    p.rows.assign(height, std::string(width, kClear));
    return p;
}

// Clear sprite pixels are skipped, so what was painted earlier shows through them, and of
// overlapping sprites the later one wins.
void paint(Picture& target, const Picture& sprite, int left, int top)
{
    // A sprite must fit whole: one 16 wide at left 17 reaches 33 and fails on a canvas of 32.
    if (left < 0 || top < 0 || left + sprite.width > target.width || top + sprite.height > target.height)
        fail("sprite does not fit");
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            if (sprite.rows[y][x] != kClear)
                target.rows[top + y][left + x] = sprite.rows[y][x];
}

// Repeats each pixel as a square of factor by factor: at factor 2, target columns 4 and 5 both
// take source column 2.
Picture scaled(const Picture& source, int factor)
{
    Picture p = blank(source.width * factor, source.height * factor);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.rows[y][x] = source.rows[y / factor][x / factor];
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makepictures ART_FILE OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in)
        fail("cannot read the art file");
    std::string outDir = argv[2];
    std::string line;
    // Commands run in file order, one a line; sprite and canvas also take the lines after them up
    // to "end".
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string command, name;
        words >> command >> name;
        if (command.empty() || command[0] == '#')
            continue;
        if (command == "sprite") {
            Picture p;
            while (std::getline(in, line) && line != "end") {
                ++lineNumber;
                if (!p.rows.empty() && line.size() != p.rows[0].size())
                    fail("row of another width");
                p.rows.push_back(line);
            }
            // Counts the "end" line, which stopped the loop before its own count.
            ++lineNumber;
            p.height = int(p.rows.size());
            p.width = p.height ? int(p.rows[0].size()) : 0;
            pictures[name] = p;
        } else if (command == "canvas") {
            int width = 0, height = 0;
            words >> width >> height;
            Picture p = blank(width, height);
            while (std::getline(in, line) && line != "end") {
                ++lineNumber;
                std::istringstream put(line);
                std::string verb, sprite;
                int x = 0, y = 0;
                put >> verb >> sprite >> x >> y;
                if (verb != "put")
                    fail("expected put");
                paint(p, find(sprite), x, y);
            }
            ++lineNumber;
            pictures[name] = p;
        } else if (command == "scale") {
            std::string source;
            // Stays 1, a plain copy, when the line names no factor.
            int factor = 1;
            words >> source >> factor;
            pictures[name] = scaled(find(source), factor);
        } else if (command == "icon") {
            std::vector<const Picture*> images;
            std::string canvas;
            while (words >> canvas)
                images.push_back(&find(canvas));
            writeFile(outDir + "/" + name, iconFile(images));
        } else if (command == "bitmap") {
            std::string canvas;
            words >> canvas;
            writeFile(outDir + "/" + name, bitmapFile(find(canvas)));
        } else {
            fail("unknown command " + command);
        }
    }
    return 0;
}
