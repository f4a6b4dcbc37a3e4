// Load and save of note files of 1,000 to 100,000 notes, each beside raw
// I/O of the same bytes: one read call; one write call to a temporary
// file, flushed and renamed over the target.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "BenchFiles.h"
#include "store/NoteFile.h"
#include "store/SystemApi.h"

namespace {

// Opens, sizes and reads the file with one ReadFile call, and throws when it cannot be opened or
// read whole. Used both as the timed raw load and to fetch the bytes for the raw save.
std::vector<char> contentsOf(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    std::vector<char> bytes(GetFileSize(file, nullptr));
    DWORD done = 0;
    const BOOL ok = ReadFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    CloseHandle(file);
    // A short read counts as a failure, so that the baseline does not pass with fewer bytes than
    // the load it stands beside.
    if (!ok || done != bytes.size())
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

void load(benchmark::State& state)
{
    // The file is generated before the loop, outside the measured time.
    const std::string path = benchFile(shapeOf(int(state.range(0))));
    for (auto _ : state) {
        // Held by pointer so that the notes can be freed at a chosen moment, with the clock
        // stopped; making the empty object is still timed.
        auto file = std::make_unique<NoteFile>();
        if (!file->loadFromFile(path.c_str()))
            state.SkipWithError("load failed");
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
}

void load_baseline(benchmark::State& state)
{
    const std::string path = benchFile(shapeOf(int(state.range(0))));
    for (auto _ : state) {
        std::vector<char> bytes = contentsOf(path);
        // Keeps the compiler from dropping a read whose bytes nobody uses.
        benchmark::DoNotOptimize(bytes.data());
    }
}

void save(benchmark::State& state)
{
    // Loaded once; every iteration saves the same notes over the same target, so all but the first
    // replace an existing file.
    NoteFile file;
    if (!file.loadFromFile(benchFile(shapeOf(int(state.range(0)))).c_str()))
        state.SkipWithError("load failed");
    const std::string target = benchPath("saved.dat");
    for (auto _ : state) {
        if (!file.saveToFile(target.c_str()))
            state.SkipWithError("save failed");
    }
}

void save_baseline(benchmark::State& state)
{
    const std::vector<char> bytes = contentsOf(benchFile(shapeOf(int(state.range(0)))));
    const std::string target = benchPath("raw.dat");
    // The temporary file lies beside its target, so the move is a rename within one directory.
    const std::string temp = target + ".tmp";
    for (auto _ : state) {
        HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD done = 0;
        // The chain stops at the first failure: no write without an open file, and no flush after
        // a short write.
        const bool ok = file != INVALID_HANDLE_VALUE && WriteFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr) &&
                        done == bytes.size() && FlushFileBuffers(file);
        // Closed before the move, because the handle does not share deletion and Windows would
        // refuse to rename the open file.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        if (!ok || !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            state.SkipWithError("raw save failed");
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(load)->Apply(sizes);
BENCHMARK(load_baseline)->Apply(sizes);
BENCHMARK(save)->Apply(sizes);
BENCHMARK(save_baseline)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
