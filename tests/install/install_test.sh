#!/usr/bin/env bash
# An install into a prefix of its own holds the game, its art and sounds as they are in the tree,
# and what a desktop lists it by, and nothing of the tests or benchmarks; the validators pass on
# the desktop entry and the store listing; and the installed game, moved elsewhere, plays to the
# title with the source tree out of sight, and never falls back on the tree.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build=$1
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# What is installed, and nothing else.
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/files"
while read -r file; do
  case "$file" in
    bin/brisolde | share/applications/brisolde.desktop | \
      share/metainfo/com.kalvoran.brisolde.metainfo.xml | share/brisolde/art/* | \
      share/brisolde/sounds/* | share/icons/hicolor/*/apps/brisolde.*) ;;
    *) fail "installed what does not belong to a player's install: $file" ;;
  esac
done <"$work/files"
for part in art sounds; do
  diff -r "$source/assets/$part" "$prefix/share/brisolde/$part" >"$work/diff" ||
    fail "the installed $part differ from the tree's: $(head -3 "$work/diff")"
done

# The icon in every hicolor size, each a PNG of its size; and the drawing itself.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/brisolde.png"
  if [ ! -f "$icon" ]; then
    fail "no ${size}x${size} icon"
  elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
    fail "the ${size}x${size} icon is $(png_size "$icon")"
  fi
done
cmp -s "$source/desktop/brisolde.svg" "$prefix/share/icons/hicolor/scalable/apps/brisolde.svg" ||
  fail "the scalable icon is not the tree's drawing"

desktop_file="$prefix/share/applications/brisolde.desktop"
desktop-file-validate "$desktop_file" >"$work/validate" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/validate")"
grep -qx 'Categories=Game;KidsGame;' "$desktop_file" || fail "the entry's categories"
grep -qx "Exec=\"$prefix/bin/brisolde\"" "$desktop_file" || fail "the entry does not start the installed game"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.kalvoran.brisolde.metainfo.xml" \
  >"$work/validate" 2>&1 || fail "appstreamcli validate: $(cat "$work/validate")"
for shot in $(grep -o '/screenshots/[a-z]*\.png' "$prefix/share/metainfo/com.kalvoran.brisolde.metainfo.xml"); do
  [ -s "$source/desktop$shot" ] || fail "the listing shows $shot, which is not in desktop/screenshots/"
done

# The prefix moved after the install: the game finds its data from where it is, not from where
# it was installed.
moved="$work/moved prefix"
mv "$prefix" "$moved"
game="$moved/bin/brisolde"

# The leak checker of a sanitizer build reads its suppressions from the tree, which is about to
# go out of sight.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
fi

# To the title, through the driver: the title's label after its entrance, its music playing.
commands='{"cmd":"advance","ms":6000}
{"cmd":"sounds"}
{"cmd":"screenshot","file":"'"$work/title.png"'"}
{"cmd":"quit"}'
play_to_title() {
  printf '%s\n' "$commands" | "$@" --headless --drive --seed 1 --lang en-US \
    --data-dir "$work/data" >"$work/answers" 2>"$work/log"
}
check_title() {
  local status=$1 how=$2
  [ "$status" -eq 0 ] || fail "$how: exit $status: $(tail -3 "$work/log")"
  [ "$(grep -c '"ok":true' "$work/answers")" -eq 4 ] || fail "$how: answers: $(cat "$work/answers")"
  head -1 "$work/answers" | grep -q '"label":"startpage"' || fail "$how: not on the title"
  sed -n 2p "$work/answers" | grep -q '"op":"play"' || fail "$how: no sound played"
  [ -s "$work/title.png" ] || fail "$how: no screenshot"
}

# Out of sight: the source tree (and the build folder in it) under an empty folder, in a mount
# namespace of this run alone, so that the tests running beside it still see the tree.
if unshare --user --map-root-user --mount true 2>/dev/null; then
  hide="mount -t tmpfs none \"\$1\" && shift && test ! -e \"\$0/assets\" && exec \"\$@\""
  play_to_title unshare --user --map-root-user --mount sh -c "$hide" "$source" "$source" "$game"
  check_title $? "with the source tree hidden"
else
  echo "note: no user namespaces here, so the tree stays in sight; the next case shows the" \
    "installed game does not read it"
  play_to_title "$game"
  check_title $? "installed"
fi

# Its data folder gone, the installed game does not fall back on the tree, which is in sight
# here: one line that names the folder, exit code 2. A folder that is not one is the same.
mv "$moved/share/brisolde" "$work/hidden"
"$game" --headless --seconds 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "without its data folder: exit $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without its data folder: $(cat "$work/err")"
grep -qF "brisolde: cannot read the game's assets: $moved/share/brisolde: " "$work/err" ||
  fail "without its data folder, the line: $(cat "$work/err")"
mv "$work/hidden" "$moved/share/brisolde"
mv "$moved/share/brisolde/sounds" "$work/sounds"
touch "$moved/share/brisolde/sounds"
"$game" --headless --seconds 1 --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "sounds not a folder: exit $status, not 2"
grep -qxF "brisolde: cannot read the game's assets: $moved/share/brisolde/sounds: not a folder" \
  "$work/err" || fail "sounds not a folder, the line: $(cat "$work/err")"

[ "$failures" -eq 0 ]
