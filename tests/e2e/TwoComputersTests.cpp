// Two computers that keep their notes alike through two real Syncthing
// devices on loopback: Pinwick A runs in the test's own Wine prefix, Pinwick
// B in a second prefix, a computer of its own, driven there by an agent
// (ComputerAgent.cpp); each has its note file in one of the pair's folders.
// A note added on one reaches the other; changes made on both while the
// link is down all survive the reconnection, with conflict copies on and
// off; a random run on both ends with the same notes on both, none lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "FileTimeline.h"
#include "NoteCommands.h"
#include "PinwickProcess.h"
#include "UnixCommand.h"
#include "store/NoteFile.h"
#include "support/BoardText.h"
#include "support/TempDir.h"
#include "support/WindowsPath.h"

namespace {

using Titles = std::vector<std::string>;

const char* const BOARD = "Home";

// Until done() is true, for up to the seconds given.
bool waitFor(int seconds, const std::function<bool()>& done)
{
    for (const DWORD end = GetTickCount() + DWORD(seconds) * 1000; int32_t(GetTickCount() - end) < 0; Sleep(100))
        if (done())
            return true;
    return done();
}

Titles sorted(Titles titles)
{
    std::sort(titles.begin(), titles.end());
    return titles;
}

// The notes of the board in a note file, sorted; while it does not load
// whole, a line that says so.
Titles notesIn(const std::string& path)
{
    for (const Board& board : contentsAt(path))
        if (board.first == BOARD)
            return sorted(board.second);
    return {"(no whole note file with the board)"};
}

// A file that a Windows test holds open while the Unix processes it starts
// are to live: they end once the wineserver lets go of it, however the
// test ends (tests/support/syncthing-pair.sh, second-computer.sh).
class OwnerFile {
public:
    explicit OwnerFile(const std::string& path)
        : handle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)),
          unixPath(unixPathOf(path))
    {
    }
    ~OwnerFile()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    OwnerFile(const OwnerFile&) = delete;
    OwnerFile& operator=(const OwnerFile&) = delete;

    bool held() const { return handle != INVALID_HANDLE_VALUE; }

    const HANDLE handle;
    const std::string unixPath;
};

// Runs a script of tests/support that takes --done FILE, in the folder's
// file "done"; its exit status, or -1 when it did not end within seconds.
int runScript(const TempDir& dir, const std::string& script, const std::string& arguments, int seconds)
{
    const std::string done = dir.file("done");
    DeleteFileA(done.c_str());
    if (!startUnixCommand("Z:\\bin\\bash " PW_SUPPORT_DIR "/" + script + " --done " + unixPathOf(done) + " " +
                          arguments))
        return -1;
    if (!waitFor(seconds, [&] { return fileExists(done); }))
        return -1;
    return std::atoi(readFileBytes(done).c_str());
}

// A computer with a Pinwick, driven by command lines (NoteCommands.h).
class Computer {
public:
    virtual ~Computer() = default;
    virtual std::string ask(const std::string& command) = 0;

    // Carries out the command; a failure is one of the test's.
    bool does(const std::string& command)
    {
        const std::string reply = ask(command);
        EXPECT_EQ(reply, "ok") << name << ": " << command;
        return reply == "ok";
    }
    // The titles its list shows, sorted.
    Titles shown()
    {
        Titles lines = wordsOf(ask("titles"), '\n');
        if (lines[0] != "ok")
            return {"(" + lines[0] + ")"};
        lines.erase(lines.begin());
        return sorted(lines);
    }

    std::string name;
    // Its program folder and its note file, as this test names them.
    std::string programFolder;
    std::string noteFile;
};

// This computer: the Pinwick is the test's own child.
class ThisComputer : public Computer {
public:
    std::string ask(const std::string& command) override { return pinwick.carryOut(command); }

private:
    DrivenPinwick pinwick;
};

// The other computer: its agent carries out what the test writes in the
// command folder, one command at a time.
class OtherComputer : public Computer {
public:
    explicit OtherComputer(const std::string& commandFolder) : folder(commandFolder) {}

    std::string ask(const std::string& command) override
    {
        const std::string name = folder + "\\" + std::to_string(++sent);
        const std::string beside = name + ".tmp";
        if (!writeFileBytes(beside, command) || !MoveFileExA(beside.c_str(), (name + ".cmd").c_str(), 0))
            return "failed: the command cannot be written";
        const std::string out = name + ".out";
        if (!waitFor(ANSWER_SECONDS, [&] { return fileExists(out); }))
            return "failed: the agent did not answer";
        return readFileBytes(out);
    }

private:
    // Above the agent's own waits (a program's start, a box: 20 s each).
    static const int ANSWER_SECONDS = 90;
    std::string folder;
    int sent = 0;
};

// What every test shares: the second computer with its agent, started once
// and ended with the test binary at the latest.
struct SecondComputer {
    TempDir dir;
    OwnerFile owner{dir.file("owner")};
    OtherComputer agent{dir.file("agent")};
    bool started = false;

    SecondComputer()
    {
        CreateDirectoryA(dir.file("agent").c_str(), nullptr);
        started = owner.held() &&
                  runScript(dir, "second-computer.sh",
                            "--owner-file " + owner.unixPath + " start " PW_BUILD_DIR " " PW_AGENT_EXE " " +
                                windowsPath(unixPathOf(dir.file("agent"))),
                            180) == 0;
    }
    ~SecondComputer()
    {
        if (started)
            agent.ask("quit");
        runScript(dir, "second-computer.sh", "stop " PW_BUILD_DIR, 30);
    }
};

class TwoComputersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { second = new SecondComputer; }
    static void TearDownTestSuite()
    {
        delete second;
        second = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(second->started) << "the second computer did not start";
        a.name = "A";
        b().name = "B";
        pair = dir.file("pair");
        ASSERT_TRUE(CreateDirectoryA(pair.c_str(), nullptr));
        place(a, dir.file("computer-a"), pair + "\\a");
        // B names the folders by their Unix paths, on drive Z:; this test
        // reads its note file through its own drive C:.
        place(b(), windowsPath(unixPathOf(dir.file("computer-b"))), windowsPath(unixPathOf(pair + "\\b")));
        b().noteFile = pair + "\\b\\pinwick.dat";
    }

    void TearDown() override
    {
        a.ask("exit");
        b().ask("exit");
        if (pairStarted) {
            EXPECT_EQ(pairCommand("stop"), 0);
        }
    }

    static OtherComputer& b() { return second->agent; }

    // A program folder whose pinwick.ini chooses the synced folder given.
    static void place(Computer& computer, const std::string& folder, const std::string& synced)
    {
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        ASSERT_TRUE(WritePrivateProfileStringA("Notes", "Folder", synced.c_str(), (folder + "\\pinwick.ini").c_str()));
        computer.programFolder = folder;
        computer.noteFile = synced + "\\pinwick.dat";
    }

    int pairCommand(const std::string& command, const std::string& argument = "")
    {
        return runScript(second->dir, "syncthing-pair.sh", command + " " + unixPathOf(pair) + " " + argument, 120);
    }

    // The pair with its folders' maxConflicts, a note file with these notes
    // in both folders, and the two Pinwicks started on it, one after the
    // other, each start's write synced.
    void startOn(int maxConflicts, const Titles& notes)
    {
        pairStarted =
            pairCommand("--owner-file " + second->owner.unixPath + " start", std::to_string(maxConflicts)) == 0;
        ASSERT_TRUE(pairStarted);
        NoteFile file;
        fill(file, {{BOARD, notes}});
        file.getSettings().startAutomatically = 0;
        const std::string beside = dir.file("arriving.tmp");
        ASSERT_TRUE(file.saveToFile(beside.c_str()));
        ASSERT_TRUE(MoveFileExA(beside.c_str(), a.noteFile.c_str(), 0));
        ASSERT_EQ(pairCommand("wait-synced"), 0);
        for (Computer* computer : {static_cast<Computer*>(&a), static_cast<Computer*>(&b())}) {
            ASSERT_TRUE(computer->does("start\t" + computer->programFolder));
            ASSERT_EQ(pairCommand("wait-synced"), 0);
        }
        Titles agreed;
        ASSERT_TRUE(settle(agreed)) << describe();
        ASSERT_EQ(agreed, sorted(notes));
    }

    // Waits until both computers show the same notes and both note files
    // hold them, with no conflict copy left to merge, for five seconds in a
    // row (a merge waits a second for the file to be still, its save two
    // more); notes are then those, sorted.
    bool settle(Titles& notes, int seconds = 120)
    {
        auto agreed = [&] {
            const Titles inA = notesIn(a.noteFile);
            if (notesIn(b().noteFile) != inA || a.shown() != inA || b().shown() != inA ||
                !unmergedConflictCopies().empty())
                return false;
            notes = inA;
            return true;
        };
        return waitFor(seconds, [&] { return agreed() && !waitFor(5, [&] { return !agreed(); }); });
    }

    // What each side holds, for a failure's message.
    std::string describe()
    {
        std::string text;
        auto list = [&](const char* what, const Titles& titles) {
            text += std::string("\n  ") + what + ":";
            for (const std::string& title : titles)
                text += " [" + title + "]";
        };
        list("A's note file", notesIn(a.noteFile));
        list("A's list", a.shown());
        list("B's note file", notesIn(b().noteFile));
        list("B's list", b().shown());
        list("A's window", wordsOf(a.ask("box"), '\n'));
        list("B's window", wordsOf(b().ask("box"), '\n'));
        list("conflict copies", unmergedConflictCopies());
        list("merged copies", mergedConflictCopies());
        // What each merge was made of, to read how a failure came about.
        for (const std::string& copy : mergedConflictCopies())
            list(copy.c_str(), notesIn(pair + "\\" + copy));
        for (Computer* computer : {static_cast<Computer*>(&a), static_cast<Computer*>(&b())}) {
            list((computer->name + "'s last write").c_str(), notesIn(computer->programFolder + "\\pwlast.dat"));
            list((computer->name + "'s base").c_str(), notesIn(computer->programFolder + "\\pwbase.dat"));
        }
        return text;
    }

    // The conflict copies of the note file that lie in either folder
    // unmerged, and those moved aside once merged.
    std::vector<std::string> unmergedConflictCopies() const
    {
        return filesLike(".dat");
    }
    std::vector<std::string> mergedConflictCopies() const
    {
        return filesLike(".dat.merged");
    }
    std::vector<std::string> filesLike(const std::string& ending) const
    {
        std::vector<std::string> found;
        for (const char* side : {"a", "b"})
            for (const std::string& name : filesIn(pair + "\\" + side))
                if (name.rfind("pinwick.sync-conflict-", 0) == 0 && name.size() > ending.size() &&
                    name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                    found.push_back(std::string(side) + "/" + name);
        return found;
    }

    TempDir dir;
    std::string pair;
    bool pairStarted = false;
    ThisComputer a;
    static SecondComputer* second;
};

SecondComputer* TwoComputersTest::second = nullptr;

bool holds(const Titles& titles, const std::string& title)
{
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

DWORD median(std::vector<DWORD> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The time from a note's OK on A to B's list showing it, of a few notes;
// also when A's save wrote it and when it reached B's folder.
TEST_F(TwoComputersTest, ANoteAddedOnOneComputerIsShownOnTheOtherWithinSeconds)
{
    Titles notes = {"first"};
    ASSERT_NO_FATAL_FAILURE(startOn(10, notes));
    std::vector<DWORD> saved, arrived, shown;
    for (int i = 1; i <= 3; ++i) {
        const std::string title = "added on A " + std::to_string(i);
        const DWORD added = GetTickCount();
        ASSERT_TRUE(a.does("add\t" + title));
        ASSERT_TRUE(waitFor(20, [&] { return holds(notesIn(a.noteFile), title); })) << "saved on A";
        saved.push_back(GetTickCount() - added);
        ASSERT_TRUE(waitFor(20, [&] { return holds(notesIn(b().noteFile), title); })) << "in B's note file";
        arrived.push_back(GetTickCount() - added);
        ASSERT_TRUE(b().does("wait-shown\t" + title)) << "in B's list";
        shown.push_back(GetTickCount() - added);
        EXPECT_LT(shown.back(), 20000u) << "shown on B within 20 s";
        notes.push_back(title);
    }
    Titles agreed;
    EXPECT_TRUE(settle(agreed)) << describe();
    EXPECT_EQ(agreed, sorted(notes));
    std::cout << "From a note's OK on A (median of " << shown.size() << "): saved on A after " << median(saved)
              << " ms, in B's note file after " << median(arrived) << " ms, in B's list after " << median(shown)
              << " ms" << std::endl;
    RecordProperty("saved_on_a_ms", int(median(saved)));
    RecordProperty("in_b_note_file_ms", int(median(arrived)));
    RecordProperty("shown_on_b_ms", int(median(shown)));
}

// Both computers change notes while B's Syncthing is stopped; once it runs
// again every change of both is on both, and nothing deleted comes back:
// with the folder's conflict copies on (10), one side's file becomes a
// conflict copy, merged and moved aside; with them off (0) one side's file
// is replaced without a trace, and its Pinwick writes its changes again.
class TwoComputersLinkDownTest : public TwoComputersTest, public testing::WithParamInterface<int> {};

TEST_P(TwoComputersLinkDownTest, ChangesOnBothWhileTheLinkIsDownAllSurvive)
{
    ASSERT_NO_FATAL_FAILURE(startOn(GetParam(), {"kept", "edited on A", "edited on B", "deleted on A", "deleted on B", "edited on both"}));
    // B has what A wrote last before the link goes down.
    ASSERT_TRUE(a.does("add\tadded on A first"));
    ASSERT_TRUE(b().does("wait-shown\tadded on A first"));
    ASSERT_EQ(pairCommand("wait-synced"), 0);
    ASSERT_EQ(pairCommand("pause B"), 0);
    for (Computer* computer : {static_cast<Computer*>(&a), static_cast<Computer*>(&b())}) {
        const std::string& me = computer->name;
        ASSERT_TRUE(computer->does("add\tadded on " + me));
        ASSERT_TRUE(computer->does("edit\tedited on " + me + "\tedited on " + me + ", changed"));
        ASSERT_TRUE(computer->does("delete\tdeleted on " + me));
        ASSERT_TRUE(computer->does("edit\tedited on both\tedited on both, by " + me));
    }
    const Titles onA = sorted({"kept", "added on A first", "added on A", "edited on A, changed", "edited on B", "deleted on B",
                               "edited on both, by A"});
    const Titles onB = sorted({"kept", "added on A first", "added on B", "edited on A", "edited on B, changed", "deleted on A",
                               "edited on both, by B"});
    ASSERT_TRUE(waitFor(20, [&] { return notesIn(a.noteFile) == onA && notesIn(b().noteFile) == onB; }))
        << "each saved its own changes" << describe();

    ASSERT_EQ(pairCommand("resume B"), 0);
    Titles agreed;
    EXPECT_TRUE(settle(agreed)) << describe();
    EXPECT_EQ(agreed, sorted({"kept", "added on A first", "added on A", "added on B", "edited on A, changed", "edited on B, changed",
                              "edited on both, by A", "edited on both, by B"}))
        << describe();
    if (GetParam() > 0) {
        EXPECT_FALSE(mergedConflictCopies().empty()) << "a conflict copy was merged and moved aside" << describe();
    }
}

std::string maxConflictsName(const testing::TestParamInfo<int>& info)
{
    return "MaxConflicts" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(ConflictCopies, TwoComputersLinkDownTest, testing::Values(0, 10), maxConflictsName);

// Random additions, edits and deletions on both computers, with pauses of
// random length between them, in rounds with the link up or down; after
// they settle, both show the same notes: every note added or changed and
// not deleted or changed afterwards, and none that was never made. The
// seed is printed;
// PW_SEED sets it.
TEST_F(TwoComputersTest, RandomChangesOnBothEndWithTheSameNotesAndNoneLost)
{
    const char* given = std::getenv("PW_SEED");
    const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : unsigned(std::time(nullptr));
    std::cout << "Random changes with seed " << seed << " (PW_SEED=" << seed << " repeats them)" << std::endl;
    RecordProperty("seed", int(seed));
    std::mt19937 random(seed);
    auto below = [&](int n) { return int(random() % unsigned(n)); };

    std::set<std::string> alive = {"n0", "n1", "n2", "n3"};
    std::set<std::string> gone;
    int made = int(alive.size());
    ASSERT_NO_FATAL_FAILURE(startOn(10, Titles(alive.begin(), alive.end())));
    // What was done and what the files held meanwhile, for a failure's
    // message.
    FileTimeline timeline({{"A's note file", a.noteFile},
                           {"B's note file", b().noteFile},
                           {"A's last write", a.programFolder + "\\pwlast.dat"},
                           {"A's base", a.programFolder + "\\pwbase.dat"},
                           {"B's last write", b().programFolder + "\\pwlast.dat"},
                           {"B's base", b().programFolder + "\\pwbase.dat"}},
                          {pair + "\\a", pair + "\\b"}, dir.file("timeline.dat"));
    Computer* computers[] = {&a, &b()};
    for (int round = 0; round < 3; ++round) {
        const bool linkDown = round == 1 || below(2) == 0;
        if (linkDown) {
            ASSERT_EQ(pairCommand("pause B"), 0);
            timeline.mark("B paused");
        }
        for (int step = 0; step < 8; ++step) {
            Computer& on = *computers[below(2)];
            const Titles titles = on.shown();
            const int kind = titles.empty() ? 0 : below(10);
            const std::string title = "n" + std::to_string(made++);
            const std::string old = titles.empty() ? "" : titles[size_t(below(int(titles.size())))];
            const std::string command =
                kind < 4 ? "add\t" + title : kind < 7 ? "edit\t" + old + "\t" + title : "delete\t" + old;
            const std::string reply = on.ask(command);
            timeline.mark(on.name + ": " + command + " -> " + reply);
            if (reply.rfind("missing", 0) == 0)
                continue;  // a merge took the note away meanwhile
            ASSERT_EQ(reply, "ok") << on.name << ": " << command;
            if (kind >= 4) {
                alive.erase(old);
                gone.insert(old);
            }
            if (kind < 7)
                alive.insert(title);
            Sleep(DWORD(below(2500)));
        }
        if (linkDown) {
            ASSERT_EQ(pairCommand("resume B"), 0);
            timeline.mark("B resumed");
        }
    }
    Titles agreed;
    ASSERT_TRUE(settle(agreed)) << describe() << timeline.changes();
    for (const std::string& title : alive)
        EXPECT_TRUE(holds(agreed, title)) << title << " is lost" << describe() << timeline.changes();
    Titles cameBack;
    for (const std::string& title : agreed) {
        EXPECT_TRUE(alive.count(title) || gone.count(title)) << title << " was never made";
        if (gone.count(title))
            cameBack.push_back(title);
    }
    // What was deleted or changed on one side may come back: from a
    // conflict copy merged with an ancestor older than its own, or when
    // the notes of both sides are joined.
    std::cout << made << " notes made, " << alive.size() << " kept, " << gone.size() << " deleted or changed, of which "
              << cameBack.size() << " came back; merged conflict copies in the two folders: "
              << mergedConflictCopies().size() << std::endl;
}

}  // namespace
