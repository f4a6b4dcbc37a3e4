// Feeds arbitrary bytes to the note file reader, then renders and writes
// whatever it read: nothing may crash, leak or read out of bounds. What it
// read in the form a save writes comes back in the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/NoteFile.h"
#include "support/MemoryStream.h"

namespace {

// The settings end the file: the time of the save (nine numbers of four
// bytes), then four numbers more.
const size_t SAVE_TIME_END = 4 * 4;
const size_t SAVE_TIME_SIZE = 9 * 4;

// Equal but for the time of the save, which every save writes anew.
bool sameButTheSaveTime(const std::string& read, const std::string& written)
{
    if (read.size() != written.size() || read.size() < SAVE_TIME_END + SAVE_TIME_SIZE)
        return false;
    const size_t time = read.size() - SAVE_TIME_END - SAVE_TIME_SIZE;
    return read.compare(0, time, written, 0, time) == 0 &&
           read.compare(time + SAVE_TIME_SIZE, SAVE_TIME_END, written, time + SAVE_TIME_SIZE, SAVE_TIME_END) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    NoteFile file;
    MemoryStream in(std::string(reinterpret_cast<const char*>(bytes), size));
    const int read = file.read(in);
    file.getBoards().toText(0);
    file.getBoards().toText(1);
    MemoryStream out;
    const int written = file.write(out);
    const bool formKept = read && in.readInCurrentForm();
    if (formKept && (!written || !sameButTheSaveTime(in.bytes, out.bytes)))
        abort();
    return 0;
}
