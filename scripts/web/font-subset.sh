#!/usr/bin/env bash
# Cuts the UI font the native build finds through fontconfig (Noto Sans CJK SC, face 2 of
# Debian's collection) down to the characters the game shows, for the page's data package.
#   scripts/web/font-subset.sh <output .otf>
# Debian's python3-fonttools installs no pyftsubset and another python3 may come first on
# PATH: the module is run with Debian's own interpreter.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=$1
font=${SH_WEB_FONT:-/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc}
face=${SH_WEB_FONT_FACE:-2}
chars="$out.chars.txt"
mkdir -p "$(dirname "$out")"
/usr/bin/python3 "$root/scripts/web/font_chars.py" "$root" "$chars"
# The hints stay, so FreeType draws the glyphs as natively; the game lays text out itself, so
# only the default layout tables come along. Desubroutinized outlines compress better.
/usr/bin/python3 -m fontTools.subset "$font" --font-number="$face" --text-file="$chars" \
  --output-file="$out.tmp" --desubroutinize --notdef-outline
mv "$out.tmp" "$out"
echo "font-subset: $(wc -c <"$out") bytes in $out"
