#!/usr/bin/env bash
# Checks that C++ files follow .clang-format: those changed since BASE
# (default: the previous commit), or every tracked file with --all.
# Prints the files that differ and exits 1 when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --all ] || ! git rev-parse -q --verify "${1:-HEAD~1}^{commit}" >/dev/null; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "${1:-HEAD~1}" -- '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted (clang-format -i FILE):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
