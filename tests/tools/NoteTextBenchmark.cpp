// How long the plain text of a large note file takes to render.
#include <benchmark/benchmark.h>

#include <string>

#include "store/NoteFile.h"

namespace {

void fillBoards(NoteFile& file, int notes)
{
    // The division below drops a remainder: 1000 notes give 100 on each board, but 1005 would give
    // 100 too.
    const int boards = 10;
    for (int b = 0; b < boards; ++b) {
        Noteboard* board = file.addBoard(("Board " + std::to_string(b)).c_str());
        for (int n = 0; n < notes / boards; ++n) {
            Note* note = new Note;
            note->setTitle(("Note " + std::to_string(n)).c_str());
            note->setText("A few words of text\r\non two lines");
            // Every fourth note gets an alarm, so n = 0, 4, 8, 12 set the repeat to 0, 4, 2, 0.
            if (n % 4 == 0) {
                Alarm alarm;
                alarm.setRepeat(n % 6);
                note->setAlarm(&alarm);
            }
            file.addNote(board, note);
        }
    }
}

void allBoardsToText(benchmark::State& state)
{
    NoteFile file;
    // Filling happens before the loop and is not timed; the loop times building the text and
    // freeing it.
    fillBoards(file, int(state.range(0)));
    size_t length = 0;
    for (auto _ : state) {
        const String text = file.getBoards().toText(0);
        // Kept outside the loop because the text is gone after each round.
        length = size_t(text.length());
        benchmark::DoNotOptimize(text.chars());
    }
    state.counters["bytes"] = double(length);
}

BENCHMARK(allBoardsToText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
