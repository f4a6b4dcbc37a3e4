#!/usr/bin/env bash
# Puts Wine's Marlett, the symbol font of the buttons in window frames
# (minimise, maximise, close), into the Windows fonts folder of the prefix
# $WINEPREFIX. Debian's Wine does not take it from the folder fonts-wine
# installs it in, and the buttons then show the letters "0", "1" and "r".
font=/usr/share/wine/fonts/marlett.ttf
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -f "$font" ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then
  cp "$font" "$fonts/"
fi
