/*
 * Opens the common dialogs by looking up each function by name in comdlg32.dll at the time of the
 * call. The wrappers differ only in the name and the record they pass to runDialog.
 */
#include "tools/CommonDialogs.h"

#include "tools/ShellRoutines.h"

namespace {

// The library stays loaded for the rest of the run, as an import would.
class DialogLibrary {
public:
    DialogLibrary() : handle(loadSystemLibrary("comdlg32.dll")) {}
    ~DialogLibrary()
    {
        if (handle)
            FreeLibrary(handle);
    }
    DialogLibrary(const DialogLibrary&) = delete;
    DialogLibrary& operator=(const DialogLibrary&) = delete;

    HMODULE handle;
};

HMODULE dialogLibrary()
{
    // Built at the first call and kept until the program exits. A failed load is kept as well, so
    // later dialogs answer FALSE without another try.
    static DialogLibrary library;
    return library.handle;
}

template <typename Record>
BOOL runDialog(const char* name, Record* dialog)
{
    // The pointer's type follows from the record passed in, so the name must be that of a function
    // taking this very record; the compiler cannot check it.
    const auto function = procedureIn<BOOL(WINAPI*)(Record*)>(dialogLibrary(), name);
    return function ? function(dialog) : FALSE;
}

}  // namespace

BOOL chooseFontDialog(CHOOSEFONTA* dialog)
{
    return runDialog("ChooseFontA", dialog);
}

BOOL printDialog(PRINTDLGA* dialog)
{
    return runDialog("PrintDlgA", dialog);
}

BOOL openFileDialog(OPENFILENAMEA* dialog)
{
    return runDialog("GetOpenFileNameA", dialog);
}

BOOL saveFileDialog(OPENFILENAMEA* dialog)
{
    return runDialog("GetSaveFileNameA", dialog);
}
