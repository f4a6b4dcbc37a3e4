#!/usr/bin/env bash
# Gives the default fonts of the Wine prefix $WINEPREFIX fonts to fall back
# on, from the packages setup.sh installs, as Windows links its own CJK and
# symbol fonts behind its default ones: text in other scripts and emoji show
# their characters, not boxes, and Latin text keeps the font it has. Once per
# prefix (the mark holds the version of these settings).
#
# Measured under Debian's Wine 8: the program's faces (MS Sans Serif, MS
# Shell Dlg, Tahoma, System) are none of the prefix's fonts and all come out
# as Liberation Sans, so the links go behind that face, by its full name for
# each style. A link on a face the prefix lacks would put its first font in
# that face's place, and link nothing behind it.
# Text drawn as such (lists, tabs, labels) takes the links. Edits draw
# through Uniscribe, which takes no links but one font for each script whose
# characters the face lacks: Uniscribe's fallback, named by the script's tag
# in hex (0 for the characters beyond the BMP, emoji). Wine 8's text out
# draws no character beyond the BMP, whatever the font, and takes Hebrew
# from no linked font: only edits show those.
mark="$WINEPREFIX/.pinwick-fonts"
version=2
[ "$(cat "$mark" 2>/dev/null)" = "$version" ] && exit 0
wine=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine)

# A REG_MULTI_SZ value of a .reg file of plain text: the strings' bytes,
# each string ending in a zero, and a zero after the last.
multi_sz() {
  local hex
  hex=$({ printf '%s\0' "$@"; printf '\0'; } | od -An -v -tx1 | tr -s ' \n' ',')
  hex=${hex#,}
  echo "hex(7):${hex%,}"
}

regular=$(multi_sz "DejaVuSans.ttf,DejaVu Sans" "NotoSansCJK-Regular.ttc,Noto Sans CJK JP" "Symbola_hint.ttf,Symbola")
bold=$(multi_sz "DejaVuSans-Bold.ttf,DejaVu Sans" "NotoSansCJK-Bold.ttc,Noto Sans CJK JP" "Symbola_hint.ttf,Symbola")
# Uniscribe's fallbacks: Han and kana (its own one for Hangul, a face the
# prefix lacks, comes out as Liberation Sans with the links, and works);
# Arabic and Hebrew; Latin, which the symbols count as, and what lies
# beyond the BMP. The values removed are the links an older version of
# this script put on the program's faces themselves.
settings=$(mktemp --suffix=.reg)
trap 'rm -f "$settings"' EXIT
cat >"$settings" <<REG
REGEDIT4

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
"Liberation Sans"=$regular
"Liberation Sans Bold"=$bold
"Tahoma"=-
"MS Sans Serif"=-
"Microsoft Sans Serif"=-
"MS Shell Dlg"=-
"MS Shell Dlg 2"=-

[HKEY_CURRENT_USER\\Software\\Wine\\Uniscribe\\Fallback]
"696e6168"="Noto Sans CJK JP"
"616e616b"="Noto Sans CJK JP"
"62617261"="DejaVu Sans"
"72626568"="DejaVu Sans"
"6e74616c"="Symbola"
"0"="Symbola"
REG
if "$wine" regedit /S "Z:${settings//\//\\}" >/dev/null 2>&1 </dev/null; then
  echo "$version" >"$mark"
fi
exit 0
