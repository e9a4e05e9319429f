#!/usr/bin/env bash
# What a player sees on the terminal when the machine lacks a display or a sound device: one
# line of the game's own that says so, never the complaints of the window and sound libraries
# underneath (Wayland's about XDG_RUNTIME_DIR, ALSA's "ALSA lib ..." lines).
#
#   terminal_test.sh GAME
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  sed 's/^/  | /' "$work/err"
  failures=$((failures + 1))
}

no_library_noise() {
  if grep -qE '^ALSA lib|XDG_RUNTIME_DIR' "$work/err"; then fail "$1: the libraries' own lines"; fi
}

# No display: no X server, no Wayland compositor (nor the runtime folder it would be found in),
# and no console screen (on a machine with graphics cards, one that is not there). The window
# cannot open, so the game says how to play instead and ends with exit code 1; nothing goes to
# standard output.
console=()
if [ -e /dev/dri ]; then console=(SDL_KMSDRM_DEVICE_INDEX=99); fi
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
  "${console[@]}" "$game" --seconds 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "no display: exit $status, not 1"
[ ! -s "$work/out" ] || fail "no display: standard output is not empty"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: not exactly one line"
grep -q '^brisolde: no display' "$work/err" || fail "no display: the line does not say so"
grep -qF -- '--headless --screenshot FILE' "$work/err" || fail "no display: no headless way"
grep -qF 'xvfb-run ./run' "$work/err" || fail "no display: no virtual display way"
no_library_noise "no display"

# A display but no sound device: ALSA is asked for a device that does not exist anywhere. The
# game plays on, silently, and says so once.
xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" \
  env -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=alsa AUDIODEV=brisolde-no-such-device \
  "$game" --seconds 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "no sound device: exit $status, not 0"
[ "$(grep -c 'plays silently' "$work/err")" -eq 1 ] || fail "no sound device: not one line"
no_library_noise "no sound device"

[ "$failures" -eq 0 ]
