// Writes a generated note file: pwmakenotes PATH NOTES [--per-board N]
// [--text BYTES] [--alarm-every N] [--due] [--link-every N] [--seed N]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "NoteFileMaker.h"
#include "store/NoteFile.h"

namespace {

// Returns 2 so that main can end with it directly; a file that cannot be written gives 1 instead.
int usage()
{
    fprintf(stderr,
            "usage: pwmakenotes PATH NOTES [--per-board N] [--text BYTES] [--alarm-every N] [--due]\n"
            "                   [--link-every N] [--seed N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    NoteFileShape shape;
    // atoi gives 0 for text that is no number, and makeNotes then leaves one board with no notes.
    shape.notes = atoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const char* option = argv[i];
        // --due stands alone, so it is taken before the check below that asks for a value after
        // the option.
        if (!strcmp(option, "--due")) {
            shape.alarmsDue = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        // Steps over the value, so that the loop goes on at the next option: for "--text 80
        // --due", i moves from --text to 80 here and the loop moves it to --due.
        const int value = atoi(argv[++i]);
        if (!strcmp(option, "--per-board"))
            shape.notesPerBoard = value;
        else if (!strcmp(option, "--text"))
            shape.textLength = value;
        else if (!strcmp(option, "--alarm-every"))
            shape.alarmEvery = value;
        else if (!strcmp(option, "--link-every"))
            shape.fileLinkEvery = value;
        else if (!strcmp(option, "--seed"))
            shape.seed = uint32_t(value);
        else
            return usage();
    }
    NoteFile file;
    makeNotes(file, shape);
    if (!file.saveToFile(argv[1])) {
        fprintf(stderr, "pwmakenotes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
