#!/usr/bin/env bash
# Builds the user manual: copies the pages of doc/manual/, writes the pages
# made from the programs' own tables (keyboard shortcuts and menus from the
# action table, the blazon words from the blazon lexicon, the qiro-cli
# reference from its verb table), makes every picture with the programs
# themselves, so that the pictures follow the programs:
#   - the example coat of arms, step by step, with qiro-manual and qiro-cli;
#   - the primer's examples, drawn from their blazons by qiro-cli blazon draw;
#   - the retoucher's examples, by qiro-cli retouch (its own code);
#   - the windows, by qiro --screenshot under the offscreen platform (no
#     display needed), once with the French and once with the English texts;
# and last checks the whole (qiro-manual check): a link, a picture or a help
# command that leads nowhere fails the build.
#
#   build-manual.sh SOURCES BIN TOOLS PACKAGES TABLE OUT
# SOURCES: doc/manual; BIN: folder of qiro and qiro-cli; TOOLS: folder of
# qiro-manual; PACKAGES: folder of the built ezx*.zip; TABLE: the built
# language table; OUT: the manual's folder (share/doc/qiro/manual).
set -euo pipefail
sources=$1 bin=$2 tools=$3 packages=$4 table=$5 out=$6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/home"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_DATA_HOME="$work/home/data"
export QT_QPA_PLATFORM=offscreen
# A sanitizer build reports leaks at exit as a failure: not the manual's
# business (the test suite runs the same way).
export ASAN_OPTIONS=detect_leaks=0
unset DISPLAY WAYLAND_DISPLAY
# One screen of 1280 x 800, as a laptop's.
cat > "$work/screen.json" <<'JSON'
{"screens": [{"name": "manual", "x": 0, "y": 0, "width": 1280, "height": 800,
              "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]}
JSON
platform="offscreen:configfile=$work/screen.json"

rm -rf "$out.tmp"
mkdir -p "$out.tmp/images"
cp "$sources/manual.css" "$out.tmp/"
for lang in fr en; do
  mkdir -p "$out.tmp/$lang/images"
  for page in "$sources/$lang"/*.html; do cp "$page" "$out.tmp/$lang/"; done
done
number=0
for lang in fr en; do
  number=$((number + 1)) # 1 French, 2 English
  "$tools/qiro-manual" shortcuts "$table" $number "$sources/$lang/shortcuts.html.in" "$out.tmp/$lang/shortcuts.html"
  "$tools/qiro-manual" menus "$table" $number "$sources/$lang/menus.html.in" "$out.tmp/$lang/menus.html"
  "$tools/qiro-manual" lexicon "$table" $number "$sources/$lang/glossary.html.in" "$out.tmp/$lang/glossary.html"
done
# The qiro-cli reference: its help, made from its verb table, as a page.
"$bin/qiro-cli" --help | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' > "$work/cli-help.txt"
for lang in fr en; do
  awk -v help="$work/cli-help.txt" '
    /@CLIHELP@/ { i = index($0, "@CLIHELP@"); printf "%s", substr($0, 1, i - 1)
                  while ((getline line < help) > 0) print line
                  print substr($0, i + 9); next }
    { print }' "$sources/$lang/cli-reference.html.in" > "$out.tmp/$lang/cli-reference.html"
done

# The example: "Parti de gueules et d'or, à la fleur de lys d'azur".
program="$work/programme"
mkdir -p "$program/sources"
cp "$packages"/ezx*.zip "$program/"
cli="$bin/qiro-cli"
cd "$program"
shots="$out.tmp/images"
step() { "$cli" render --width 240 "$1" "$shots/$2.png" >/dev/null; }
"$tools/qiro-manual" new "$table" "$work/d0.ptg"
# The first start installs the packages into the program folder, where
# qiro-cli reads the catalogue; the language is chosen beforehand (1 French).
printf '1\r\n' > "$program/sources/QUSLangues.txt"
timeout 300 "$bin/qiro" -platform "$platform" --screenshot "$work/first.png" 2> "$work/qiro.err" ||
  { cat "$work/qiro.err" >&2; exit 1; }
"$cli" insert "$work/d0.ptg" "$work/d1.ptg" ecus "Français moderne" >/dev/null
step "$work/d1.ptg" step1-shield
"$cli" insert "$work/d1.ptg" "$work/d2.ptg" p0001 Droit >/dev/null
step "$work/d2.ptg" step2-partition
"$cli" colour --connected --image 1 --at 200,500 --tincture Gueules "$work/d2.ptg" "$work/d3.ptg" >/dev/null
"$cli" colour --connected --image 1 --at 640,500 --tincture Or "$work/d3.ptg" "$work/d4.ptg" >/dev/null
step "$work/d4.ptg" step3-tinctures
"$cli" insert --size 1 "$work/d4.ptg" "$work/d5.ptg" m1162 épanouie >/dev/null
step "$work/d5.ptg" step4-charge
"$cli" colour --image 2 --at 300,300 --tincture Azur "$work/d5.ptg" "$work/Armes.ptg" >/dev/null
step "$work/Armes.ptg" step5-coloured
"$cli" render --width 400 "$work/Armes.ptg" "$shots/armes.png" >/dev/null
"$cli" sheet p0001 "$shots/sheet-partitions.png" >/dev/null

# The primer's examples, each drawn from its blazon as "Dessiner ce blason"
# draws it. A word the reader leaves out is reported (exit 1) but the drawing
# is still made with the rest; only a missing drawing fails the build.
while IFS='|' read -r name blazon; do
  "$cli" blazon draw "$blazon" "$work/ex-$name.ptg" > /dev/null || true
  [ -f "$work/ex-$name.ptg" ] || { echo "no drawing for: $blazon" >&2; exit 1; }
  "$cli" render --width 160 "$work/ex-$name.ptg" "$shots/ex-$name.png" >/dev/null
done <<'EXAMPLES'
metal|D'or
colour|D'azur
ermine|D'hermine
vair|De vair
parti|Parti d'azur et d'or
coupe|Coupé de gueules et d'argent
tranche|Tranché de sinople et d'or
ecartele|Écartelé d'or et de gueules
gironne|Gironné d'argent et de sable
chef|D'azur au chef d'or
fasce|De gueules à la fasce d'argent
pal|D'or au pal de sable
bande|D'argent à la bande d'azur
chevron|D'or au chevron de gueules
croix|De gueules à la croix d'argent
sautoir|D'azur au sautoir d'or
bordure|D'argent à la bordure de gueules
wavy|D'azur à la fasce ondée d'argent
engrailed|D'or à la bordure engrêlée de gueules
lys|D'azur à trois fleurs de lys d'or
lion|D'or au lion de sable
aigle|D'argent à l'aigle de sable
etoiles|De gueules à trois étoiles d'or
passant|De gueules au lion passant d'or
chevron-acc|De sable au chevron d'or accompagné de trois coquilles d'argent
EXAMPLES

# The retoucher's examples, by the retoucher's own code.
"$cli" render --width 240 "$work/Armes.ptg" "$shots/kd-original.png" >/dev/null
"$cli" retouch negative "$shots/kd-original.png" "$shots/kd-negative.png" >/dev/null
"$cli" retouch grey "$shots/kd-original.png" "$shots/kd-grey.png" >/dev/null
"$cli" retouch brightness 60 "$shots/kd-original.png" "$shots/kd-brightness.png" >/dev/null
"$cli" retouch contours "$shots/kd-original.png" "$shots/kd-contours.png" >/dev/null
"$cli" retouch cut --grid 2,2 --out "$work/pieces" "$shots/kd-original.png" >/dev/null
pieces=("$work/pieces"/*.bmp)
# The first piece, as PNG (a brightness change of 0 only converts).
"$cli" retouch brightness 0 "${pieces[0]}" "$shots/kd-cut.png" >/dev/null

# The windows, in each language. The language is the user's choice of the
# program folder (1 French, 2 English), so each language takes a copy of the
# program folder and both run side by side: a screenshot mostly waits for
# its windows to settle, and the two halves the manual's time.
shoot() { # language picture actions...
  local lang=$1 picture=$2
  shift 2
  local actions=()
  for a in "$@"; do actions+=(--action "$a"); done
  timeout 120 "$bin/qiro" -platform "$platform" --screenshot "$out.tmp/$lang/images/$picture.png" \
    "${actions[@]}" "$work/Armes.ptg" 2> "$work/qiro-$lang.err" ||
    { cat "$work/qiro-$lang.err" >&2; exit 1; }
}
windows() { # language folder
  local lang=$1
  cd "$2"
  if [ "$lang" = fr ]; then printf '1\r\n'; else printf '2\r\n'; fi > sources/QUSLangues.txt
  shoot "$lang" main
  shoot "$lang" colouring mnOP02
  shoot "$lang" partitions mnOP01
  shoot "$lang" filters mnOP05
  shoot "$lang" miniatures mnLI03
  shoot "$lang" semes mnOP03
  shoot "$lang" palettes mnOP07
  shoot "$lang" models mnOP06
  shoot "$lang" alignments mnEC09
  shoot "$lang" formats mnIM09
  shoot "$lang" transform mnTR05
  shoot "$lang" export mnFI09
  shoot "$lang" crop mnEC07
  shoot "$lang" curves mnTC01
  shoot "$lang" registers mnAD04
  shoot "$lang" preferences mnFI15
  shoot "$lang" macros mnMA03
}
cp -a "$program" "$work/program-en"
windows fr "$program" &
french=$!
windows en "$work/program-en" &
english=$!
failed=0
wait $french || failed=1
wait $english || failed=1
[ $failed = 0 ] || exit 1

"$tools/qiro-manual" check "$out.tmp"
rm -rf "$out"
mv "$out.tmp" "$out"
