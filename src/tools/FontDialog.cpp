// The window side of FontSpec: the font dialog and font handles.
#include "tools/FontSpec.h"

#include <commdlg.h>
#include <cstring>

int FontSpec::chooseFont(HWND owner)
{
    LOGFONTA chosen = logFont;
    CHOOSEFONTA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpLogFont = &chosen;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&dialog))
        return 0;
    logFont = chosen;
    setModified(1, 0);
    return 1;
}

HFONT FontSpec::createFont() const
{
    return CreateFontIndirectA(&logFont);
}
