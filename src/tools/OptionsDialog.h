#pragma once
#include "app/DialogBase.h"
#include "store/String.h"
#include "tools/FontSpec.h"

class Settings;

// "Pinwick Options": shows the settings, lets the user pick the three
// fonts and the folder of the note file, and writes everything back on OK
// only: the settings, and the folder into the settings file for the next
// start. The caller applies what takes effect at once.
class OptionsDialog : public DialogBase {
public:
    OptionsDialog(HINSTANCE instance, HWND owner, Settings* settings);
    ~OptionsDialog() override;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum Sample { TAB_SAMPLE, LIST_SAMPLE, PRINT_SAMPLE, SAMPLE_COUNT };

    void onInitDialog();
    void onChooseFont(Sample sample);
    void onChooseFolder();
    void onBesideProgram();
    void onOk();
    // Takes the folder (empty: beside the program) as the working choice,
    // once the user said what becomes of notes that are there already.
    void takeFolder(const String& folder);
    void showNoteFolder();
    void keepNoteFolder();
    // Shows the font's face name in its label, in that face.
    void fontSample(Sample sample);
    int isChecked(int controlId) const;

    Settings* settings;
    // Working copies; they reach the settings on OK.
    FontSpec fonts[SAMPLE_COUNT];
    HFONT sampleFonts[SAMPLE_COUNT] = {};
    // The working choice of folder; it reaches the settings file on OK.
    String noteFolder;
    int mergeFolder = 0;
    int folderChanged = 0;
};
