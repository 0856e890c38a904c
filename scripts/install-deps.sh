#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# only those that are missing (as root, or through sudo).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-image-formats-plugins libqt6svg6 qt6-svg-dev
  qt6-translations-l10n
  libzip-dev zlib1g-dev libjpeg62-turbo-dev libgif-dev
  googletest libgtest-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth zip
  # the formatting check of .ci/run
  clang-format
  adwaita-icon-theme
  desktop-file-utils appstream dpkg-dev file
  # reading printed PDF pages back in the print tests
  poppler-utils
  # the desktop checks of the tool windows (a headless Wayland compositor,
  # an X window manager, Qt's Wayland plugin); skipped without them
  weston openbox qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm fetches the artwork below; a Node.js from elsewhere that brings its own
# npm is as good as Debian's.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  # sudo resets the environment: the setting is passed on the command line.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

# The silhouettes of the figurative charges: the Game Icons set (CC BY 3.0) as
# one JSON file of SVG paths, fetched once at a pinned version and checked
# against its known digest. The build looks for it in the two folders below.
icons_version=1.2.4
icons_sha256=f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4
if [ "$(id -u)" -eq 0 ]; then
  icons_root=/usr/local/share/qiro-build
else
  icons_root="${XDG_CACHE_HOME:-$HOME/.cache}/qiro-build"
fi
icons_dir="$icons_root/game-icons-$icons_version"
if [ ! -f "$icons_dir/icons.json" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent --ignore-scripts "@iconify-json/game-icons@$icons_version" >/dev/null)
  tarball="$work/iconify-json-game-icons-$icons_version.tgz"
  echo "$icons_sha256  $tarball" | sha256sum --check --quiet
  tar -xzf "$tarball" -C "$work" package/icons.json package/info.json package/README.md
  mkdir -p "$icons_dir.tmp"
  cp "$work"/package/icons.json "$work"/package/info.json "$work"/package/README.md "$icons_dir.tmp/"
  rm -rf "$icons_dir"
  mv "$icons_dir.tmp" "$icons_dir"
  echo "Game Icons $icons_version installed in $icons_dir"
fi
