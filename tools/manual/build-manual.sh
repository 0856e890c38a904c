#!/usr/bin/env bash
# Builds the user manual: copies the pages of doc/manual/, writes the page of
# keyboard shortcuts from the action table, and makes every picture with the
# programs themselves, so that the pictures follow the programs:
#   - the example coat of arms, step by step, with qiro-manual and qiro-cli;
#   - the windows, by qiro --screenshot under the offscreen platform (no
#     display needed), once with the French and once with the English texts.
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
"$tools/qiro-manual" shortcuts "$table" 1 "$sources/fr/shortcuts.html.in" "$out.tmp/fr/shortcuts.html"
"$tools/qiro-manual" shortcuts "$table" 2 "$sources/en/shortcuts.html.in" "$out.tmp/en/shortcuts.html"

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

# The windows, in each language. The language is the user's choice of the
# program folder (1 French, 2 English).
shoot() { # language picture actions...
  local lang=$1 picture=$2
  shift 2
  local actions=()
  for a in "$@"; do actions+=(--action "$a"); done
  timeout 120 "$bin/qiro" -platform "$platform" --screenshot "$out.tmp/$lang/images/$picture.png" \
    "${actions[@]}" "$work/Armes.ptg" 2> "$work/qiro.err" || { cat "$work/qiro.err" >&2; exit 1; }
}
for lang in fr en; do
  if [ "$lang" = fr ]; then printf '1\r\n'; else printf '2\r\n'; fi > "$program/sources/QUSLangues.txt"
  shoot "$lang" main
  shoot "$lang" colouring mnOP02
  shoot "$lang" partitions mnOP01
  shoot "$lang" filters mnOP05
  shoot "$lang" miniatures mnLI03
done

rm -rf "$out"
mv "$out.tmp" "$out"
