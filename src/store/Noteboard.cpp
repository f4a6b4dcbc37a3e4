#include "store/Noteboard.h"

#include <new>

#include "store/Stream.h"
#include "store/TextBuilder.h"

namespace {
const uint16_t NOTEBOARD_VERSION = 1;

// A note is made with its alarm at the present minute before it reads
// itself; one reading of the clock serves every note of the board, since
// reading it and converting the time would cost more than the rest of the
// note's load.
class NoteMaker : public PersistentList::ElementMaker {
public:
    Persistent* make() const override { return new (std::nothrow) Note(madeAt); }

private:
    const Alarm madeAt;
};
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
    return name.read(stream) && readElements(stream, NoteMaker());
}

int Noteboard::write(Stream& stream) const
{
    return Persistent::write(stream) && writeVersion(stream, NOTEBOARD_VERSION) && name.write(stream) &&
           writeElements(stream);
}
