#!/usr/bin/env bash
# Wall time of a headless bot run of a drum chart whose one chord holds 30,000 notes, at the game's own
# pace (no fixed step), beside its yardstick: the same 3-second song with a single note. A frame that
# judged the chord for long would stretch the hostile run past the yardstick. Runs the chord at a beat
# with one bot and at tick 0 (every note a candidate of its own) with three, and prints one line per
# run with the load average before it.
#
#   bench/hostile_chord_run.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
game="$build/zanvel"
[ -x "$game" ] || { echo "no executable at $game" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/zanvel-hostile-chord.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# write_song FOLDER NOTES TICK: a 3-second silent song whose Expert drums hold NOTES notes at TICK.
write_song() {
  mkdir -p "$1"
  printf '[song]\nname = Hostile Chord\nartist = Zanvel Bench\ncharter = Zanvel Bench\n' >"$1/song.ini"
  {
    printf '[Song]\n{\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = TS 4\n  0 = B 120000\n}\n[ExpertDrums]\n{\n'
    awk -v n="$2" -v t="$3" 'BEGIN { for (i = 0; i < n; ++i) printf "  %d = N %d 0\n", t, i % 5 }'
    printf '}\n'
  } >"$1/notes.chart"
  sox -q -n -r 8000 -c 1 -b 16 "$1/song.wav" trim 0 3
}

run() {  # run NAME FOLDER BOTS
  local bots=() i
  for ((i = 0; i < $3; ++i)); do bots+=(-p drums,expert); done
  rm -rf "$work/data" "$work/persistent"
  mkdir -p "$work/data" "$work/persistent"
  local load start end
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  start=$(date +%s.%N)
  env ZANVEL_HEADLESS=1 ZANVEL_QUIT_ON_SCENE=EndOfSong ZANVEL_DRAW_CAPTURED_ONLY=1 \
    ZANVEL_DATA_DIR="$work/data" ZANVEL_PERSISTENT_DIR="$work/persistent" \
    "$game" -s "$2" "${bots[@]}" >"$work/output" 2>&1 || {
      echo "$1: the game failed" >&2; tail -20 "$work/output" >&2; exit 1; }
  end=$(date +%s.%N)
  printf '%-32s wall %6.2f s  (load before: %s)\n' "$1" "$(echo "$end - $start" | bc)" "$load"
}

write_song "$work/beat" 30000 384
write_song "$work/zero" 30000 0
write_song "$work/single" 1 384
run "single note, 1 bot (yardstick)" "$work/single" 1
run "chord at a beat, 1 bot" "$work/beat" 1
run "single note, 3 bots (yardstick)" "$work/single" 3
run "chord at tick 0, 3 bots" "$work/zero" 3
