#include "tools/NoteSearch.h"

#include <cstdlib>
#include <cstring>

#include "store/Note.h"
#include "store/TextEncoding.h"
#include "store/Utf8.h"

namespace {
const WCHAR FINAL_SIGMA = 0x03C2;
const WCHAR SIGMA = 0x03C3;

// The text in UTF-16, in small letters as the system makes them; a final
// sigma is a sigma. Null when memory runs out.
WCHAR* foldedText(const char* text, int* length)
{
    WCHAR* wide = programTextToWide(text, length);
    if (!wide)
        return nullptr;
    CharLowerBuffW(wide, DWORD(*length));
    for (int i = 0; i < *length; ++i)
        if (wide[i] == FINAL_SIGMA)
            wide[i] = SIGMA;
    return wide;
}

int containsFolded(const char* text, const WCHAR* search, int searchLength)
{
    int length = 0;
    WCHAR* folded = foldedText(text, &length);
    if (!folded)
        return 0;
    int found = 0;
    for (int start = 0; !found && start + searchLength <= length; ++start)
        found = memcmp(folded + start, search, size_t(searchLength) * sizeof(WCHAR)) == 0;
    free(folded);
    return found;
}

// Letters compared without regard to case, in every script. A search text
// of ASCII alone is compared byte for byte with A to Z folded: the bytes of
// a character beyond ASCII are never ASCII, so it finds what it should.
int contains(const char* text, const char* searchText, const WCHAR* foldedSearch, int searchLength)
{
    if (!foldedSearch)
        return String::findTextIn(text, searchText, 0) >= 0;
    return containsFolded(text, foldedSearch, searchLength);
}
}  // namespace

int noteMatches(const Note& note, const char* searchText, FindScope scope)
{
    if (!searchText || !*searchText)
        return 0;
    int searchLength = 0;
    WCHAR* foldedSearch = nullptr;
    if (!isAscii(searchText, strlen(searchText))) {
        foldedSearch = foldedText(searchText, &searchLength);
        if (!foldedSearch)
            return 0;
    }
    int found = scope != FIND_IN_TEXT && contains(note.getTitle(), searchText, foldedSearch, searchLength);
    if (!found)
        found = scope != FIND_IN_TITLE && contains(note.getText(), searchText, foldedSearch, searchLength);
    free(foldedSearch);
    return found;
}
