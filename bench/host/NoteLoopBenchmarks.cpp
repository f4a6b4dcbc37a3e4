// The loops that visit every note: the alarm monitor's pass with no alarm
// due and the find dialog's search of every title and text for a word that
// is not there.
#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "store/NoteFile.h"
#include "tools/NoteSearch.h"

namespace {

NoteFileShape loopShape(int notes)
{
    NoteFileShape shape = shapeOf(notes);
    shape.alarmEvery = 2;
    shape.alarmsDue = false;
    return shape;
}

void loadInto(NoteFile& file, int notes, benchmark::State& state)
{
    if (!file.loadFromFile(benchFile(loopShape(notes)).c_str()))
        state.SkipWithError("load failed");
}

void alarmPass(benchmark::State& state)
{
    NoteFile file;
    loadInto(file, int(state.range(0)), state);
    for (auto _ : state) {
        if (file.getBoards().findDueNote())
            state.SkipWithError("an alarm is due");
    }
}

void find(benchmark::State& state)
{
    NoteFile file;
    loadInto(file, int(state.range(0)), state);
    const NoteboardList& boards = file.getBoards();
    for (auto _ : state) {
        int found = 0;
        for (PtrList::Node* b = boards.first(); b; b = b->next) {
            const Noteboard* board = boards.boardAt(b);
            for (PtrList::Node* n = board->first(); n; n = n->next)
                found += noteMatches(*board->noteAt(n), "nowhere", FIND_IN_BOTH);
        }
        benchmark::DoNotOptimize(found);
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(alarmPass)->Apply(sizes);
BENCHMARK(find)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
