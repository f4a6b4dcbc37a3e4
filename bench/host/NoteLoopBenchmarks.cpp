// The loops that visit every note: an alarm pass with no alarm due and a
// search of every title and text for a word that is not there.
#include <benchmark/benchmark.h>

#include "BenchFiles.h"
#include "store/NoteFile.h"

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

template <typename Visit>
int visitNotes(const NoteFile& file, Visit visit)
{
    int hits = 0;
    const NoteboardList& boards = file.getBoards();
    for (PtrList::Node* b = boards.first(); b; b = b->next) {
        const Noteboard* board = boards.boardAt(b);
        for (PtrList::Node* n = board->first(); n; n = n->next)
            hits += visit(*board->noteAt(n)) ? 1 : 0;
    }
    return hits;
}

void alarmPass(benchmark::State& state)
{
    NoteFile file;
    loadInto(file, int(state.range(0)), state);
    for (auto _ : state) {
        const int due = visitNotes(file, [](const Note& note) { return note.isAlarmDue() != 0; });
        if (due != 0)
            state.SkipWithError("an alarm is due");
    }
}

void find(benchmark::State& state)
{
    NoteFile file;
    loadInto(file, int(state.range(0)), state);
    for (auto _ : state) {
        const int found = visitNotes(file, [](const Note& note) {
            const String title(note.getTitle());
            const String text(note.getText());
            return title.findText("nowhere", 0) >= 0 || text.findText("nowhere", 0) >= 0;
        });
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
