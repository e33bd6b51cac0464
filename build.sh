#!/usr/bin/env bash
# Installs what is missing, builds, then runs the program or every test.
#   ./build.sh run          build and start the desktop program (in data/, where it finds
#                           Book.dat and the help page)
#   ./build.sh cli [ARGS]   build and run the command-line program (no ARGS: its bench)
#   ./build.sh test         build and run all tests, again under ASan + UBSan, the threaded
#                           parts under TSan, and the fuzz targets for a bounded time
#   ./build.sh test-ui-asan the desktop program's tests under ASan + UBSan
#   ./build.sh bench        build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

pakete=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev clang clang-14 libclang-rt-14-dev
        qt6-base-dev xvfb xauth poppler-utils)

installieren() {
  local fehlend=()
  for p in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
  done
  [ ${#fehlend[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${fehlend[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${fehlend[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

bauen() {  # folder, cmake options... [--target TARGETS...]
  local ordner=$1
  shift
  local optionen=() ziele=()
  while [ $# -gt 0 ] && [ "$1" != "--target" ]; do optionen+=("$1"); shift; done
  [ $# -gt 0 ] && shift && ziele=(--target "$@")
  cmake -S . -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=Release "${optionen[@]}" >/dev/null
  cmake --build "$ordner" -j "$jobs" "${ziele[@]}"
}

# The libFuzzer targets with their input counts: each runs on a copy of its seeds in the
# build folder, all at once; a crash, leak or sanitizer report fails.
fuzzziele=(PartieLadenFuzz:20000 BuchLadenFuzz:20000 HiveFuzz:5000)

fuzzen() {  # build folder
  local ordner=$1 eintrag ziel laeufe fehler=0 gut=0
  local -A prozesse=()
  for eintrag in "${fuzzziele[@]}"; do
    ziel=${eintrag%%:*}
    laeufe=${eintrag##*:}
    rm -rf "$ordner/korpus/$ziel" "$ordner/$ziel"-*
    mkdir -p "$ordner/korpus"
    cp -r "fuzz/corpus/$ziel" "$ordner/korpus/$ziel"
    UBSAN_OPTIONS=print_stacktrace=1 "$ordner/fuzz/$ziel" -runs="$laeufe" -max_len=4096 -timeout=30 \
      -max_total_time=100 -artifact_prefix="$ordner/$ziel-" "$ordner/korpus/$ziel" >"$ordner/$ziel.log" 2>&1 &
    prozesse[$ziel]=$!
  done
  for eintrag in "${fuzzziele[@]}"; do
    ziel=${eintrag%%:*}
    if wait "${prozesse[$ziel]}"; then
      echo "fuzz $ziel: ok, $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$ordner/$ziel.log" | tail -n 1)"
      gut=$((gut + 1))
    else
      echo "fuzz $ziel: FAILED, see $ordner/$ziel.log"
      tail -n 60 "$ordner/$ziel.log"
      fehler=$((fehler + 1))
    fi
  done
  echo "fuzz: $gut passed, $fehler failed"
  [ "$fehler" -eq 0 ]
}

befehl=${1:-run}
[ $# -gt 0 ] && shift
installieren
case "$befehl" in
  run)
    bauen build --target orvandel
    cd data
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "no display: starting under Xvfb (nothing is shown; Ctrl+C ends it)" >&2
      exec xvfb-run -a -s "-screen 0 1280x1024x24" ../build/ui/orvandel
    fi
    exec ../build/ui/orvandel
    ;;
  cli)
    bauen build --target orvandel-cli
    if [ $# -gt 0 ]; then exec build/tools/orvandel-cli "$@"; fi
    exec build/tools/orvandel-cli bench
    ;;
  test)
    bauen build
    ctest --test-dir build --output-on-failure -j "$jobs"
    # Sanitizer builds at -O1: quicker to compile, and the reports keep their lines. The
    # desktop program is left out here to keep the whole run short; `./build.sh test-ui-asan`
    # runs its tests under ASan + UBSan.
    bauen build-asan -DORVANDEL_SANITIZE=ON -DORVANDEL_BENCH=OFF -DORVANDEL_UI=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
    # The threaded parts (search threads, computer players, controller) under ThreadSanitizer.
    bauen build-tsan -DORVANDEL_TSAN=ON -DORVANDEL_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" --target platform_tests game_tests search_tests
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/platform_tests \
      --gtest_filter='ThreadTest.*:KritischerAbschnittTest.*' --gtest_brief=1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/game_tests \
      --gtest_filter='ComputerTest.*:ThreadComputerzugTest.*:Spielleitung*' --gtest_brief=1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/search_tests \
      --gtest_filter='AnalyseLoeserTest.*Thread*' --gtest_brief=1
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANDEL_FUZZ=ON \
      -DORVANDEL_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target "${fuzzziele[@]%%:*}"
    fuzzen build-fuzz
    ;;
  test-ui-asan)
    bauen build-asan-ui -DORVANDEL_SANITIZE=ON -DORVANDEL_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" --target ui_tests
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build-asan-ui/tests/ui_tests --gtest_brief=1
    ;;
  bench)
    bauen build
    exec build/bench/orvandel-bench "$@"
    ;;
  *)
    echo "usage: ./build.sh run | cli [ARGS] | test | test-ui-asan | bench [ARGS]" >&2
    exit 2
    ;;
esac
