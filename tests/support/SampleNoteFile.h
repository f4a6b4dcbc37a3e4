#pragma once
class NoteFile;
class Note;
class Noteboard;

// A note file that uses every kind of record: four boards (one unnamed),
// empty, long and multi-line texts, an alarm of every repeat kind, one
// switched off, file links, one starting automatically, and options away
// from their defaults.
void fillVariedTree(NoteFile& file);

// As many plain notes again on a board of their own, each with a title and
// a text of a few lines.
void addPlainNotes(NoteFile& file, int count);

Note* addNote(NoteFile& file, Noteboard* board, const char* title, const char* text);
