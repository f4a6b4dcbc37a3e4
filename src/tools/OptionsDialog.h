#pragma once
#include "app/DialogBase.h"
#include "tools/FontSpec.h"

class Settings;

// "Pinwick Options": shows the settings, lets the user pick the three
// fonts and writes everything back into the settings on OK only. The
// caller applies what takes effect at once.
class OptionsDialog : public DialogBase {
public:
    OptionsDialog(HINSTANCE instance, HWND owner, Settings* settings);
    ~OptionsDialog() override;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum Sample { TAB_SAMPLE, LIST_SAMPLE, PRINT_SAMPLE, SAMPLE_COUNT };

    void onInitDialog();
    void onChooseFont(Sample sample);
    void onOk();
    // Shows the font's face name in its label, in that face.
    void fontSample(Sample sample);
    int isChecked(int controlId) const;

    Settings* settings;
    // Working copies; they reach the settings on OK.
    FontSpec fonts[SAMPLE_COUNT];
    HFONT sampleFonts[SAMPLE_COUNT] = {};
};
