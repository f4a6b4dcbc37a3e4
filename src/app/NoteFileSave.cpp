/*
 * Decides which folder the note files live in and writes the note tree there. The folder comes
 * from the settings file, read once per run, or is the program's own when none is usable; a choice
 * made meanwhile is only stored, with the present folder, for the next start to carry out. Saves
 * pass through writeNoteFile, which also reports to the active NoteFileSync when one is set.
 * Conflict copies are recognised by name, merged through a NoteFileSync and renamed.
 */
#include "app/NoteFileSave.h"

#include "res/StringIds.h"
#include <cstdio>
#include <cstring>

#include "store/NoteFile.h"
#include "store/NoteFileSync.h"
#include "tools/ShellRoutines.h"

const char* const NOTE_FILE_NAME = "pinwick.dat";
const char* const BACKUP_FILE_NAME = "pwbackup.dat";
const char* const DAMAGED_FILE_NAME = "pwdamaged.dat";

const char* const SETTINGS_FILE_NAME = "pinwick.ini";
const char* const LAST_WRITTEN_FILE_NAME = "pwlast.dat";
const char* const SYNC_BASE_FILE_NAME = "pwbase.dat";
const char* const MERGED_SUFFIX = ".merged";

namespace {
// Borrowed: NotesApp owns the object and sets this back to null before deleting it.
NoteFileSync* activeSync = nullptr;

// A folder named in the settings file that exists, ending in a backslash.
String folderSetting(const char* key)
{
    String settings = pathInProgramDir(SETTINGS_FILE_NAME);
    char folder[MAX_PATH] = {};
    // A missing or empty entry returns 0 characters, so past this point folder has a last
    // character to look at.
    if (settings.isEmpty() || !GetPrivateProfileStringA("Notes", key, "", folder, sizeof folder, settings.chars()))
        return String();
    const DWORD attributes = GetFileAttributesA(folder);
    // A folder that is gone, say on a drive not connected, counts as not chosen, and the paths
    // fall back to the program's folder.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return String();
    String chosen(folder);
    if (folder[strlen(folder) - 1] != '\\')
        chosen.append("\\");
    return chosen;
}
}  // namespace

// Read once: every save asks, and a folder chosen while Pinwick runs is
// taken at the next start.
String chosenNoteFolder()
{
    // A flag of its own, because an empty folder is a valid answer and must not cause another
    // read.
    static int read = 0;
    static String chosen;
    if (!read) {
        read = 1;
        chosen = nextNoteFolder();
    }
    return chosen;
}

String nextNoteFolder()
{
    return folderSetting("Folder");
}

String notePathIn(const String& folder, const char* name)
{
    if (folder.isEmpty())
        return pathInProgramDir(name);
    String path(folder);
    if (path.chars()[path.length() - 1] != '\\')
        path.append("\\");
    // MAX_PATH counts the terminating zero, so a path may have 259 characters at most.
    if (size_t(path.length()) + strlen(name) >= MAX_PATH)
        return String();
    path.append(name);
    return path;
}

String notePathOf(const char* name)
{
    return notePathIn(chosenNoteFolder(), name);
}

// The damaged copy's is the longest name of the three.
int noteFolderFits(const String& folder)
{
    // In a folder of 247 characters with its backslash, pinwick.dat makes 258 and fits, but this
    // name makes 260 and does not.
    return !notePathIn(folder, DAMAGED_FILE_NAME).isEmpty();
}

int isSameFolder(const String& a, const String& b)
{
    // Comparing whole note file paths evens out a missing last backslash and lets an empty folder
    // equal the program's: "D:\Notes" and "d:\notes\" are the same. A path that does not fit
    // matches nothing.
    String first = notePathIn(a, NOTE_FILE_NAME);
    String second = notePathIn(b, NOTE_FILE_NAME);
    return !first.isEmpty() && !second.isEmpty() && lstrcmpiA(first.chars(), second.chars()) == 0;
}

int chosenFolderMerges()
{
    String settings = pathInProgramDir(SETTINGS_FILE_NAME);
    return !settings.isEmpty() && GetPrivateProfileIntA("Notes", "MergeAtStart", 0, settings.chars()) != 0;
}

void forgetFolderMerge()
{
    String settings = pathInProgramDir(SETTINGS_FILE_NAME);
    // A null value removes the entry, which then reads as 0.
    WritePrivateProfileStringA("Notes", "MergeAtStart", nullptr, settings.chars());
}

int chooseNoteFolder(const char* folder, int merge)
{
    String settings = pathInProgramDir(SETTINGS_FILE_NAME);
    String now = chosenNoteFolder();
    // The writes stop at the first that fails. An empty folder removes "Folder", so the next start
    // looks beside the program. "From" is the folder of this run even after several choices, and
    // the program's folder is written out in full, since an empty entry would read as no previous
    // folder.
    return !settings.isEmpty() &&
           WritePrivateProfileStringA("Notes", "Folder", *folder ? folder : nullptr, settings.chars()) &&
           WritePrivateProfileStringA("Notes", "MergeAtStart", merge ? "1" : nullptr, settings.chars()) &&
           WritePrivateProfileStringA("Notes", "From", now.isEmpty() ? pathInProgramDir("").chars() : now.chars(),
                                      settings.chars());
}

String previousNoteFolder()
{
    return folderSetting("From");
}

void forgetPreviousNoteFolder()
{
    String settings = pathInProgramDir(SETTINGS_FILE_NAME);
    WritePrivateProfileStringA("Notes", "From", nullptr, settings.chars());
}

namespace {
// Closes the search on each way out of a loop; a copy would close the same handle twice. The
// constructor already fetches the first match, so callers handle found before they call next.
class FileSearch {
public:
    FileSearch(const char* pattern, WIN32_FIND_DATAA& found) : handle(FindFirstFileA(pattern, &found)) {}
    ~FileSearch()
    {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }
    FileSearch(const FileSearch&) = delete;
    FileSearch& operator=(const FileSearch&) = delete;

    bool found() const { return handle != INVALID_HANDLE_VALUE; }
    bool next(WIN32_FIND_DATAA& found) { return FindNextFileA(handle, &found) != 0; }

private:
    HANDLE handle;
};

// The names sync engines give the copy they keep of a file both computers
// changed: Syncthing "pinwick.sync-conflict-<date>-<time>-<device>.dat",
// Dropbox "pinwick (<computer>'s conflicted copy <date>).dat", OneDrive
// "pinwick-<computer>.dat".
int isConflictCopy(const char* name)
{
    const size_t length = strlen(name);
    // The shortest copy name is "pinwick", one more character and ".dat", 12 in all, which leaves
    // out pinwick.dat itself with 11. The check of the ending also leaves out copies already
    // renamed with MERGED_SUFFIX.
    if (length < 12 || _strnicmp(name, "pinwick", 7) != 0 || _stricmp(name + length - 4, ".dat") != 0)
        return 0;
    const char* rest = name + 7;
    return _strnicmp(rest, ".sync-conflict-", 15) == 0 || (_strnicmp(rest, " (", 2) == 0 && strstr(rest, "conflicted copy")) ||
           rest[0] == '-';
}
}  // namespace

int hasConflictCopies(const char* folder)
{
    // Asked every few seconds: no String is made, so no change is counted.
    char pattern[MAX_PATH + 16];
    // The pattern adds 12 characters and a zero to the folder, which the 16 spare bytes hold.
    snprintf(pattern, sizeof pattern, "%spinwick*.dat", folder);
    WIN32_FIND_DATAA found;
    FileSearch search(pattern, found);
    if (!search.found())
        return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && isConflictCopy(found.cFileName))
            return 1;
    } while (search.next(found));
    return 0;
}

int mergeConflictCopies(NoteFile& tree, NoteFileSync& sync, MergeHold* hold)
{
    // Needs a chosen folder; with an empty one the pattern would search the current directory.
    // startSync returns before this call when none is chosen.
    String folder = chosenNoteFolder();
    String pattern(folder);
    pattern.append("pinwick*.dat");
    WIN32_FIND_DATAA found;
    FileSearch search(pattern.chars(), found);
    if (!search.found())
        return 0;
    int merged = 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !isConflictCopy(found.cFileName))
            continue;
        String copy(folder);
        copy.append(found.cFileName);
        const int result = sync.mergeConflictCopy(tree, copy.chars(), hold);
        if (result < 0)
            return -1;
        // A copy with result 0 is not counted and keeps its name, so a later search finds it
        // again.
        if (result == 0)
            continue;
        String aside(copy);
        aside.append(MERGED_SUFFIX);
        // pinwick-LAPTOP.dat becomes pinwick-LAPTOP.dat.merged, replacing one of that name from an
        // earlier merge.
        MoveFileExA(copy.chars(), aside.chars(), MOVEFILE_REPLACE_EXISTING);
        ++merged;
    } while (search.next(found));
    return merged;
}

void setNoteFileSync(NoteFileSync* sync)
{
    activeSync = sync;
}

NoteFileSync* noteFileSync()
{
    return activeSync;
}

int writeNoteFile(NoteFile& noteFile)
{
    String path = notePathOf(NOTE_FILE_NAME);
    if (!activeSync)
        return noteFile.saveToFile(path.chars());
    uint64_t bytesHash = 0;
    if (!noteFile.saveToFile(path.chars(), bytesHash))
        return 0;
    // Told only after a successful save; a failed one returns above and leaves the sync object's
    // record as it was.
    activeSync->wrote(bytesHash);
    return 1;
}

int saveNoteFile(NoteFile& noteFile)
{
    if (writeNoteFile(noteFile))
        return 1;
    messageBoxId(nullptr, STR_SAVE_FAILED, MB_ICONWARNING);
    return 0;
}

int isNoteFileReadOnly()
{
    String path = notePathOf(NOTE_FILE_NAME);
    const DWORD attributes = GetFileAttributesA(path.chars());
    // A missing file has no attributes to read and counts as writable.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
