#!/usr/bin/env bash
# Leaving through the leave dialog's yes ends the game at once with exit code 0: the driver
# answers nothing after it, and what the game keeps is whole and read again at the next start.
#
#   leave_test.sh GAME
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

printf '%s\n' '{"cmd":"advance","ms":8000}' '{"cmd":"key","key":"back"}' \
  '{"cmd":"press","path":"stage.leaveui.leave_ui.leaveui_yes"}' '{"cmd":"release"}' \
  '{"cmd":"advance","ms":1000}' |
  "$game" --headless --drive --data-dir "$work/data" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "yes: exit $status, not 0"
[ "$(wc -l <"$work/out")" -eq 4 ] || fail "yes: the driver answered after it ($(wc -l <"$work/out") answers)"
grep -q '"target":"stage.leaveui.leave_ui.leaveui_yes"' "$work/out" || fail "yes: not pressed"
for store in "$work"/data/app/stores/*.json; do
  python3 -m json.tool "$store" >/dev/null || fail "$(basename "$store") is not whole"
done
[ -e "$work/data/app/stores/localization.json" ] || fail "the language choice was not kept"

printf '%s\n' '{"cmd":"advance","ms":8000}' |
  "$game" --headless --drive --data-dir "$work/data" >"$work/out" 2>"$work/err"
grep -q '"label":"startpage"' "$work/out" || fail "the next start does not reach the title"

[ "$failures" -eq 0 ]
