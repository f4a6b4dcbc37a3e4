/*
 * Runs the font chooser on a copy of the stored font and makes font handles from it; the stored
 * font changes, and is marked, only after a confirmed choice.
 */
#include "tools/FontDialog.h"

#include <cstring>

#include "tools/CommonDialogs.h"
#include "tools/FontSpec.h"

int chooseFont(FontSpec& font, HWND owner)
{
    LOGFONTA chosen = font.getLogFont();
    CHOOSEFONTA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpLogFont = &chosen;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!chooseFontDialog(&dialog))
        return 0;
    font.setLogFont(chosen);
    return 1;
}

HFONT createFont(const FontSpec& font)
{
    return CreateFontIndirectA(&font.getLogFont());
}
