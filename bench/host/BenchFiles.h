#pragma once
#include <string>

#include "NoteFileMaker.h"

// A generated note file in a directory of the benchmark's own, made once per
// shape and removed at exit.
std::string benchFile(const NoteFileShape& shape);
// A path beside the generated files.
std::string benchPath(const std::string& name);
// The shape of the measured files: 500 notes per board.
NoteFileShape shapeOf(int notes);
