#include "store/Noteboard.h"

#include <new>

#include "store/Stream.h"
#include "store/TextBuilder.h"

namespace {
const uint16_t NOTEBOARD_VERSION = 1;

Persistent* createNote()
{
    return new (std::nothrow) Note;
}
}

void Noteboard::setName(const char* text)
{
    name.assign(text);
    setModified(1, 0);
}

String Noteboard::toText(int monthFirstDates) const
{
    TextBuilder out;
    appendText(out, monthFirstDates);
    return out.result();
}

void Noteboard::appendText(TextBuilder& out, int monthFirstDates) const
{
    bool firstOne = true;
    for (Node* node = first(); node; next(node)) {
        const Note* note = noteAt(node);
        if (!note)
            continue;
        if (!firstOne)
            out.append(out.pieces().noteRule);
        note->appendText(out, monthFirstDates);
        firstOne = false;
    }
}

int Noteboard::read(Stream& stream)
{
    removeAll();
    uint16_t stored = 0;
    if (!Persistent::read(stream) || !readVersion(stream, NOTEBOARD_VERSION, stored))
        return 0;
    if (stored == 0)
        return 1;
    return name.read(stream) && readElements(stream, createNote);
}

int Noteboard::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, NOTEBOARD_VERSION) && name.write(stream) &&
           writeElements(stream);
}
