#!/usr/bin/env bash
# Instructions from a program's start to its first painted window, counted by callgrind (the
# same on any machine, however busy), for Tablewit and for the empty window side by side.
#
#   bench/startup_instructions.sh BUILD_DIR [RUNS] [OTHER_TABLEWIT...]
#
# Counting ends when Qt has painted and flushed the window for the first time
# (QWidgetRepaintManager::paintAndFlush returns): callgrind writes its count then, and the
# program is ended. Each program runs RUNS times (default 3) from a fresh folder, without a
# config.ini, on the offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb needs
# DISPLAY). OTHER_TABLEWIT, for instance an earlier build, is counted the same way.
#
# Prints each run, each program's median and its ratio to the empty window's median, then
# where Tablewit's instructions went in its last run (inclusive counts of a few functions, all
# threads together but for the first row, the main thread's own; "fallbacks" is fontconfig
# asked for a family's substitutes, with the number of calls).
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
platform=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs one program under callgrind; prints the instructions to its first paint.
count() {
  local program=$1 tag=$2 folder
  folder=$(mktemp -d "$out/run.XXXXXX")
  cp "$program" "$folder/"
  (
    cd "$folder"
    XDG_DATA_HOME="$folder/data" QT_QPA_PLATFORM=$platform LC_ALL=C.UTF-8 LANG=C.UTF-8 \
      valgrind --tool=callgrind --dump-after='QWidgetRepaintManager::paintAndFlush()' \
      --callgrind-out-file="$folder/callgrind.out" "./$(basename "$program")" >/dev/null 2>"$folder/valgrind.log" &
    pid=$!
    for _ in $(seq 1 1200); do
      grep -qs '^totals:' "$folder/callgrind.out.1" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  )
  if ! grep -qs '^totals:' "$folder/callgrind.out.1"; then
    echo "$program: no first paint counted (see $folder/valgrind.log)" >&2
    exit 1
  fi
  cp "$folder/callgrind.out.1" "$out/last-$tag.out"
  sed -n 's/^totals: //p' "$folder/callgrind.out.1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

programs=("$build/bin/Tablewit" "$build/bench/emptywindow/emptywindow" "$@")
tags=(tablewit empty)
for i in $(seq 1 $#); do tags+=("other$i"); done
for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "missing $p: build Tablewit and emptywindow first" >&2; exit 2; }
done

declare -A counts
for run in $(seq 1 "$runs"); do
  line="run $run:"
  for i in "${!programs[@]}"; do
    n=$(count "${programs[$i]}" "${tags[$i]}")
    counts[${tags[$i]}]+="$n "
    line+=$(printf '  %s %d' "${tags[$i]}" "$n")
  done
  echo "$line"
done

empty=$(echo "${counts[empty]}" | tr ' ' '\n' | grep . | median)
echo "instructions to the first paint on $platform, median of $runs:"
for i in "${!programs[@]}"; do
  m=$(echo "${counts[${tags[$i]}]}" | tr ' ' '\n' | grep . | median)
  printf "  %-10s %14d  %.2fx the empty window  (%s)\n" "${tags[$i]}" "$m" "$(echo "$m / $empty" | bc -l)" "${programs[$i]}"
done

echo "where it went (each program's last run, inclusive instructions):"
where_tags=()
for t in "${tags[@]}"; do
  callgrind_annotate --inclusive=yes "$out/last-$t.out" 2>/dev/null > "$out/annotated-$t.txt"
  callgrind_annotate --inclusive=yes --tree=caller "$out/last-$t.out" 2>/dev/null > "$out/callers-$t.txt"
  where_tags+=("$t")
done
printf "  %-58s" ""
for t in "${where_tags[@]}"; do printf " %12s" "$t"; done
echo
# Inclusive count of the first function matching the pattern.
inclusive() {
  (grep -E "^ *[0-9,]+ \([ 0-9.]+%\)  [^ ]*$2" "$out/annotated-$1.txt" || true) | head -1 | awk '{ gsub(",", "", $1); print $1 + 0 }'
}
# Calls of a function: the callers' lines just above its own in the caller tree.
calls() {
  awk -v f="$2" '/^$/ { n = 0; next }
    /<.*\([0-9]+x\)/ { match($0, /\([0-9]+x\)/); n += substr($0, RSTART + 1, RLENGTH - 3); next }
    index($0, "*  ") && index($0, f) { print n; found = 1; exit }
    END { if (!found) print 0 }' "$out/callers-$1.txt"
}
row() {
  local label=$1 pattern=$2
  printf "  %-58s" "$label"
  for t in "${where_tags[@]}"; do printf " %12s" "$(inclusive "$t" "$pattern")"; done
  echo
}
# The main thread's share: the run's total less what the other threads ran.
printf "  %-58s" "on the main thread (every row below but the threads')"
for t in "${where_tags[@]}"; do
  others=$(inclusive "$t" 'start_thread')
  printf " %12s" "$(( $(sed -n 's/^totals: //p' "$out/last-$t.out") - ${others:-0} ))"
done
echo
row "fontconfig's set-up (FcInit; Tablewit: on its own thread)" 'FcInit \['
row "font database set-up (with fontconfig's unless done before)" 'QFontDatabasePrivate::ensureFontDatabase\('
row "font look-ups (findFont)" 'QFontDatabasePrivate::findFont\('
row "  of which fontconfig asked for a family's fallbacks" 'QFontconfigDatabase::fallbacksForFamily\('
printf "  %-58s" "    calls"
for t in "${where_tags[@]}"; do printf " %12s" "$(calls "$t" 'QFontconfigDatabase::fallbacksForFamily(')"; done
echo
row "laying out text (QTextLine)" 'QTextLine::layout_helper\('
row "the main window's layout (TForm1::BuildLayout)" 'TForm1::BuildLayout\('
row "the table picture: decoding (libjpeg)" 'TJpegImage::Decode\('
row "other threads (fontconfig's set-up, the picture's stretching)" 'start_thread'
row "icon pictures decoded (QIcon::addFile)" 'QIcon::addFile\('
row "the About box" 'TAboutBox::TAboutBox\('
row "the first paint itself" 'QWidgetRepaintManager::paintAndFlush\(\)'

echo "by library (each program's last run, the library's own instructions):"
for t in "${where_tags[@]}"; do
  callgrind_annotate --inclusive=no --threshold=100 --auto=no "$out/last-$t.out" 2>/dev/null |
    awk '/^ *[0-9,]+ \(.*\]$/ { n = $1; gsub(",", "", n); lib = $NF; gsub(/^\[|\]$/, "", lib); sub(/.*\//, "", lib);
                           sub(/\.so.*/, "", lib); if (lib ~ /^tmp|^run\./ || lib == "Tablewit" || lib == "emptywindow") lib = "the program itself";
                           s[lib] += n }
         END { for (l in s) print l "\t" s[l] }' > "$out/libraries-$t.txt"
done
cut -f1 "$out"/libraries-*.txt | sort -u > "$out/libraries.txt"
printf "  %-30s" ""
for t in "${where_tags[@]}"; do printf " %12s" "$t"; done
echo
while read -r lib; do
  printf "  %-30s" "$lib"
  for t in "${where_tags[@]}"; do
    printf " %12s" "$(awk -F'\t' -v l="$lib" '$1 == l { print $2 }' "$out/libraries-$t.txt")"
  done
  echo
done < <(sort "$out/libraries.txt" | while read -r l; do
           printf '%s\t%s\n' "$(awk -F'\t' -v l="$l" '$1 == l { print $2 }' "$out/libraries-tablewit.txt")" "$l"; done |
         sort -t$'\t' -k1,1nr | cut -f2 | head -16)
