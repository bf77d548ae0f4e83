#!/usr/bin/env bash
# Instructions per answer in every drill mode, counted by callgrind (the same on any
# machine, however busy, unlike times).
#   bench/answer_instructions.sh BUILD_DIR [ANSWERS_PER_MODE]
# Only the measured answers are counted: answerbench switches collection on around each
# mode's answers and dumps each mode separately.
set -euo pipefail
build=$(cd "$1" && pwd)
answers=${2:-200}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/answer/answerbench" --answers "$answers" --warmup 20 --callgrind >/dev/null 2>"$out/valgrind.log"
printf '%-12s %14s\n' mode instructions/answer
for dump in $(ls -v "$out"/callgrind.out.*); do
  mode=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  total=$(sed -n 's/^totals: //p' "$dump")
  [ -n "$mode" ] && printf '%-12s %14d\n' "$mode" $((total / answers))
done
