#pragma once
#include "store/Note.h"
#include "store/PersistentList.h"
#include "store/String.h"

// A named list of notes, one tab of the main window. Class id 5.
class Noteboard : public PersistentList {
public:
    Noteboard() = default;

    const String& getName() const { return name; }
    void setName(const char* text);

    Note* noteAt(const Node* node) const { return static_cast<Note*>(elementAt(node)); }
    Note* firstNote() const { return noteAt(first()); }
    int insertFirst(Note* note) { return PersistentList::insertFirst(note); }
    int contains(const Note* note) const { return findNode(note) != nullptr; }

    // The notes first to last, a hyphen rule between two of them.
    String toText(int monthFirstDates) const;
    void appendText(TextBuilder& out, int monthFirstDates) const;

    int read(Stream& stream) override;
    int write(Stream& stream) const override;
    int classId() const override { return 5; }

private:
    String name;
};
