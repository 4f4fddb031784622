#!/usr/bin/env bash
# The window plays a scripted session (mouse and key events through the window's own handlers) and
# records it; the headless replay of the recording reaches the same states frame for frame and writes the
# same game log; the recording played against a changed data folder is refused with a message.
#   ReplayRoundTrip.sh RAILGUARD DATA_DIR SCRIPT
set -euo pipefail
bin=$1 data=$2 script=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/railguard-replay-test-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME=$tmp/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$bin" play --data "$data" --save "$tmp/save.db" --record "$tmp/play.replay" --script "$script"
"$bin" replay "$tmp/play.replay" --data "$data" --log "$tmp/replay.log" >"$tmp/replay.out"
cat "$tmp/replay.out"
grep -q "the same as the recording frame for frame" "$tmp/replay.out"

# The game's own lines, without the front ends' (the window's sound device and save file, the store's
# journal, which only a save on disk writes).
game_lines() {
  sed -E 's/^\[[^]]*\] \[[^]]*\] //' "$1" | grep -vE '^\[info\] (Store (write|delete)|No audio device|Recording saved)' |
    grep -vE 'audio|font|Screenshot' || true
}
game_lines "$XDG_DATA_HOME/railguard/railguard.log" >"$tmp/window.lines"
game_lines "$tmp/replay.log" >"$tmp/replay.lines"
[[ $(wc -l <"$tmp/window.lines") -gt 20 ]] || { echo "the window's log is nearly empty"; exit 1; }
diff "$tmp/window.lines" "$tmp/replay.lines"

# F12 kept the session up to its picture beside it; that recording replays to the same frames too.
kept=$(find "$XDG_DATA_HOME/railguard" -name 'screenshot-*.replay' | head -1)
[[ -n $kept && -f ${kept%.replay}.png ]] || { echo "F12 kept no recording beside its screenshot"; exit 1; }
"$bin" replay "$kept" --data "$data" >"$tmp/kept.out"
cat "$tmp/kept.out"
grep -q "the same as the recording frame for frame" "$tmp/kept.out"
kept_frames=$(sed -nE 's/^replay: ([0-9]+) frames.*/\1/p' "$tmp/kept.out")
all_frames=$(sed -nE 's/^replay: ([0-9]+) frames.*/\1/p' "$tmp/replay.out")
((kept_frames > 400 && kept_frames < all_frames)) || {
  echo "the kept recording has $kept_frames frames of $all_frames"; exit 1
}

# A moment of the replay drawn: the same picture each time, another one a few seconds on.
"$bin" replay "$tmp/play.replay" --data "$data" --shot-at 6 --out "$tmp/a.png" >/dev/null
"$bin" replay "$tmp/play.replay" --data "$data" --shot-at 6 --out "$tmp/b.png" >/dev/null
"$bin" replay "$tmp/play.replay" --data "$data" --shot-at 9 --out "$tmp/c.png" >/dev/null
[[ $(head -c 4 "$tmp/a.png" | od -An -c | tr -d ' ') == '211PNG' ]] || { echo "--out wrote no PNG"; exit 1; }
cmp -s "$tmp/a.png" "$tmp/b.png" || { echo "two replays drew the same moment differently"; exit 1; }
cmp -s "$tmp/a.png" "$tmp/c.png" && { echo "6 and 9 game seconds drew the same picture"; exit 1; }
if "$bin" replay "$tmp/play.replay" --data "$data" --shot-at 500 --out "$tmp/d.png" >/dev/null 2>"$tmp/late.err"; then
  echo "a picture past the end was reported as drawn"; exit 1
fi
grep -q "before --shot-at 500" "$tmp/late.err" || { echo "a moment past the end was not reported"; exit 1; }

# One changed number in one data file: the replay says so and does not play.
cp -rL "$data" "$tmp/data"
sed -i 's/"hp": 1000,/"hp": 1001,/' "$tmp/data/trains.json"
cmp -s "$data/trains.json" "$tmp/data/trains.json" && { echo "the data file was not changed"; exit 1; }
if "$bin" replay "$tmp/play.replay" --data "$tmp/data" >"$tmp/changed.out" 2>&1; then
  echo "a replay on changed data played as if nothing had changed"; exit 1
fi
cat "$tmp/changed.out"
grep -q "is not the one .* was recorded with" "$tmp/changed.out"
echo "replay round trip: ok"
