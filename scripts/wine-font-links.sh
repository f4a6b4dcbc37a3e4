#!/usr/bin/env bash
# Links the Noto CJK fonts and Symbola (installed by setup.sh from Debian's
# packages) behind the default fonts of the Wine prefix $WINEPREFIX, as
# Windows links its own CJK and symbol fonts behind them: Chinese, Japanese
# and emoji in a note then show their characters, not boxes, and the
# default fonts stay what they are. Wine's own links name Windows fonts that
# a prefix does not have.
links='NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0NotoSansCJK-Regular.ttc,Noto Sans CJK JP\0Symbola_hint.ttf,Symbola'
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
for face in Tahoma "MS Sans Serif" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
  wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "$links" /f >/dev/null 2>&1
done
exit 0
