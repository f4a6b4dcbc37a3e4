#include "store/NoteMerge.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "store/NoteFile.h"

namespace {

enum Side { BASE = 0, OURS = 1, THEIRS = 2 };

// An array of n elements that fails softly: check ok() before use.
template <typename T>
class Array {
public:
    explicit Array(int n) : items(n > 0 ? new (std::nothrow) T[n]() : nullptr), count(n) {}
    ~Array() { delete[] items; }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    bool ok() const { return count <= 0 || items; }
    T& operator[](int i) { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + (count > 0 ? count : 0); }

private:
    T* items;
    int count;
};

int compareInts(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// The order of notes by content; 0 for notes the merge takes as the same.
// The time of an alarm that is off is not part of the note.
int compareNotes(const Note& a, const Note& b)
{
    int c = strcmp(a.getTitle(), b.getTitle());
    if (c == 0)
        c = strcmp(a.getText(), b.getText());
    if (c == 0)
        c = compareInts(a.getFlags(), b.getFlags());
    if (c != 0 || !a.hasAlarm())
        return c;
    const DateTime& x = a.getAlarm().getTime();
    const DateTime& y = b.getAlarm().getTime();
    const int left[] = {a.getAlarm().getRepeat(), x.year(), x.month(), x.day(), x.hour(), x.minute()};
    const int right[] = {b.getAlarm().getRepeat(), y.year(), y.month(), y.day(), y.hour(), y.minute()};
    for (int i = 0; i < 6 && c == 0; ++i)
        c = compareInts(left[i], right[i]);
    return c;
}

// How many of a set of equal notes the merge keeps, from their numbers in
// the base, ours and theirs. The same addition on both sides counts once,
// and so does the same deletion.
int keptCount(int base, int ours, int theirs)
{
    if (ours >= base && theirs >= base)
        return std::max(ours, theirs);
    if (ours <= base && theirs <= base)
        return std::min(ours, theirs);
    return ours + theirs - base;
}

enum Fate { KEEP, REMOVE, MATCHED, ADD, DROP };

struct NoteEntry {
    const Note* note = nullptr;
    PtrList::Node* node = nullptr;
    int side = BASE;
    int order = 0;
    int fate = KEEP;
    // Ours: whether theirs has it too; theirs, matched: its place in ours.
    bool matched = false;
    int match = -1;
};

bool noteBefore(const NoteEntry* a, const NoteEntry* b)
{
    const int c = compareNotes(*a->note, *b->note);
    if (c != 0)
        return c < 0;
    return a->side != b->side ? a->side < b->side : a->order < b->order;
}

struct BoardEntry {
    Noteboard* board = nullptr;
    PtrList::Node* node = nullptr;
    int side = BASE;
    int order = 0;
    // Boards of one name are matched in their order: the first with the
    // first, and so on.
    int sameNameBefore = 0;
    // Ours: whether theirs has it too; theirs: its place in ours, or the
    // new board it becomes.
    bool matched = false;
    int match = -1;
    Noteboard* added = nullptr;
};

bool boardBefore(const BoardEntry* a, const BoardEntry* b)
{
    const int c = strcmp(a->board->getName().chars(), b->board->getName().chars());
    if (c != 0)
        return c < 0;
    if (a->sameNameBefore != b->sameNameBefore)
        return a->sameNameBefore < b->sameNameBefore;
    return a->side < b->side;
}

bool sameBoard(const BoardEntry* a, const BoardEntry* b)
{
    return a->sameNameBefore == b->sameNameBefore &&
           strcmp(a->board->getName().chars(), b->board->getName().chars()) == 0;
}

int notesIn(const NoteFile& file)
{
    int notes = 0;
    for (PtrList::Node* node = file.getBoards().first(); node; node = node->next)
        notes += file.getBoards().boardAt(node)->count();
    return notes;
}

int countOf(const PtrList* list)
{
    return list ? list->count() : 0;
}

// Where theirs' next new element goes in ours: behind the one it follows in
// theirs, and behind ours' own new ones at that place.
template <typename Entry>
class Placement {
public:
    Placement(Entry* ours, int count) : ours(ours), count(count) {}

    void follow(int oursIndex)
    {
        at = oursIndex;
        node = ours[at].node;
        fresh = false;
    }
    PtrList::Node* next()
    {
        while (!fresh && at + 1 < count && !ours[at + 1].matched)
            node = ours[++at].node;
        return node;
    }
    void added(PtrList::Node* addedNode)
    {
        node = addedNode;
        fresh = true;
    }

private:
    Entry* ours;
    int count;
    int at = -1;
    PtrList::Node* node = nullptr;
    bool fresh = false;
};

struct RemovedNote {
    Noteboard* board = nullptr;
    PtrList::Node* node = nullptr;
};

// Adds first and removes last, so that running out of memory on the way
// leaves every note ours had.
class Merge {
public:
    Merge(const NoteFile& base, const NoteFile& theirs, NoteFile& ours, MergeHold* hold)
        : base(base), theirs(theirs), ours(ours), hold(hold), removedNotes(notesIn(ours)),
          removedBoards(ours.getBoards().count())
    {
    }

    int run();

private:
    int mergeBoard(const Noteboard* baseBoard, Noteboard& board, const Noteboard* theirsBoard);
    void planNotes(NoteEntry** sorted, int count);
    int addTheirs(Noteboard& board, NoteEntry* entries, int oursFrom, int theirsFrom, int count);
    int matchBoards(BoardEntry** sorted, int count);
    int addTheirBoards(BoardEntry* entries, int oursFrom, int theirsFrom, int count);
    void removePlanned();

    const NoteFile& base;
    const NoteFile& theirs;
    NoteFile& ours;
    MergeHold* hold;
    // Whether the board merged last keeps the held note for the hold alone.
    bool heldNoteKeptHere = false;
    Array<RemovedNote> removedNotes;
    int removedNoteCount = 0;
    Array<PtrList::Node*> removedBoards;
    int removedBoardCount = 0;
    int changes = 0;
};

int Merge::run()
{
    const NoteboardList* lists[] = {&base.getBoards(), &ours.getBoards(), &theirs.getBoards()};
    int count = 0;
    for (const NoteboardList* list : lists)
        count += list->count();
    Array<BoardEntry> entries(count);
    Array<BoardEntry*> sorted(count);
    if (!entries.ok() || !sorted.ok() || !removedNotes.ok() || !removedBoards.ok())
        return -1;
    int at = 0;
    int theirsFrom = 0;
    for (int side = BASE; side <= THEIRS; ++side) {
        if (side == THEIRS)
            theirsFrom = at;
        const int sideFrom = at;
        int order = 0;
        for (PtrList::Node* node = lists[side]->first(); node; node = node->next, ++at) {
            BoardEntry& entry = entries[at];
            entry.board = lists[side]->boardAt(node);
            entry.node = node;
            entry.side = side;
            entry.order = order++;
            for (int before = sideFrom; before < at; ++before)
                if (strcmp(entries[before].board->getName().chars(), entry.board->getName().chars()) == 0)
                    ++entry.sameNameBefore;
            sorted[at] = &entry;
        }
    }
    std::sort(sorted.begin(), sorted.end(), boardBefore);
    int result = matchBoards(sorted.begin(), count);
    if (result >= 0)
        result = addTheirBoards(entries.begin(), base.getBoards().count(), theirsFrom, count - theirsFrom);
    for (BoardEntry& entry : entries)
        delete entry.added;
    if (result < 0)
        return -1;
    removePlanned();
    return changes;
}

// Merges the notes of every board of ours with their matches, and makes
// the boards that theirs has and ours has not.
int Merge::matchBoards(BoardEntry** sorted, int count)
{
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && sameBoard(sorted[first], sorted[end]))
            ++end;
        BoardEntry* sides[3] = {};
        for (int i = first; i < end; ++i)
            sides[sorted[i]->side] = sorted[i];
        first = end;
        const Noteboard* baseBoard = sides[BASE] ? sides[BASE]->board : nullptr;
        const Noteboard* theirsBoard = sides[THEIRS] ? sides[THEIRS]->board : nullptr;
        if (sides[OURS]) {
            const int left = mergeBoard(baseBoard, *sides[OURS]->board, theirsBoard);
            if (left < 0)
                return -1;
            if (sides[THEIRS]) {
                sides[THEIRS]->match = sides[OURS]->order;
                sides[OURS]->matched = true;
            } else if (baseBoard && left == int(heldNoteKeptHere)) {
                if (!hold || (hold->board != sides[OURS]->board && !heldNoteKeptHere))
                    removedBoards[removedBoardCount++] = sides[OURS]->node;
                else
                    hold->boardKeptForHold = true;
            }
            continue;
        }
        if (!theirsBoard)
            continue;
        auto* board = new (std::nothrow) Noteboard;
        if (!board)
            return -1;
        sides[THEIRS]->added = board;
        board->setName(theirsBoard->getName().chars());
        if (board->getName().length() != theirsBoard->getName().length())
            return -1;
        const int left = mergeBoard(baseBoard, *board, theirsBoard);
        if (left < 0)
            return -1;
        // Deleted here: it comes back only with what was added or changed there.
        if (baseBoard && left == 0) {
            delete board;
            sides[THEIRS]->added = nullptr;
        }
    }
    return 0;
}

// Puts the boards that are new to ours behind the board they follow in theirs.
int Merge::addTheirBoards(BoardEntry* entries, int oursFrom, int theirsFrom, int count)
{
    Placement<BoardEntry> place(entries + oursFrom, theirsFrom - oursFrom);
    for (int i = theirsFrom; i < theirsFrom + count; ++i) {
        BoardEntry& entry = entries[i];
        if (entry.match >= 0) {
            place.follow(entry.match);
        } else if (entry.added) {
            PtrList::Node* node = ours.getBoards().insertAfter(place.next(), entry.added);
            if (!node)
                return -1;
            entry.added = nullptr;
            place.added(node);
            ++changes;
        }
    }
    return 0;
}

// The notes of one board; ours is board, which is new and empty for a board
// ours deleted. Returns how many notes the board keeps, or -1.
int Merge::mergeBoard(const Noteboard* baseBoard, Noteboard& board, const Noteboard* theirsBoard)
{
    const Noteboard* lists[] = {baseBoard, &board, theirsBoard};
    int count = 0;
    for (const Noteboard* list : lists)
        count += countOf(list);
    Array<NoteEntry> entries(count);
    Array<NoteEntry*> sorted(count);
    if (!entries.ok() || !sorted.ok())
        return -1;
    int at = 0;
    int theirsFrom = 0;
    for (int side = BASE; side <= THEIRS; ++side) {
        if (side == THEIRS)
            theirsFrom = at;
        if (!lists[side])
            continue;
        int order = 0;
        for (PtrList::Node* node = lists[side]->first(); node; node = node->next, ++at) {
            NoteEntry& entry = entries[at];
            entry.note = lists[side]->noteAt(node);
            entry.node = node;
            entry.side = side;
            entry.order = order++;
            sorted[at] = &entry;
        }
    }
    std::sort(sorted.begin(), sorted.end(), noteBefore);
    planNotes(sorted.begin(), count);
    int kept = 0;
    const int oursFrom = theirsFrom - countOf(&board);
    heldNoteKeptHere = false;
    for (int i = oursFrom; i < theirsFrom; ++i) {
        if (hold && entries[i].note == hold->note && entries[i].fate == REMOVE) {
            entries[i].fate = KEEP;
            hold->noteKeptForHold = heldNoteKeptHere = true;
        }
        if (entries[i].fate == KEEP)
            ++kept;
        else
            removedNotes[removedNoteCount++] = {&board, entries[i].node};
    }
    const int added = addTheirs(board, entries.begin(), oursFrom, theirsFrom, count - theirsFrom);
    return added < 0 ? -1 : kept + added;
}

// Decides for each set of equal notes which of ours stay and which of
// theirs are added; sorted holds the base's, ours' and theirs' notes of
// a set in this order.
void Merge::planNotes(NoteEntry** sorted, int count)
{
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && compareNotes(*sorted[first]->note, *sorted[end]->note) == 0)
            ++end;
        int numbers[3] = {};
        for (int i = first; i < end; ++i)
            ++numbers[sorted[i]->side];
        const int kept = keptCount(numbers[BASE], numbers[OURS], numbers[THEIRS]);
        const int keptOfOurs = std::min(numbers[OURS], kept);
        const int oursFrom = first + numbers[BASE];
        const int theirsFrom = oursFrom + numbers[OURS];
        for (int k = 0; k < numbers[OURS]; ++k)
            sorted[oursFrom + k]->fate = k < keptOfOurs ? KEEP : REMOVE;
        for (int k = 0; k < numbers[THEIRS]; ++k) {
            NoteEntry* entry = sorted[theirsFrom + k];
            if (k < keptOfOurs) {
                entry->fate = MATCHED;
                entry->match = sorted[oursFrom + k]->order;
                sorted[oursFrom + k]->matched = true;
            } else {
                entry->fate = k < kept ? ADD : DROP;
            }
        }
        first = end;
    }
}

// Copies theirs' additions into the board, each behind the note it follows
// in theirs; how many, or -1.
int Merge::addTheirs(Noteboard& board, NoteEntry* entries, int oursFrom, int theirsFrom, int count)
{
    int added = 0;
    Placement<NoteEntry> place(entries + oursFrom, theirsFrom - oursFrom);
    for (int i = theirsFrom; i < theirsFrom + count; ++i) {
        const NoteEntry& entry = entries[i];
        if (entry.fate == MATCHED) {
            place.follow(entry.match);
            continue;
        }
        if (entry.fate != ADD)
            continue;
        // A copy whose text could not be had is no copy.
        auto* copy = new (std::nothrow) Note(*entry.note);
        PtrList::Node* node =
            copy && compareNotes(*copy, *entry.note) == 0 ? board.insertAfter(place.next(), copy) : nullptr;
        if (!node) {
            delete copy;
            return -1;
        }
        place.added(node);
        ++added;
        ++changes;
    }
    return added;
}

void Merge::removePlanned()
{
    for (int i = 0; i < removedNoteCount; ++i)
        removedNotes[i].board->removeAt(removedNotes[i].node);
    for (int i = 0; i < removedBoardCount; ++i)
        ours.getBoards().removeAt(removedBoards[i]);
    changes += removedNoteCount + removedBoardCount;
}

// Every note of a file, in the order of their content.
class SortedNotes {
public:
    explicit SortedNotes(const NoteFile& file) : notes(notesIn(file))
    {
        if (!notes.ok())
            return;
        int at = 0;
        for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
            const Noteboard* board = file.getBoards().boardAt(b);
            for (PtrList::Node* n = board->first(); n; n = n->next)
                notes[at++] = board->noteAt(n);
        }
        std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return compareNotes(*a, *b) < 0; });
    }
    bool ok() const { return notes.ok(); }
    bool holds(const Note& note)
    {
        const Note** found = std::lower_bound(notes.begin(), notes.end(), &note, [](const Note* a, const Note* b) {
            return compareNotes(*a, *b) < 0;
        });
        return found != notes.end() && compareNotes(**found, note) == 0;
    }

private:
    Array<const Note*> notes;
};

}  // namespace

int showsChangesOf(const NoteFile& base, const NoteFile& changed, const NoteFile& other)
{
    SortedNotes inBase(base);
    SortedNotes inOther(other);
    if (!inBase.ok() || !inOther.ok())
        return -1;
    for (PtrList::Node* b = changed.getBoards().first(); b; b = b->next) {
        const Noteboard* board = changed.getBoards().boardAt(b);
        for (PtrList::Node* n = board->first(); n; n = n->next) {
            const Note& note = *board->noteAt(n);
            if (!inBase.holds(note) && !inOther.holds(note))
                return 0;
        }
    }
    return 1;
}

namespace {

// A board's notes, each behind the board, or the board alone (note null),
// in an order of their names and contents that the places of the boards
// and the notes do not change.
struct PlacedNote {
    const Noteboard* board = nullptr;
    int sameNameBefore = 0;
    const Note* note = nullptr;
};

bool placedBefore(const PlacedNote& a, const PlacedNote& b)
{
    const int c = strcmp(a.board->getName().chars(), b.board->getName().chars());
    if (c != 0)
        return c < 0;
    if (a.sameNameBefore != b.sameNameBefore)
        return a.sameNameBefore < b.sameNameBefore;
    if (!a.note || !b.note)
        return !a.note && b.note;
    return compareNotes(*a.note, *b.note) < 0;
}

bool samePlace(const PlacedNote& a, const PlacedNote& b)
{
    return !placedBefore(a, b) && !placedBefore(b, a);
}

int placedCount(const NoteFile& file)
{
    int count = 0;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next)
        count += 1 + file.getBoards().boardAt(b)->count();
    return count;
}

void placeNotes(const NoteFile& file, Array<PlacedNote>& placed)
{
    int at = 0;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        const Noteboard* board = file.getBoards().boardAt(b);
        int sameNameBefore = 0;
        for (PtrList::Node* o = file.getBoards().first(); o != b; o = o->next)
            sameNameBefore += strcmp(file.getBoards().boardAt(o)->getName().chars(), board->getName().chars()) == 0;
        placed[at++] = {board, sameNameBefore, nullptr};
        for (PtrList::Node* n = board->first(); n; n = n->next)
            placed[at++] = {board, sameNameBefore, board->noteAt(n)};
    }
    std::sort(placed.begin(), placed.end(), placedBefore);
}

}  // namespace

int holdsSameNotes(const NoteFile& a, const NoteFile& b)
{
    const int count = placedCount(a);
    if (count != placedCount(b))
        return 0;
    Array<PlacedNote> inA(count);
    Array<PlacedNote> inB(count);
    if (!inA.ok() || !inB.ok())
        return -1;
    placeNotes(a, inA);
    placeNotes(b, inB);
    return std::equal(inA.begin(), inA.end(), inB.begin(), samePlace) ? 1 : 0;
}

int mergeNotes(const NoteFile& base, const NoteFile& theirs, NoteFile& ours, MergeHold* hold)
{
    Merge merge(base, theirs, ours, hold);
    return merge.run();
}

int isSameNote(const Note& a, const Note& b)
{
    return compareNotes(a, b) == 0;
}
