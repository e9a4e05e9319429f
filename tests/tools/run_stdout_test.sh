#!/usr/bin/env bash
# `./run` keeps standard output for what each command is for: the game's own output (the
# driver's answers), the test results, the benchmarks' figures; installing packages and building
# go to standard error. The script runs here in a tree of its own, over stand-ins for apt-get,
# CMake, CTest and the programs that write on standard output as the real ones do, so the test
# builds nothing and installs nothing.
#
#   run_stdout_test.sh RUN_SCRIPT
set -euo pipefail

script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
stand_ins="$work/bin"
mkdir -p "$tree/tools" "$tree/build/bench" "$stand_ins"
cp "$script" "$tree/run"
echo "a-missing-package" >"$tree/tools/debian-packages.txt"

stand_in() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$stand_ins/$1"
  chmod +x "$stand_ins/$1"
}
stand_in dpkg-query 'exit 1'
stand_in sudo 'exec "$@"'
stand_in apt-get 'echo "apt-get $*"'
stand_in cmake 'echo "cmake $*"; echo "ninja: no work to do."'
stand_in ctest 'echo "ctest $*: 100% tests passed"'
printf '#!/usr/bin/env bash\necho "game $*"\n' >"$tree/build/brisolde"
printf '#!/usr/bin/env bash\necho "figures of the bench"\n' >"$tree/build/bench/a_bench"
chmod +x "$tree/build/brisolde" "$tree/build/bench/a_bench"

# arguments of ./run | exactly what standard output must carry
cases=(
  "|game "
  "--headless --drive|game --headless --drive"
  "play --seed 1|game --seed 1"
  "build|"
  "test|ctest --preset release: 100% tests passed
ctest --preset sanitize: 100% tests passed"
  "bench|figures of the bench"
  "install $work/prefix|"
  "install|"
)

failures=0
for row in "${cases[@]}"; do
  arguments=${row%%|*}
  expected=${row#*|}
  # shellcheck disable=SC2086 # the arguments are split into words on purpose
  out=$(PATH="$stand_ins:$PATH" bash "$tree/run" $arguments 2>"$work/err") || {
    echo "FAIL: ./run $arguments ended with exit $?: $(cat "$work/err")"
    failures=$((failures + 1))
    continue
  }
  if [ "$out" != "$expected" ]; then
    echo "FAIL: ./run $arguments wrote on standard output:"
    echo "$out" | sed 's/^/  | /'
    echo "  instead of:"
    echo "$expected" | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
  # What left standard output must still be seen.
  for said in "apt-get install" "cmake --build" "ninja: no work to do."; do
    if ! grep -qF -- "$said" "$work/err"; then
      echo "FAIL: ./run $arguments showed nothing of \"$said\" on standard error"
      failures=$((failures + 1))
    fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of the run script's cases failed"
  exit 1
fi
