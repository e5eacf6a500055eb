#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs them in the background, each for FUZZ_TIME seconds, then prints the last coverage line of
# each. Findings (crash-*, timeout-*, leak-*, oom-*) land in $FUZZ_WORK/<target>/artifacts/; the
# grown corpora stay in $FUZZ_WORK/<target>/corpus/ for the next run.
#
#   fuzz/run.sh                               all targets, 20 minutes each, 4 workers at a time
#   FUZZ_TIME=60 fuzz/run.sh read_area round_trip
#   FUZZ_WORKERS=2 FUZZ_SCALE=2 fuzz/run.sh area_list    one target on 2 workers
#
# Each target has a share of workers (the table below); FUZZ_SCALE multiplies every share and the
# number of workers at a time, both ways ("0.5" halves them, "2" doubles them), a share never
# below 1. FUZZ_WORKERS sets the number at a time on its own (default 4 times FUZZ_SCALE). A target
# starts once its workers are free, the larger shares first, so the machine never runs more than
# that many: all targets at the defaults take about eighty minutes.
#
# Environment: FUZZ_TIME (seconds, default 1200), FUZZ_BUILD (default build-fuzz), FUZZ_WORK
# (default $FUZZ_BUILD/runs), FUZZ_SCALE (default 1), FUZZ_WORKERS, TIRNEL_CORPUS_DIR (the stock
# areas used as seeds, default ../shared/corpus/rom24).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD:-build-fuzz}
work=${FUZZ_WORK:-$build/runs}
time=${FUZZ_TIME:-1200}
scale=${FUZZ_SCALE:-1}
stock=${TIRNEL_CORPUS_DIR:-../shared/corpus/rom24}

# A count times the scale, rounded, at least 1.
scaled() { awk -v n="$1" -v s="$scale" 'BEGIN { v = int(n * s + 0.5); print (v < 1 ? 1 : v) }'; }
awk -v s="$scale" 'BEGIN { exit !(s > 0) }' || { echo "FUZZ_SCALE must be a number above 0" >&2; exit 2; }
budget=${FUZZ_WORKERS:-$(scaled 4)}
[[ "$budget" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_WORKERS must be a whole number above 0" >&2; exit 2; }

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIRNEL_FUZZ=ON -DTIRNEL_BUILD_UI=OFF -DTIRNEL_BUILD_TESTS=OFF -DTIRNEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$budget"

# target  share  max_len  dictionary  seeds
targets=(
  "read_area        2 140000 area.dict   area"
  "round_trip       2  70000 area.dict   area"
  "world_check      2 140000 area.dict   world"
  "automap          1 140000 area.dict   area"
  "edit             1  70000 area.dict   area"
  "line_source      1  70000 -           area"
  "recovery         1  70000 area.dict   recovery"
  "area_list        1   8192 list.dict   list"
  "flag_table       1   8192 tables.dict tables"
  "screen_help      1  40000 tables.dict tables"
  "value_slot_help  1  40000 tables.dict tables"
  "named_texts      1  40000 tables.dict tables"
  "name_list        1   8192 tables.dict tables"
)

wanted=" $* "
names=()
declare -A held=()  # the workers of each running target, by its pid
busy=0
status=0
# Waits for one running target to end and frees its workers.
reap() {
  local pid
  wait -n -p pid "${!held[@]}" || status=1
  busy=$((busy - held[$pid]))
  unset "held[$pid]"
}
for entry in "${targets[@]}"; do
  read -r name share maxlen dict seeds <<<"$entry"
  [ $# -eq 0 ] || [[ "$wanted" == *" $name "* ]] || continue
  workers=$(scaled "$share")
  [ "$workers" -le "$budget" ] || workers=$budget
  while [ $((busy + workers)) -gt "$budget" ]; do reap; done
  dir="$work/$name"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/seeds"
  # The seeds are copied into a folder of the run, so that nothing outside it is written.
  cp fuzz/seeds/"$seeds"/* "$dir/seeds/"
  # The check of a world takes the area seeds too: each is a world of one file.
  if [ "$seeds" = area ] || [ "$seeds" = world ]; then
    [ "$seeds" = area ] || cp fuzz/seeds/area/* "$dir/seeds/"
    cp samples/*.are "$dir/seeds/" 2>/dev/null || true
    cp "$stock"/*.are "$dir/seeds/" 2>/dev/null || echo "note: no stock areas at $stock" >&2
  elif [ "$seeds" = list ]; then
    cp "$stock"/area.lst "$dir/seeds/" 2>/dev/null || echo "note: no stock area list at $stock" >&2
  elif [ "$seeds" = tables ]; then
    cp data/*.dat "$dir/seeds/"
  fi
  args=(-fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1
        -max_total_time="$time" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$dir/artifacts/" -print_final_stats=1)
  [ "$dict" = - ] || args+=(-dict=fuzz/"$dict")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$name" "${args[@]}" "$dir/corpus" "$dir/seeds" >"$dir/log.txt" 2>&1 &
  held[$!]=$workers
  busy=$((busy + workers))
  names+=("$name")
  echo "fuzz_$name: $workers workers, log in $dir/log.txt"
done
while [ "${#held[@]}" -gt 0 ]; do reap; done

for name in "${names[@]}"; do
  dir="$work/$name"
  last=$(grep -E '^#[0-9]+' "$dir/log.txt" | tail -1 || true)
  found=$(find "$dir/artifacts" -type f | wc -l)
  echo "fuzz_$name: ${last:-no progress line}; findings: $found"
  [ "$found" -eq 0 ] || status=1
done
# Non-zero when a target stopped on its own or left a finding: replay one with
#   $build/fuzz/fuzz_<target> $work/<target>/artifacts/<file>
exit $status
