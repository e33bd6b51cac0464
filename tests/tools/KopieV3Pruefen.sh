#!/usr/bin/env bash
# The copy over the engine for x86-64-v3: the board and search tests over that engine, then
# the command-line program's copy against the program for every x86-64 on the fixed
# searches and on the public end-game positions (analysis solver, every move):
# every value, move and node count the same. Skipped (77) where the processor lacks the
# features.
#   KopieV3Pruefen.sh BOARD-TESTS-V3 SEARCH-TESTS-V3 CLI CLI-V3 SOURCE-FOLDER
set -euo pipefail
brett=$1 suche=$2 cli=$3 kopie=$4 quelle=$5

merkmale=$(grep -m 1 '^flags' /proc/cpuinfo 2>/dev/null || true)
for m in avx avx2 bmi1 bmi2 f16c fma abm movbe xsave; do
  case " $merkmale " in
    *" $m "*) ;;
    *) echo "this processor lacks $m: no x86-64-v3, nothing to check"; exit 77 ;;
  esac
done

fehler=0
"$brett" --gtest_brief=1 || fehler=1
"$suche" --gtest_brief=1 || fehler=1

# The same lines from both programs; the speeds and times differ, so they are cut.
vergleichen() {  # what, arguments...
  local was=$1
  shift
  local a b
  a=$("$cli" "$@" | sed -E 's/  (time|speed):.*$//; s/[0-9.]+ s,? +[0-9]+ nodes\/s//')
  b=$("$kopie" "$@" | sed -E 's/  (time|speed):.*$//; s/[0-9.]+ s,? +[0-9]+ nodes\/s//')
  if [ "$a" != "$b" ]; then
    echo "FAILED: $was differs between the program and its x86-64-v3 copy:" >&2
    diff <(echo "$a") <(echo "$b") >&2 || true
    fehler=1
  fi
}
vergleichen "bench" bench
vergleichen "the analysis solver's values and nodes" solve "$quelle/tests/data/endgame-public.txt" --analysis --complete
[ "$fehler" -eq 0 ] && echo "x86-64-v3 copy: same results"
exit "$fehler"
