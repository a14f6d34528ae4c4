#!/usr/bin/env bash
# Wall and CPU time of a headless bot run of a real 3.5-minute chart ("Oid STD", Expert) from the
# command-line launch to the results, at ZANVEL_FRAME_DT=0.0167, with one and with four players, once
# drawing every frame and once with ZANVEL_DRAW_CAPTURED_ONLY=1. Prints one line per run and the load
# average before it, since other work on the machine moves the figures.
#
#   bench/bot_run.sh [BUILD_DIR] [RUNS...]     RUNS: one-draw one-skip four-draw four-skip (default: all)
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
shift || true
runs=("$@")
[ ${#runs[@]} -eq 0 ] && runs=(one-draw one-skip four-draw four-skip)
game="$build/zanvel"
source_song="$here/../shared/testdata/real-songs/donnaken15-charts/anode-oid-std"
[ -x "$game" ] || { echo "no executable at $game" >&2; exit 2; }
[ -f "$source_song/notes.chart" ] || { echo "no chart at $source_song" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/zanvel-bot-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The chart comes without audio: a silent stem as long as the song.
mkdir -p "$work/song"
cp "$source_song/notes.chart" "$source_song/song.ini" "$work/song/"
sox -q -n -r 8000 -c 1 -b 16 "$work/song/song.wav" trim 0 212

one=(-p guitar,expert)
four=(-p guitar,expert -p bass,expert -p drums,expert -p guitar,expert)

for run in "${runs[@]}"; do
  case "$run" in
    one-*) players=("${one[@]}") ;;
    four-*) players=("${four[@]}") ;;
    *) echo "unknown run $run" >&2; exit 2 ;;
  esac
  skip=0
  [[ "$run" == *-skip ]] && skip=1
  rm -rf "$work/data" "$work/persistent"
  mkdir -p "$work/data" "$work/persistent"
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  start=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$work/times" env ZANVEL_HEADLESS=1 ZANVEL_FRAME_DT=0.0167 \
    ZANVEL_QUIT_ON_SCENE=EndOfSong ZANVEL_DRAW_CAPTURED_ONLY=$skip \
    ZANVEL_DATA_DIR="$work/data" ZANVEL_PERSISTENT_DIR="$work/persistent" \
    "$game" -s "$work/song" "${players[@]}" >"$work/output" 2>&1 || {
      echo "$run: the game failed" >&2; tail -20 "$work/output" >&2; exit 1; }
  end=$(date +%s.%N)
  grep -q '"eventName":"SongFinished"' "$work/output" || { echo "$run: the song did not finish" >&2; exit 1; }
  read -r user sys <"$work/times"
  printf '%-10s wall %7.1f s  cpu %7.1f s  (load before: %s)\n' "$run" \
    "$(echo "$end - $start" | bc)" "$(echo "$user + $sys" | bc)" "$load"
done
