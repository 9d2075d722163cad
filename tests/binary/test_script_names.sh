# Wave files named in many scripts: the real window shows what the headless
# display draws, and every entry of the browser has ink. The shaping module
# (and HarfBuzz with it) is mapped only once text needs it.
source "$(dirname "$0")/lib.sh"
program=$1

first=$(($(count_extra_drives) + 2))  # after the drives and "[..]"
[ "$first" -le 3 ] || { echo "SKIP: too many drives to see the files without scrolling"; exit 0; }
workdir=$(mktemp -d)
mkdir -p "$workdir/one" "$workdir/two"
for name in "Café" "Καλημέρα" "Привет" "שלום עולם" "مرحبا" "नमस्ते"; do make_wave "$workdir/one/$name.wav"; done
for name in "สวัสดี" "中文歌曲" "日本語の歌" "한국어 노래" "🎵 emoji" "abc שלום 日本"; do make_wave "$workdir/two/$name.wav"; done

# The browser's first entry, "[-c-]", starts selected: its band is one row high.
list_top=$((19 + 32 + 2))
row_height() {
  convert "$workdir/$1.png" -crop "1x40+17+$list_top" +repage txt:- |
    awk 'NR == 2 {first = $3} NR > 1 && $3 == first && !gap {n++} NR > 1 && $3 != first {gap = 1} END {print n}'
}

# The number of colours in browser row $1 of shot $2, rows $3 pixels high.
row_colours() {
  convert "$workdir/$2.png" -crop "100x$3+16+$((list_top + $3 * $1))" +repage -format %k info:
}

# The shaping module's libraries in the program's maps.
shaping_maps() { grep -E "libharfbuzz|libfribidi|orvelline-text" /proc/"$pid"/maps || true; }

close_program() {
  "$TOOLS_DIR/x_close_window" "$wid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after close in $1"
  pid=
}

mkdir -p "$workdir/plain"
make_wave "$workdir/plain/track.wav"
start_program "$program" plain
wid=$(wait_window Orvelline) || fail "no window titled Orvelline in plain"
wait_drawn "$workdir/plain"
[ -z "$(shaping_maps)" ] || fail "shaping mapped for ASCII names: $(shaping_maps)"
close_program plain

for folder in one two; do
  start_program "$program" "$folder"
  wid=$(wait_window Orvelline) || fail "no window titled Orvelline in $folder"
  wait_drawn "$workdir/$folder"
  [ -n "$(shaping_maps)" ] || fail "$folder: the shaping module is not mapped"
  shot "$folder"
  height=$(row_height "$folder")
  [ "$height" -ge 8 ] || fail "$folder: the selected first entry is $height pixels high"
  for row in $(seq "$first" $((first + 5))); do
    colours=$(row_colours "$row" "$folder" "$height")
    [ "$colours" -gt 2 ] || fail "$folder: browser row $row is blank ($colours colours)"
  done
  close_program "$folder"
done
echo "PASS"
