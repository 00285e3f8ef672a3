#!/usr/bin/env bash
# The screen player's measurement: starts the optimised program N times (no seed, fresh settings),
# each on its own private X server, and lets the screen player (tests/support/ScreenPlayer) play
# it from the title through the lesson to the catch kept, then a free trip at the lesson's spot
# until a fish is kept, seeing only the window's pixels and acting with X's mouse and keys at a
# person's pace. Several starts run at once. Then prints, per step, how many starts passed it and
# its median and worst seconds, and how many steps took longer than the slow mark. A fish that got
# away ends its step as "<step>-lost" (the fight or the landing it was lost in), and the steps of
# the fish after it are named "again-…" (trip-again-cast, trip-again-bite, …).
#
#   scripts/window-player.sh [--starts N] [--parallel P] [--step-limit S] [--slow S] [--out DIR]
#                            [--no-build]
#
# Defaults: 20 starts, 4 at once, a step given up after 180 s, the slow mark 60 s, the output in
# build/window-player (DIR/start-NN/ holds each start's steps.txt, its output and, in shots/, a
# picture of the screen at the end of every step, and trace.txt: what the player read and did at
# each look of a fight, with a look saved every few seconds). Exits non-zero when a start did not
# keep both fish.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
starts=20
parallel=4
limit=180
slow=60
OUT="$ROOT/build/window-player"
build=1
usage="usage: scripts/window-player.sh [--starts N] [--parallel P] [--step-limit S] [--slow S] [--out DIR] [--no-build]"
while (($#)); do
  case "$1" in
    --starts | --parallel | --step-limit | --slow | --out)
      [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
      case "$1" in
        --starts) starts="$2" ;;
        --parallel) parallel="$2" ;;
        --step-limit) limit="$2" ;;
        --slow) slow="$2" ;;
        --out) OUT="$2" ;;
      esac
      shift
      ;;
    --no-build) build=0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
for n in "$starts" "$parallel" "$limit" "$slow"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
done

PLAY="$ROOT/build/play"
BENCH="$ROOT/build/bench"
if ((build)); then
  scripts/build-play.sh
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  cmake -S "$ROOT" -B "$BENCH" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_TESTS=OFF >&2
  cmake --build "$BENCH" --target window_player_run >&2
fi
RUN="$BENCH/bench/window_player_run"
[[ -x "$RUN" ]] || { echo "window-player.sh: $RUN is missing (run without --no-build)" >&2; exit 2; }
# The software GL's compiled shaders are kept between the starts.
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$OUT/mesa-shader-cache}"

rm -rf "$OUT"
mkdir -p "$OUT"
one_start() {
  local dir
  dir="$OUT/start-$(printf %02d "$1")"
  mkdir -p "$dir/shots"
  "$RUN" --program "$PLAY/src/anglecrest" --bundle "$PLAY/bundle" --shots "$dir/shots" --step-limit "$limit" \
    >"$dir/steps.txt" 2>"$dir/player.log" || true
}
running=0
for ((i = 1; i <= starts; i++)); do
  one_start "$i" &
  running=$((running + 1))
  if ((running >= parallel)); then
    wait -n
    running=$((running - 1))
  fi
done
wait

# A step's line in a start's steps.txt: "<step> <passed 0|1> <seconds>"; the steps in the order
# the first start that reached them met them.
cat "$OUT"/start-*/steps.txt | awk -v starts="$starts" -v slow="$slow" '
  { if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 }
    if ($2 == 1) { passed[$1]++; times[$1] = times[$1] " " $3; if ($3 > slow) late[$1]++ }
    else failed[$1]++ }
  END {
    printf "%-20s %7s %7s %9s %9s %7s\n", "step", "passed", "failed", "median s", "worst s", ">" slow " s"
    for (i = 1; i <= n; i++) {
      s = order[i]; k = split(times[s], t, " ")
      for (a = 1; a <= k; a++) for (b = a + 1; b <= k; b++) if (t[b] + 0 < t[a] + 0) { x = t[a]; t[a] = t[b]; t[b] = x }
      median = k == 0 ? 0 : (k % 2 ? t[(k + 1) / 2] : (t[k / 2] + t[k / 2 + 1]) / 2)
      worst = k == 0 ? 0 : t[k]
      printf "%-20s %4d/%-2d %7d %9.1f %9.1f %7d\n", s, passed[s], starts, failed[s], median, worst, late[s]
    }
  }' | tee "$OUT/summary.txt"
kept=$(grep -lE "^trip-(again-)?keep 1 " "$OUT"/start-*/steps.txt | wc -l)
echo "starts that kept the lesson's fish and the trip's: $kept of $starts" | tee -a "$OUT/summary.txt"
((kept == starts))
