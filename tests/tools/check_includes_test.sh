#!/usr/bin/env bash
# The include checker on small trees of its own: each row is one file with one include line, and
# the line the checker must print for it (nothing when the include goes the right way).
#
#   check_includes_test.sh CHECKER
set -euo pipefail

checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runtime_rule='runtime/ knows nothing of the game: it includes runtime/ only'
shell_rule='shell/ builds on runtime/ only'
scenes_rule='scenes/ never include app/'

# file | its include line | a file that exists beside it ("" for none) | the expected finding
cases=(
  "runtime/clip.h|#include \"runtime/display_object.h\"||"
  "runtime/clip.h|#include \"shell/boot.h\"||$runtime_rule"
  "runtime/clip.h|#include \"scenes/level1/shopping.h\"||$runtime_rule"
  "runtime/clip.h|#include \"app/options.h\"||$runtime_rule"
  "runtime/clip.h|#include \"localization/game_keys.h\"||$runtime_rule"
  "runtime/clip.h|#include \"crosspromo/client.h\"||$runtime_rule"
  "runtime/clip.h|#include \"services/market.h\"||$runtime_rule"
  "runtime/sound/mixer.cpp|#include \"../../shell/boot.h\"|shell/boot.h|$runtime_rule"
  "runtime/sound/mixer.cpp|#include \"once_log.h\"|runtime/sound/once_log.h|"
  "runtime/sound/mixer.cpp|#include \"generated_table.h\"||"
  "runtime/clip.h|  #  include \"shell/boot.h\" // spaced||$runtime_rule"
  "runtime/clip.h|// #include \"shell/boot.h\"||"
  "runtime/clip.h|#include <shell/boot.h>||"
  "shell/boot.cpp|#include \"runtime/clip.h\"||"
  "shell/audio/music.cpp|#include \"shell/toolkit/steps.h\"||"
  "shell/boot.cpp|#include \"scenes/level1/shopping.h\"||$shell_rule"
  "shell/boot.cpp|#include \"app/game.h\"||$shell_rule"
  "shell/boot.cpp|#include \"localization/game_keys.h\"||$shell_rule"
  "shell/boot.cpp|#include \"crosspromo/client.h\"||$shell_rule"
  "shell/boot.cpp|#include \"services/market.h\"||$shell_rule"
  "scenes/level1/shopping.cpp|#include \"shell/scene_script.h\"||"
  "scenes/level1/shopping.cpp|#include \"localization/game_keys.h\"||"
  "scenes/level1/shopping.cpp|#include \"app/game.h\"||$scenes_rule"
  "localization/game_keys.cpp|#include \"runtime/debug_log.h\"||"
  "localization/game_keys.cpp|#include \"shell/boot.h\"||localization/ never includes shell/, scenes/ or app/"
  "crosspromo/localization/dictionary.h|#include \"localization/localization_dictionary.h\"||"
  "crosspromo/client.cpp|#include \"scenes/level1/shopping.h\"||crosspromo/ never includes shell/, scenes/ or app/"
  "services/market.cpp|#include \"app/platform.h\"||services/ never includes shell/, scenes/ or app/"
  "app/game.cpp|#include \"scenes/level1/shopping.h\"||"
  "app/game.cpp|#include \"services/market.h\"||"
  "app/game.cpp|#include \"tests/support/game.h\"||the game never includes tests/"
  "runtime/clip.cpp|#include \"bench/timing.h\"||the game never includes bench/"
  "tests/app/options_test.cpp|#include \"app/options.h\"||"
  "bench/level1_bench.cpp|#include \"shell/boot.h\"||"
  "tools/sounds/probe.cpp|#include \"scenes/level1/shopping.h\"||"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r file line beside expected <<<"$row"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// first line\n%s\n' "$line" >"$tree/$file"
  if [ -n "$beside" ]; then
    mkdir -p "$tree/$(dirname "$beside")"
    : >"$tree/$beside"
  fi

  status=0
  found=$("$checker" "$tree") || status=$?
  if [ -n "$expected" ]; then
    included=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"$line")
    want="$file:2: #include \"$included\": $expected"
    want_status=1
  else
    want=""
    want_status=0
  fi
  if [ "$found" != "$want" ] || [ "$status" -ne "$want_status" ]; then
    echo "FAIL: $file with: $line"
    echo "  expected (exit $want_status): ${want:-nothing}"
    echo "  found    (exit $status): ${found:-nothing}"
    failures=$((failures + 1))
  fi
done

# Every finding of a tree is listed, each file's in line order, not only the first.
tree="$work/many"
mkdir -p "$tree/runtime" "$tree/shell"
printf '#include "runtime/a.h"\n#include "app/b.h"\n#include "shell/c.h"\n' >"$tree/runtime/x.h"
printf '#include "app/d.h"\n' >"$tree/shell/y.h"
found=$("$checker" "$tree") || true
want="runtime/x.h:2: #include \"app/b.h\": $runtime_rule
runtime/x.h:3: #include \"shell/c.h\": $runtime_rule
shell/y.h:1: #include \"app/d.h\": $shell_rule"
if [ "$found" != "$want" ]; then
  echo "FAIL: a tree with three findings"
  echo "  expected: $want"
  echo "  found:    $found"
  failures=$((failures + 1))
fi

# A tree that is not there is a usage error, not a clean tree.
status=0
"$checker" "$work/missing" 2>/dev/null || status=$?
if [ "$status" -ne 2 ]; then
  echo "FAIL: a missing tree gives exit $status, not 2"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures of the include checker's cases failed"
  exit 1
fi
