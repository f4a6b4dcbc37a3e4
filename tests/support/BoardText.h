#pragma once
// Note files written and read as text, for tests of what lands where: a
// board and its notes first to last, a note "title" or "title|text".
#include <string>
#include <utility>
#include <vector>

class NoteFile;

using Board = std::pair<std::string, std::vector<std::string>>;
using Boards = std::vector<Board>;

// Adds the boards, in this order, to an empty note file.
void fill(NoteFile& file, const Boards& boards);
Boards contentsOf(const NoteFile& file);
// The contents of a note file on disk that loads whole; none otherwise.
Boards contentsAt(const std::string& path);
