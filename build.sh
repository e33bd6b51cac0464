#!/usr/bin/env bash
# Installs what is missing, builds, then runs the program or every test.
#   ./build.sh run          build and start the desktop program (in data/, where it finds
#                           Book.dat and the help page)
#   ./build.sh cli [ARGS]   build and run the command-line program (no ARGS: its bench)
#   ./build.sh test         build and run all tests, again under ASan + UBSan, the threaded
#                           parts under TSan, and the fuzz targets for a bounded time
#   ./build.sh test-ui-asan the desktop program's tests under ASan + UBSan
#   ./build.sh bench        build and run the benchmarks
# Each command installs only the Debian packages it needs (as root, or through sudo).
#   ORVANDEL_NO_INSTALL=1   install nothing (a machine that is not Debian, or set up by hand)
#   ORVANDEL_JOBS=N         N parallel jobs for building and testing (default: one per core)
set -euo pipefail
cd "$(dirname "$0")"

nutzung() {
  echo "usage: ./build.sh run | cli [ARGS] | test | test-ui-asan | bench [ARGS]" >&2
  exit 2
}

# What a command installs: every build folder is configured with the desktop program, the
# tests and the benchmarks, so each needs the compilers, Qt, GoogleTest and Benchmark.
pakete_bauen=(build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev)
# run, without a display: the program runs under Xvfb.
pakete_anzeige=(xvfb xauth)
# test: the fuzz targets (clang with its sanitizer runtime), the printing tests (pdftoppm),
# the package test (file for CPack's library scan, AppStream and desktop-entry checks,
# lintian, which brings man and groff for the manual-page checks).
pakete_test=(clang clang-14 libclang-rt-14-dev poppler-utils file appstream desktop-file-utils lintian)

installieren() {  # packages...
  [ "${ORVANDEL_NO_INSTALL:-}" = 1 ] && return 0
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "build.sh: cannot install packages here (no dpkg-query or apt-get): install the tools by hand" \
         "and run again with ORVANDEL_NO_INSTALL=1" >&2
    exit 1
  fi
  local fehlend=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
  done
  [ ${#fehlend[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "build.sh: missing packages (${fehlend[*]}); run as root, install sudo, or set ORVANDEL_NO_INSTALL=1" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "installing: ${fehlend[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${fehlend[@]}"
}

# The command and the job count are checked before anything is installed or built.
befehl=${1:-run}
[ $# -gt 0 ] && shift
case "$befehl" in
  run | test | test-ui-asan) [ $# -eq 0 ] || nutzung ;;
  cli | bench) ;;
  *) nutzung ;;
esac
jobs=${ORVANDEL_JOBS-$(nproc 2>/dev/null || echo 2)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "build.sh: ORVANDEL_JOBS must be a positive number of jobs, not '$jobs'" >&2
  exit 2
fi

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
fuzzziele=(PartieLadenFuzz:20000 BuchLadenFuzz:20000 HiveFuzz:5000 SpielTextFuzz:20000)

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

case "$befehl" in
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      installieren "${pakete_bauen[@]}" "${pakete_anzeige[@]}"
    else
      installieren "${pakete_bauen[@]}"
    fi
    bauen build --target orvandel
    cd data
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "no display: starting under Xvfb (nothing is shown; Ctrl+C ends it)" >&2
      exec xvfb-run -a -s "-screen 0 1280x1024x24" ../build/ui/orvandel
    fi
    exec ../build/ui/orvandel
    ;;
  cli)
    installieren "${pakete_bauen[@]}"
    bauen build --target orvandel-cli
    if [ $# -gt 0 ]; then exec build/tools/orvandel-cli "$@"; fi
    exec build/tools/orvandel-cli bench
    ;;
  test)
    installieren "${pakete_bauen[@]}" "${pakete_test[@]}"
    bauen build
    ctest --test-dir build --output-on-failure -j "$jobs"
    # Sanitizer builds at -O1 (quicker to compile, and the reports keep their lines) with
    # their asserts. The desktop program is left out here to keep the whole run short;
    # `./build.sh test-ui-asan` runs its tests under ASan + UBSan.
    bauen build-asan -DORVANDEL_SANITIZE=ON -DORVANDEL_BENCH=OFF -DORVANDEL_UI=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
    # The threaded parts (search threads, computer players, controller) under ThreadSanitizer.
    bauen build-tsan -DORVANDEL_TSAN=ON -DORVANDEL_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1" --target platform_tests game_tests search_tests nboard_tests
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/platform_tests \
      --gtest_filter='ThreadTest.*:KritischerAbschnittTest.*' --gtest_brief=1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/game_tests \
      --gtest_filter='ComputerTest.*:ComputerExpertTest.*:ThreadComputerzugTest.*:Spielleitung*:ZugAnalyseTest.*:PartieAnalyseTest.*' --gtest_brief=1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/nboard_tests \
      --gtest_filter='NBoardSitzungTest.Ping*' --gtest_brief=1
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" build-tsan/tests/search_tests \
      --gtest_filter='AnalyseLoeserTest.*Thread*:NebenlaeufigkeitTest.*:ExpertSucheTest.*Thread*:ExpertSucheTest.Abbruch*:ExpertTabelleTest.Thread*' --gtest_brief=1
    # The fuzz targets keep their asserts too: a broken invariant is a finding.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANDEL_FUZZ=ON \
      -DORVANDEL_BENCH=OFF -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O2" >/dev/null
    cmake --build build-fuzz -j "$jobs" --target "${fuzzziele[@]%%:*}"
    fuzzen build-fuzz
    ;;
  test-ui-asan)
    installieren "${pakete_bauen[@]}"
    bauen build-asan-ui -DORVANDEL_SANITIZE=ON -DORVANDEL_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1" --target ui_tests
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build-asan-ui/tests/ui_tests --gtest_brief=1
    ;;
  bench)
    installieren "${pakete_bauen[@]}"
    bauen build
    exec build/bench/orvandel-bench "$@"
    ;;
esac
