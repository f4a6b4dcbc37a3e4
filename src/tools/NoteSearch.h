#pragma once

class Note;

// What a search looks at.
enum FindScope { FIND_IN_BOTH, FIND_IN_TITLE, FIND_IN_TEXT };

// 1 when the note's title or text, as the scope says, holds the search
// text, letters of every script compared without regard to case (in the
// system's small letters); an empty search text is never found. A file
// link's text is its path.
int noteMatches(const Note& note, const char* searchText, FindScope scope);
