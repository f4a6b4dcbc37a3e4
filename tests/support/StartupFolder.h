#pragma once
#include <string>

class TempDir;

// Points the Startup folder that the registry names for the user at
// another folder while the object lives (an empty folder name removes the
// value); the value as it was comes back afterwards.
class StartupFolderOverride {
public:
    explicit StartupFolderOverride(const std::string& folder);
    ~StartupFolderOverride();
    StartupFolderOverride(const StartupFolderOverride&) = delete;
    StartupFolderOverride& operator=(const StartupFolderOverride&) = delete;

private:
    bool hadValue = false;
    std::string original;
};

// Sets the value to anything, of any registry type.
void setStartupValue(const void* data, unsigned long size, unsigned long type);

// A Startup folder of the test's own, inside dir; holding the shortcut
// already (unless told otherwise), no start of the program has one to
// announce.
class OwnStartupFolder {
public:
    explicit OwnStartupFolder(const TempDir& dir, bool withShortcut = true);

    std::string shortcut() const { return folder + "\\Pinwick.lnk"; }

private:
    static std::string makeFolder(const TempDir& dir, bool withShortcut);

    std::string folder;
    StartupFolderOverride startup;
};
