#!/usr/bin/env bash
# Builds everything (installing the missing Debian packages first), prepares a
# program folder in the build tree from the data packages and starts the
# designer there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=${QIRO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build"
program="$build/program"
mkdir -p "$program"
# Fresh packages are unpacked by the start-up (and deleted once installed).
cp "$build"/share/qiro/ezx*.zip "$program"/
cd "$program"
exec ../bin/qiro "$@"
