#pragma once
#include "app/AppBase.h"

class MainWindow;
class NoteFile;
class NoteFileSync;
class String;

// Pinwick's application: one instance at a time; loads, backs up and saves
// the note file and owns the hidden main window.
class NotesApp : public AppBase {
public:
    NotesApp() = default;
    ~NotesApp() override;

    int initApplication() override;
    int initInstance() override;
    int exitInstance() override;

    NoteFile* noteFile = nullptr;
    MainWindow* window = nullptr;

private:
    HANDLE instanceMutex = nullptr;
    NoteFileSync* sync = nullptr;

    void takeChosenFolder(const String& notePath);
    int startSync(const String& notePath);

    static int isFirstStart(const String& notePath, const String& backupPath);
    int keepDamagedCopy(const String& notePath, int& kept);
    int loadKeptCopy(const String& notePath);
    int loadWholeFrom(const String& path);
    // 0 when the backup's root cannot be made.
    int recoverFromFailedLoad(const String& backupPath, int keptDamaged);
    void makeBackup(const String& notePath, const String& backupPath);
};
