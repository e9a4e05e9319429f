#!/usr/bin/env bash
# Retakes the screenshots of the store listing (desktop/screenshots/) with the game itself,
# played headless through its driver, so that they show what a player sees.
#
#   tools/screenshots.sh [GAME]     GAME: the executable (default: build/brisolde)
set -euo pipefail
game=$(realpath "${1:-$(dirname "$0")/../build/brisolde}")
cd "$(dirname "$0")/.."
[ -x "$game" ] || { echo "screenshots: no game at $game (./run build makes it)" >&2; exit 1; }
out=desktop/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME MS [GAME OPTIONS...]: plays MS of virtual time, then keeps the screen as NAME.png.
shot() {
  local name=$1 ms=$2
  shift 2
  local answers
  answers=$(printf '%s\n' \
    "{\"cmd\":\"advance\",\"ms\":$ms}" \
    "{\"cmd\":\"screenshot\",\"file\":\"$work/$name.png\"}" \
    '{"cmd":"quit"}' |
    "$game" --headless --drive --seed 1 --lang en-US --data-dir "$work/data-$name" "$@" 2>"$work/$name.log") || true
  if [ "$(grep -c '"ok":true' <<<"$answers")" -ne 3 ]; then
    echo "screenshots: $name failed:" >&2
    printf '%s\n' "$answers" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  mv "$work/$name.png" "$out/$name.png"
  echo "$out/$name.png"
}

# The title once its entrance has played; each level a few seconds after it opened.
shot title 7000
shot shopping 9000 --scene page1
shot kitchen 9000 --scene page2
shot decorating 9000 --scene page3
