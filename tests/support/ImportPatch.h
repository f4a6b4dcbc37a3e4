#pragma once
// Windows test binaries: points this program's calls of one function of a
// system library at a stand-in for as long as the patch lives, so that a
// test sees what the program does when the system says no where Wine never
// does. The system libraries' own calls are left alone.
class ImportPatch {
public:
    ImportPatch(const char* library, const char* function, void* standIn);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // Whether the program imports the function, so that the stand-in is in place.
    bool applied() const { return slot != nullptr; }
    // The function itself, for a stand-in that calls it.
    void* original() const { return saved; }

private:
    void** slot = nullptr;
    void* saved = nullptr;
};
