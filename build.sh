#!/usr/bin/env bash
# Installs what is missing, builds, then runs the program or every test.
#   ./build.sh run [ARGS]   build and start the program
#   ./build.sh test         build and run all tests, then again under ASan + UBSan
#   ./build.sh bench        build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

pakete=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev)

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

bauen() {  # folder, extra cmake arguments...
  local ordner=$1
  shift
  cmake -S . -B "$ordner" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$ordner" -j "$jobs"
}

befehl=${1:-run}
[ $# -gt 0 ] && shift
installieren
case "$befehl" in
  run)
    bauen build
    if [ $# -gt 0 ]; then exec build/tools/orvandel-cli "$@"; fi
    exec build/tools/orvandel-cli tables
    ;;
  test)
    bauen build
    ctest --test-dir build --output-on-failure -j "$jobs"
    bauen build-asan -DORVANDEL_SANITIZE=ON -DORVANDEL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  bench)
    bauen build
    exec build/bench/orvandel-bench "$@"
    ;;
  *)
    echo "usage: ./build.sh run [ARGS] | test | bench [ARGS]" >&2
    exit 2
    ;;
esac
