// Feeds arbitrary bytes to the note file reader, then renders and writes
// whatever it read: nothing may crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/NoteFile.h"
#include "support/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    NoteFile file;
    MemoryStream in(std::string(reinterpret_cast<const char*>(bytes), size));
    file.read(in);
    file.getBoards().toText(0);
    file.getBoards().toText(1);
    MemoryStream out;
    file.write(out);
    return 0;
}
