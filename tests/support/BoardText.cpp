/*
 * Builds a note file from nested lists of strings and turns one back into such lists, so that a
 * test can compare whole contents at once.
 */
#include "support/BoardText.h"

#include <gtest/gtest.h>

#include "store/NoteFile.h"

// A failing ASSERT here ends only this function, not the test that called it.
void fill(NoteFile& file, const Boards& boards)
{
    for (auto board = boards.rbegin(); board != boards.rend(); ++board) {
        Noteboard* made = file.addBoard(board->first.c_str());
        ASSERT_NE(made, nullptr);
        // Each note goes in ahead of the earlier ones, so walking backwards leaves the first note
        // first.
        for (auto note = board->second.rbegin(); note != board->second.rend(); ++note) {
            auto* n = new Note;
            // Only the first bar splits: "a|b|c" gives the title "a" and the text "b|c".
            const size_t bar = note->find('|');
            n->setTitle(note->substr(0, bar).c_str());
            n->setText(bar == std::string::npos ? "" : note->substr(bar + 1).c_str());
            ASSERT_TRUE(made->insertFirst(n));
        }
    }
}

Boards contentsOf(const NoteFile& file)
{
    Boards boards;
    for (PtrList::Node* b = file.getBoards().first(); b; b = b->next) {
        const Noteboard* board = file.getBoards().boardAt(b);
        Board contents{board->getName().chars(), {}};
        for (PtrList::Node* n = board->first(); n; n = n->next) {
            const Note* note = board->noteAt(n);
            std::string text = note->getTitle();
            if (*note->getText())
                text += std::string("|") + note->getText();
            contents.second.push_back(text);
        }
        boards.push_back(contents);
    }
    return boards;
}

Boards contentsAt(const std::string& path)
{
    NoteFile file;
    return file.loadFromFile(path.c_str()) ? contentsOf(file) : Boards();
}
