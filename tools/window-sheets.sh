#!/usr/bin/env bash
# Pictures every window of qiro and keldoran in each language on a screen of
# 1366 x 768 (the window sweep of the tests) and makes one contact sheet per
# program and language of them:
#   tools/window-sheets.sh [BUILD_FOLDER [OUT_FOLDER]]
# BUILD_FOLDER defaults to build/, OUT_FOLDER to BUILD_FOLDER/window-sheets.
# The sheets are OUT_FOLDER/<program>-<language>.png; the window pictures
# stay in OUT_FOLDER/pictures/. Extra arguments for the sweep (a gtest
# filter, say) go in QIRO_SWEEP_ARGS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/window-sheets}
sweep=$build/tests/test_windows
sheet=$build/tools/qiro-window-sheet
for program in "$sweep" "$sheet"; do
  [ -x "$program" ] || { echo "missing $program: build the targets test_windows and qiro-window-sheet" >&2; exit 1; }
done
rm -rf "$out/pictures"
mkdir -p "$out/pictures"
# The sweep fails on windows that do not fit; the sheets are made anyway,
# so that a person sees what is wrong.
status=0
(cd "$build/tests" &&
  QT_QPA_PLATFORM="offscreen:configfile=$root/tests/windows/laptop-screen.json" \
  QIRO_WINDOW_PICTURES="$out/pictures" "$sweep" ${QIRO_SWEEP_ARGS:-}) || status=$?
for folder in "$out"/pictures/*/; do
  name=$(basename "$folder")
  "$sheet" "$folder" "$out/$name.png"
  echo "$out/$name.png"
done
exit $status
