/*
 * Fills the options box from the settings, collects changes in working copies and writes them back
 * on OK. Fonts and the note folder are held in members until then, while check boxes and radio
 * buttons hold their own state. A folder from either button passes through takeFolder, which
 * settles what happens to notes already there; keepNoteFolder hands the result on after the
 * settings are stored. An empty folder stands for the program's own directory throughout. Cancel
 * drops the working copies and leaves the settings untouched.
 */
#include "tools/OptionsDialog.h"

#include "app/NoteFileSave.h"
#include "res/OptionsDialogIds.h"
#include "res/StringIds.h"
#include "tools/FolderDialog.h"
#include "tools/FontDialog.h"
#include "tools/Settings.h"
#include "tools/ShellRoutines.h"

namespace {
// Indexed by Sample, so the order must match that enum.
const int SAMPLE_LABELS[] = {IDC_OPTIONS_TAB_SAMPLE, IDC_OPTIONS_LIST_SAMPLE, IDC_OPTIONS_PRINT_SAMPLE};

int flag(int value)
{
    return value ? 1 : 0;
}
}  // namespace

OptionsDialog::OptionsDialog(HINSTANCE moduleInstance, HWND owner, Settings* edited)
    : DialogBase(IDD_OPTIONS, moduleInstance, owner), settings(edited)
{
    // With no settings the fonts stay at their defaults, and onInitDialog closes the box before
    // anything reads the null pointer.
    if (!settings)
        return;
    fonts[TAB_SAMPLE].copyFrom(settings->tabFont);
    fonts[LIST_SAMPLE].copyFrom(settings->listFont);
    fonts[PRINT_SAMPLE].copyFrom(settings->printFont);
}

OptionsDialog::~OptionsDialog()
{
    // Holds just the latest handle of each label; fontSample deletes the one it replaces.
    for (HFONT font : sampleFonts)
        if (font)
            DeleteObject(font);
}

INT_PTR OptionsDialog::dialogProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OPTIONS_TAB_FONT:
            onChooseFont(TAB_SAMPLE);
            break;
        case IDC_OPTIONS_LIST_FONT:
            onChooseFont(LIST_SAMPLE);
            break;
        case IDC_OPTIONS_PRINT_FONT:
            onChooseFont(PRINT_SAMPLE);
            break;
        case IDC_OPTIONS_CHOOSE_FOLDER:
            onChooseFolder();
            break;
        case IDC_OPTIONS_BESIDE_PROGRAM:
            onBesideProgram();
            break;
        case IDOK:
            onOk();
            break;
        case IDCANCEL:
            EndDialog(hwnd, IDCANCEL);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void OptionsDialog::onInitDialog()
{
    centerOverOwner();
    if (!settings) {
        EndDialog(hwnd, IDCANCEL);
        return;
    }
    CheckDlgButton(hwnd, IDC_OPTIONS_SAVE_POSITION, flag(settings->saveWindowPosition));
    CheckDlgButton(hwnd, IDC_OPTIONS_POP_DIALOG, flag(settings->popDialogForAlarms));
    for (int sample = 0; sample < SAMPLE_COUNT; ++sample)
        fontSample(Sample(sample));
    // The sum needs the month-first id to directly follow the day-first id. A stored 5 becomes 1
    // through flag and so selects month first; 0 selects day first.
    CheckRadioButton(hwnd, IDC_OPTIONS_DAY_FIRST, IDC_OPTIONS_MONTH_FIRST,
                     IDC_OPTIONS_DAY_FIRST + flag(settings->monthFirstDates));
    CheckDlgButton(hwnd, IDC_OPTIONS_ALWAYS_ON_TOP, flag(settings->alwaysOnTop));
    CheckDlgButton(hwnd, IDC_OPTIONS_TIMESTAMP, flag(settings->timestampNewNotes));
    CheckDlgButton(hwnd, IDC_OPTIONS_SIMPLE_EDIT, flag(settings->simpleEditByDefault));
    CheckDlgButton(hwnd, IDC_OPTIONS_START_AUTOMATICALLY, flag(settings->startAutomatically));
    // Shown as the picker names a folder: without its last backslash.
    noteFolder = nextNoteFolder();
    // A drive root such as "C:\" has three characters and keeps its backslash, since "C:" alone
    // names something else. "C:\Notes\" has nine and becomes "C:\Notes". An empty folder stays
    // empty.
    if (noteFolder.length() > 3)
        noteFolder = noteFolder.left(noteFolder.length() - 1);
    showNoteFolder();
}

void OptionsDialog::onChooseFont(Sample sample)
{
    if (chooseFont(fonts[sample], hwnd))
        fontSample(sample);
}

void OptionsDialog::fontSample(Sample sample)
{
    HWND label = GetDlgItem(hwnd, SAMPLE_LABELS[sample]);
    if (!label)
        return;
    SetWindowTextA(label, fonts[sample].description().chars());
    HFONT font = createFont(fonts[sample]);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    // The old handle is deleted only after the label has been given the new one; the other way
    // round the label would hold a deleted font.
    if (sampleFonts[sample])
        DeleteObject(sampleFonts[sample]);
    sampleFonts[sample] = font;
}

void OptionsDialog::onChooseFolder()
{
    // The picker needs a real path to start from, so an empty choice is turned into the program's
    // directory.
    String folder = noteFolder.isEmpty() ? pathInProgramDir("") : noteFolder;
    String title(STR_CHOOSE_NOTE_FOLDER);
    if (!chooseFolder(hwnd, title.chars(), folder))
        return;
    // An empty folder here means the picked path has no form in the program's code page. It must
    // be refused before takeFolder, which would read it as the place beside the program.
    if (folder.isEmpty() || !noteFolderFits(folder)) {
        messageBoxId(hwnd, STR_FOLDER_UNUSABLE, MB_ICONWARNING);
        return;
    }
    // The program's own folder, chosen with the picker, is beside the
    // program.
    takeFolder(isSameFolder(folder, String()) ? String() : folder);
}

void OptionsDialog::onBesideProgram()
{
    takeFolder(String());
}

void OptionsDialog::takeFolder(const String& folder)
{
    // Choosing the current folder again keeps the earlier merge answer and asks nothing.
    if (isSameFolder(folder, noteFolder))
        return;
    int merge = 0;
    // The notes of this run are no question: they are the ones already there.
    String notePath = notePathIn(folder, NOTE_FILE_NAME);
    // The question comes up only when a note file exists in a folder other than the one this run
    // uses.
    if (!isSameFolder(folder, chosenNoteFolder()) && GetFileAttributesA(notePath.chars()) != INVALID_FILE_ATTRIBUTES) {
        switch (messageBoxId(hwnd, STR_FOLDER_HAS_NOTES, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            break;
        case IDNO:
            merge = 1;
            break;
        default:
            // Nothing has been assigned yet, so backing out leaves the previous choice and its
            // merge flag whole.
            return;
        }
    }
    noteFolder = folder;
    mergeFolder = merge;
    // Stays set even if the user later returns to the first folder, so OK still hands that folder
    // on.
    folderChanged = 1;
    showNoteFolder();
}

void OptionsDialog::showNoteFolder()
{
    String place(isSameFolder(noteFolder, chosenNoteFolder()) ? STR_NOTE_FOLDER_NOW : STR_NOTE_FOLDER_NEXT);
    String beside(STR_NOTE_FOLDER_BESIDE);
    SetDlgItemTextA(hwnd, IDC_OPTIONS_NOTE_PLACE, place.chars());
    SetDlgItemTextA(hwnd, IDC_OPTIONS_NOTE_FOLDER, noteFolder.isEmpty() ? beside.chars() : noteFolder.chars());
    EnableWindow(GetDlgItem(hwnd, IDC_OPTIONS_BESIDE_PROGRAM), !noteFolder.isEmpty());
}

// The note file moves at the next start only: the notes of this run stay
// where they are until it ends.
void OptionsDialog::keepNoteFolder()
{
    if (!folderChanged)
        return;
    // A failure here only warns: the settings are already stored and the box still closes with
    // IDOK. On success, the next-start message appears only if the folder differs from this run's.
    if (!chooseNoteFolder(noteFolder.chars(), mergeFolder))
        messageBoxId(hwnd, STR_FOLDER_NOT_KEPT, MB_ICONWARNING);
    else if (!isSameFolder(noteFolder, chosenNoteFolder()))
        messageBoxId(hwnd, STR_FOLDER_NEXT_START, MB_ICONINFORMATION);
}

int OptionsDialog::isChecked(int controlId) const
{
    return IsDlgButtonChecked(hwnd, controlId) == BST_CHECKED ? 1 : 0;
}

void OptionsDialog::onOk()
{
    settings->saveWindowPosition = isChecked(IDC_OPTIONS_SAVE_POSITION);
    settings->popDialogForAlarms = isChecked(IDC_OPTIONS_POP_DIALOG);
    settings->tabFont.copyFrom(fonts[TAB_SAMPLE]);
    settings->listFont.copyFrom(fonts[LIST_SAMPLE]);
    settings->printFont.copyFrom(fonts[PRINT_SAMPLE]);
    // Reading one radio button is enough, as the pair is exclusive.
    settings->monthFirstDates = isChecked(IDC_OPTIONS_MONTH_FIRST);
    settings->alwaysOnTop = isChecked(IDC_OPTIONS_ALWAYS_ON_TOP);
    settings->timestampNewNotes = isChecked(IDC_OPTIONS_TIMESTAMP);
    settings->simpleEditByDefault = isChecked(IDC_OPTIONS_SIMPLE_EDIT);
    settings->startAutomatically = isChecked(IDC_OPTIONS_START_AUTOMATICALLY);
    // Marked even when nothing changed; the next save writes it.
    settings->setModified(1, 0);
    keepNoteFolder();
    EndDialog(hwnd, IDOK);
}
