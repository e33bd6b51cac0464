#!/usr/bin/env bash
# build.sh on its own: a copy runs in a scratch folder with stand-ins for dpkg-query (every
# package missing), apt-get, sudo, cmake and ctest that write down how they were called,
# so nothing is installed or built. Checked: a wrong command installs nothing, each
# command asks only for what it needs, ORVANDEL_NO_INSTALL skips installing, and
# ORVANDEL_JOBS sets the job count.
#   BauSkriptPruefen.sh SOURCE-FOLDER
set -uo pipefail
quelle=$1

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
mkdir -p "$arbeit/bin" "$arbeit/baum"
cp "$quelle/build.sh" "$arbeit/baum/build.sh"
protokoll="$arbeit/protokoll"
# shellcheck disable=SC2016  # the stand-ins expand $* and $1 when they run
for werkzeug in apt-get cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$werkzeug" "$protokoll" >"$arbeit/bin/$werkzeug"
done
# apt-get install fails, so that a run stops right after what it wanted to install.
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n[ "$1" = update ]\n' "$protokoll" >"$arbeit/bin/apt-get"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "dpkg-query $*" >>"%s"\nexit 1\n' "$protokoll" >"$arbeit/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$arbeit/bin/sudo"
chmod +x "$arbeit/bin/"*

fehler=0
falsch() { echo "FAILED: $*" >&2; fehler=1; }

# Runs the copy with the stand-ins first on the path; the rest are VARIABLE=value pairs
# and then the arguments. Sets $status and $ausgabe; the calls are in $protokoll.
lauf() {
  local umgebung=()
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do umgebung+=("$1"); shift; done
  : >"$protokoll"
  ausgabe=$(cd "$arbeit/baum" && env -u DISPLAY -u WAYLAND_DISPLAY -u ORVANDEL_JOBS -u ORVANDEL_NO_INSTALL \
    PATH="$arbeit/bin:$PATH" "${umgebung[@]}" ./build.sh "$@" 2>&1)
  status=$?
}
# The packages the last run asked apt-get to install, one per line.
installiert() { grep '^apt-get install' "$protokoll" | tr ' ' '\n' | grep -v -e '^apt-get$' -e '^install$' -e '^-' ; }
hat() { installiert | grep -qx -- "$1"; }

# A wrong command: usage, status 2, nothing looked up or installed.
for befehl in typo --help "run extra"; do
  # shellcheck disable=SC2086  # "run extra" is two arguments
  lauf $befehl
  [ "$status" -eq 2 ] || falsch "'$befehl': status $status, expected 2"
  [[ $ausgabe == *usage:* ]] || falsch "'$befehl': no usage line: $ausgabe"
  [ -s "$protokoll" ] && falsch "'$befehl' called: $(cat "$protokoll")"
done

# Each command, the packages it must ask for and those it must not.
pruefe() {  # befehl, "needed...", "not needed..."
  local befehl=$1 p
  for p in $2; do hat "$p" || falsch "$befehl does not install $p"; done
  for p in $3; do hat "$p" && falsch "$befehl installs $p, which it does not need"; done
}
basis="build-essential cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev"
lauf run
pruefe "run without a display" "$basis xvfb xauth" "clang clang-14 libclang-rt-14-dev poppler-utils appstream lintian"
lauf DISPLAY=:5 run
pruefe "run with a display" "$basis" "xvfb xauth clang"
lauf cli
pruefe cli "$basis" "xvfb clang poppler-utils"
lauf bench
pruefe bench "$basis" "xvfb clang"
lauf test
pruefe test "$basis clang clang-14 libclang-rt-14-dev poppler-utils file appstream desktop-file-utils lintian" "xvfb"
lauf test-ui-asan
pruefe test-ui-asan "$basis" "clang xvfb"
[ "$status" -ne 0 ] || falsch "a failed install does not stop the run"
grep -q '^cmake' "$protokoll" && falsch "it built after a failed install"

# ORVANDEL_NO_INSTALL=1: no look-up, no install; the build goes ahead.
lauf ORVANDEL_NO_INSTALL=1 cli
grep -q -e '^apt-get' -e '^dpkg-query' "$protokoll" && falsch "ORVANDEL_NO_INSTALL=1 still looked up or installed"
grep -q '^cmake --build build' "$protokoll" || falsch "ORVANDEL_NO_INSTALL=1 cli did not build: $ausgabe"

# ORVANDEL_JOBS: the job count of every build and test run; anything but a positive
# number is refused before anything runs.
lauf ORVANDEL_NO_INSTALL=1 ORVANDEL_JOBS=3 cli
grep -q '^cmake --build build -j 3' "$protokoll" || falsch "ORVANDEL_JOBS=3 not used: $(cat "$protokoll")"
lauf ORVANDEL_NO_INSTALL=1 ORVANDEL_JOBS=3 test
grep -q '^ctest .*-j 3' "$protokoll" || falsch "ORVANDEL_JOBS=3 not given to ctest: $(cat "$protokoll")"
for falsche in 0 -2 abc 3x ""; do
  lauf ORVANDEL_NO_INSTALL=1 "ORVANDEL_JOBS=$falsche" cli
  [ "$status" -eq 2 ] || falsch "ORVANDEL_JOBS='$falsche': status $status, expected 2"
  [ -s "$protokoll" ] && falsch "ORVANDEL_JOBS='$falsche' ran: $(cat "$protokoll")"
done

[ "$fehler" -eq 0 ] && echo "build.sh: ok"
exit "$fehler"
