#include "ui/ListFillOrder.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "store/Noteboard.h"

namespace {

struct Entry {
    Note* note;
    size_t title;  // offsets into the two buffers below
    size_t key;
};

// Bytes that grow on demand; offsets into them stay valid.
class Buffer {
public:
    ~Buffer() { free(bytes); }
    char* at(size_t offset) const { return bytes + offset; }
    size_t used = 0;

    // Room for at least `count` more bytes at `used`; false when memory ran out.
    bool reserve(size_t count)
    {
        if (used + count <= capacity)
            return true;
        const size_t wanted = std::max(2 * capacity, used + count);
        char* grown = static_cast<char*>(realloc(bytes, wanted));
        if (!grown)
            return false;
        bytes = grown;
        capacity = wanted;
        return true;
    }

private:
    char* bytes = nullptr;
    size_t capacity = 0;
};

const size_t KEY_ROOM = 256;

// The title widened as the list view widens it.
bool addTitle(Buffer& titles, const char* text, size_t& offset)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0 || !titles.reserve(size_t(length) * sizeof(wchar_t)))
        return false;
    offset = titles.used;
    MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<wchar_t*>(titles.at(offset)), length);
    titles.used += size_t(length) * sizeof(wchar_t);
    return true;
}

// Sort keys order titles as lstrcmpW does (that is what they are for), at
// a fraction of the cost of comparing the titles again and again; a key is
// a string of bytes that ends with its only zero.
bool addKey(Buffer& keys, const wchar_t* title, size_t& offset)
{
    if (!keys.reserve(KEY_ROOM))
        return false;
    int length = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, title, -1,
                              reinterpret_cast<wchar_t*>(keys.at(keys.used)), int(KEY_ROOM));
    if (length <= 0) {
        length = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, title, -1, nullptr, 0);
        if (length <= 0 || !keys.reserve(size_t(length)))
            return false;
        LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, title, -1, reinterpret_cast<wchar_t*>(keys.at(keys.used)),
                     length);
    }
    offset = keys.used;
    keys.used += size_t(length);
    return true;
}

}  // namespace

ListFillOrder::ListFillOrder(const Noteboard& board)
{
    const int notesCount = board.count();
    Entry* entries = new (std::nothrow) Entry[size_t(notesCount)];
    notes = new (std::nothrow) Note*[size_t(notesCount)];
    Buffer titles;
    Buffer keys;
    bool ok = entries && notes;
    int i = 0;
    for (PtrList::Node* node = board.first(); ok && node; node = node->next, ++i) {
        Entry& entry = entries[i];
        entry.note = board.noteAt(node);
        ok = addTitle(titles, entry.note->getTitle(), entry.title);
    }
    for (i = 0; ok && i < notesCount; ++i)
        ok = addKey(keys, reinterpret_cast<const wchar_t*>(titles.at(entries[i].title)), entries[i].key);
    if (!ok) {
        delete[] entries;
        delete[] notes;
        notes = nullptr;
        return;
    }
    std::stable_sort(entries, entries + notesCount,
                     [&](const Entry& a, const Entry& b) { return strcmp(keys.at(a.key), keys.at(b.key)) > 0; });
    for (i = 0; i < notesCount; ++i)
        notes[i] = entries[i].note;
    size = notesCount;
    delete[] entries;
}

ListFillOrder::~ListFillOrder()
{
    delete[] notes;
}
