#!/usr/bin/env bash
# Files made to hurt the game, each refused at once with a clear line and the exit code of a
# usage error or broken art, where the game used to crash, hang or fill the memory. The inputs are
# made here, in a temporary folder, rather than kept in the tree.
#
#   crafted_inputs_test.sh GAME
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  sed 's/^/  | /' "$work/err" | head -5
  failures=$((failures + 1))
}

# expect WHAT STATUS TEXT -- ARGS...: the game with ARGS ends with STATUS within a minute and says
# TEXT on standard error.
expect() {
  local what=$1 wanted=$2 text=$3
  shift 4
  timeout 60 "$game" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  if [ "$status" -ne "$wanted" ]; then
    fail "$what: exit $status, not $wanted"
  elif ! grep -qF -- "$text" "$work/err"; then
    fail "$what: no line saying: $text"
  fi
}

# Art libraries of a few lines that ask for too much: a chain of clips too deep to build, and
# nine clips of ten children each, a thousand million objects.
python3 - "$work" <<'EOF'
import json, os, sys
work = sys.argv[1]
def library(folder, symbols):
    os.makedirs(os.path.join(work, folder))
    with open(os.path.join(work, folder, "art.json"), "w") as out:
        json.dump({"symbols": symbols}, out)
square = {"shape": "rectangle", "box": [0, 0, 10, 10]}
chain = {"c%d" % i: {"frames": 1, "children": [{"symbol": "c%d" % (i + 1)}]} for i in range(1, 12000)}
chain["c12000"] = {"frames": 1, "children": [{"symbol": "square"}]}
library("deep", dict(chain, square=square))
# One entity of 100,000 characters used 2,000 times: 106 KB that librsvg would draw as 200 MB of
# text, in minutes and gigabytes.
os.makedirs(os.path.join(work, "entities"))
with open(os.path.join(work, "entities", "p.svg"), "w") as out:
    out.write('<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e "' + "x" * 100000 + '">]>'
              '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><text>' +
              "&e;" * 2000 + "</text></svg>")
with open(os.path.join(work, "entities", "art.json"), "w") as out:
    json.dump({"symbols": {"P": {"picture": "p.svg"}}}, out)
wide = {"l%d" % level: {"frames": 1, "children": [{"symbol": "l%d" % (level - 1)}] * 10}
        for level in range(1, 10)}
library("wide", dict(wide, l0=square))
EOF
for art in deep wide entities; do
  case $art in
    entities) top=P said='p.svg declares XML entities' ;;
    deep) top=c1 said='symbol "c11937" nests clips 65 deep' ;;
    wide) top=l9 said='symbol "l5" builds more than 100000 objects' ;;
  esac
  expect "$art art, checked" 2 "$said" -- --check-art --art "$work/$art"
  expect "$art art, shown" 2 "$said" -- --show "$top" --art "$work/$art"
  expect "$art art, played" 2 "$said" -- --headless --seconds 1 --art "$work/$art" \
    --data-dir "$work/data"
done

# Translation texts that are not one: endless, a pipe nobody writes to, far too long.
mkfifo "$work/pipe"
head -c $((4 * 1024 * 1024 + 1)) /dev/zero >"$work/long.txt"
expect "an endless text" 2 "/dev/zero is not a regular file but a device" -- --check-text /dev/zero
expect "a pipe for a text" 2 "$work/pipe is not a regular file but a pipe" -- \
  --check-text "$work/pipe" --dump
expect "a long text" 2 "$work/long.txt is longer than 4194304 bytes" -- --check-text "$work/long.txt"

# Pictures written over what is not a regular file: a link stays a link and its file stays as
# it was, a device stays a device (made only where the test may make one).
echo "kept" >"$work/kept.png"
ln -s "$work/kept.png" "$work/link.png"
outputs=("$work/link.png")
if mknod "$work/null.png" c 1 3 2>/dev/null; then outputs+=("$work/null.png"); fi
for output in "${outputs[@]}"; do
  expect "a screenshot over $(basename "$output")" 1 "$output is a " -- \
    --headless --seconds 0 --screenshot "$output" --data-dir "$work/data"
  expect "a shown symbol over $(basename "$output")" 1 "$output is a " -- \
    --show MusicButton --out "$output"
done
[ -L "$work/link.png" ] || fail "the link was replaced"
[ "$(cat "$work/kept.png")" = kept ] || fail "the file the link leads to was written"
if [ -e "$work/null.png" ] && [ ! -c "$work/null.png" ]; then fail "the device was replaced"; fi

[ "$failures" -eq 0 ] && echo "all crafted inputs refused"
exit $((failures > 0))
