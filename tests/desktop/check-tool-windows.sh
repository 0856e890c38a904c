#!/usr/bin/env bash
# Runs the tool-window check program under a real window system and takes a
# screenshot of the desktop while the designer is up:
#   check-tool-windows.sh wayland|x11 CHECK_PROGRAM SHOTS_FOLDER
# wayland: a headless Weston (pixman renderer, debug protocols for the
# screenshooter); x11: Xvfb with Openbox; the screen is 1280 x 1024 unless
# QIRO_DESKTOP_SIZE says otherwise (WIDTHxHEIGHT). Exits 77 (skipped) when the
# window system's programs or Qt's platform plugin are missing.
set -u
system=$1
program=$2
shots=$3
size=${QIRO_DESKTOP_SIZE:-1280x1024}
skip() { echo "skipped: $*"; exit 77; }

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[ -n "$plugins" ] || plugins=$(ls -d /usr/lib/*/qt6/plugins 2>/dev/null | head -n 1)
mkdir -p "$shots"
runtime=$(mktemp -d)
chmod 700 "$runtime"
server=""
manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# Waits up to 10 s for a file to appear.
await() {
  for _ in $(seq 100); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

case "$system" in
wayland)
  command -v weston >/dev/null || skip "weston is not installed"
  [ -e "$plugins/platforms/libqwayland-generic.so" ] || skip "Qt's Wayland plugin is not installed"
  export XDG_RUNTIME_DIR=$runtime
  weston --backend=headless-backend.so --use-pixman --debug --width=${size%x*} --height=${size#*x} \
    --socket=qiro-check --idle-time=0 >"$shots/weston.log" 2>&1 &
  server=$!
  await "$runtime/qiro-check" || { echo "weston did not start"; cat "$shots/weston.log"; exit 1; }
  unset DISPLAY
  export WAYLAND_DISPLAY=qiro-check QT_QPA_PLATFORM=wayland
  command -v weston-screenshooter >/dev/null &&
    export QIRO_DESKTOP_SHOOTER="weston-screenshooter && for f in wayland-screenshot*.png; do mv \"\$f\" desktop-wayland.png; done"
  ;;
x11)
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  command -v openbox >/dev/null || skip "openbox is not installed"
  [ -e "$plugins/platforms/libqxcb.so" ] || skip "Qt's X11 plugin is not installed"
  Xvfb -displayfd 3 -screen 0 ${size}x24 -nolisten tcp 3>"$runtime/display" 2>"$shots/xvfb.log" &
  server=$!
  for _ in $(seq 100); do
    [ -s "$runtime/display" ] && break
    sleep 0.1
  done
  [ -s "$runtime/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n 1 "$runtime/display")"
  unset WAYLAND_DISPLAY
  openbox >"$shots/openbox.log" 2>&1 &
  manager=$!
  sleep 1
  kill -0 "$manager" 2>/dev/null || { echo "openbox did not start"; cat "$shots/openbox.log"; exit 1; }
  export QT_QPA_PLATFORM=xcb
  command -v import >/dev/null && export QIRO_DESKTOP_SHOOTER="import -window root desktop-x11.png"
  ;;
*)
  echo "usage: $0 wayland|x11 CHECK_PROGRAM SHOTS_FOLDER" >&2
  exit 2
  ;;
esac

export QIRO_DESKTOP_SHOTS=$shots
timeout 50 "$program"
