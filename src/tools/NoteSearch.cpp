#include "tools/NoteSearch.h"

#include "store/Note.h"

namespace {
// Letters A to Z match their small forms; nothing else is folded.
int contains(const char* text, const char* searchText)
{
    return String::findTextIn(text, searchText, 0) >= 0;
}
}  // namespace

int noteMatches(const Note& note, const char* searchText, FindScope scope)
{
    if (!searchText || !*searchText)
        return 0;
    if (scope != FIND_IN_TEXT && contains(note.getTitle(), searchText))
        return 1;
    return scope != FIND_IN_TITLE && contains(note.getText(), searchText);
}
