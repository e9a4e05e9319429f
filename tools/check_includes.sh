#!/usr/bin/env bash
# Checks that the game's parts include one another only downwards:
#
#   runtime/                          the 2D runtime; it knows nothing of the game
#   shell/                            builds on runtime/ only
#   scenes/                           build on shell/ and runtime/; never on app/
#   localization/ crosspromo/ services/
#                                     build on runtime/ (and one another); never on shell/,
#                                     scenes/ or app/
#   app/                              the executable: may include every part
#
# and that no part of the game includes tests/, bench/ or tools/, which in turn may include
# anything. Every `#include "..."` that breaks a rule is printed as
# `file:line: #include "...": the rule`, and the exit code is then 1.
#
#   tools/check_includes.sh [ROOT]    ROOT: the source tree (default: the one holding this script)
set -euo pipefail

root=${1:-"$(dirname "$0")/.."}
if [ ! -d "$root" ]; then
  echo "check_includes: no folder $root" >&2
  exit 2
fi
cd "$root"

parts=(runtime shell scenes localization crosspromo services app)
free=(tests bench tools)

# The top folders each part must not include, and the rule that says so.
declare -A forbidden=(
  [runtime]="shell scenes app localization crosspromo services"
  [shell]="scenes app localization crosspromo services"
  [scenes]="app"
  [localization]="shell scenes app"
  [crosspromo]="shell scenes app"
  [services]="shell scenes app"
  [app]=""
)
declare -A rule=(
  [runtime]="runtime/ knows nothing of the game: it includes runtime/ only"
  [shell]="shell/ builds on runtime/ only"
  [scenes]="scenes/ never include app/"
  [localization]="localization/ never includes shell/, scenes/ or app/"
  [crosspromo]="crosspromo/ never includes shell/, scenes/ or app/"
  [services]="services/ never includes shell/, scenes/ or app/"
)

is_one_of() {
  local wanted=$1 each
  shift
  for each in "$@"; do [ "$each" = "$wanted" ] && return 0; done
  return 1
}

# Sets `top` to the top folder an include reaches: its first folder when that is a top folder of
# the tree, otherwise the top folder of the file it names beside the including one (empty if it
# names none there, as a generated header in the build folder).
find_top() {
  local file=$1 included=$2 first=${2%%/*} reached
  top=
  if [ "$first" != "$included" ] && is_one_of "$first" "${parts[@]}" "${free[@]}"; then
    top=$first
    return
  fi
  reached="$(dirname "$file")/$included"
  [ -e "$reached" ] || return 0
  reached=$(realpath -m --relative-to=. "$reached")
  first=${reached%%/*}
  if is_one_of "$first" "${parts[@]}" "${free[@]}"; then top=$first; fi
}

broken=0
for part in "${parts[@]}"; do
  [ -d "$part" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ \"([^\"]*)\" ]] || continue
    included=${BASH_REMATCH[1]}
    find_top "$file" "$included"
    [ -n "$top" ] || continue
    # shellcheck disable=SC2086 # the list is split into its words on purpose
    if is_one_of "$top" ${forbidden[$part]}; then
      why=${rule[$part]}
    elif is_one_of "$top" "${free[@]}"; then
      why="the game never includes $top/"
    else
      continue
    fi
    echo "$file:$line: #include \"$included\": $why"
    broken=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inc' \
    "$part" | sort -t: -k1,1 -k2,2n)
done
exit $broken
