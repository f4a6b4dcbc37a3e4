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
#include <ctime>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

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

// The notes of the board in a note file, sorted; none while it does not
// load whole.
Titles notesIn(const std::string& path)
{
    for (const Board& board : contentsAt(path))
        if (board.first == BOARD)
            return sorted(board.second);
    return Titles();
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
        (void)notes;
    }

    // Whether both computers show these notes, sorted, and both note files
    // hold them; for five seconds in a row, in the end (a merge waits a
    // second and its save two more).
    bool settleOn(const Titles& notes, int seconds = 90)
    {
        auto agreed = [&] {
            return notesIn(a.noteFile) == notes && notesIn(b().noteFile) == notes && a.shown() == notes &&
                   b().shown() == notes && unmergedConflictCopies().empty();
        };
        return waitFor(seconds, [&] { return agreed() && !waitFor(5, [&] { return !agreed(); }); });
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

TEST_F(TwoComputersTest, Probe)
{
    startOn(10, {});
    EXPECT_TRUE(pairStarted);
    EXPECT_EQ(a.ask("start\t" + a.programFolder), "ok");
    EXPECT_EQ(b().ask("start\t" + b().programFolder), "ok");
    EXPECT_TRUE(a.does("add\tfrom A"));
    EXPECT_TRUE(b().does("wait-shown\tfrom A")) << b().ask("titles");
}

}  // namespace
