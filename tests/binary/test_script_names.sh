# Wave files named in many scripts: the real window shows what the headless
# display draws, and every entry of the browser has ink.
source "$(dirname "$0")/lib.sh"
program=$1

first=$(($(count_extra_drives) + 2))  # after the drives and "[..]"
[ "$first" -le 3 ] || { echo "SKIP: too many drives to see the files without scrolling"; exit 0; }
workdir=$(mktemp -d)
mkdir -p "$workdir/one" "$workdir/two"
for name in "Café" "Καλημέρα" "Привет" "שלום עולם" "مرحبا" "नमस्ते"; do make_wave "$workdir/one/$name.wav"; done
for name in "สวัสดี" "中文歌曲" "日本語の歌" "한국어 노래" "🎵 emoji" "abc שלום 日本"; do make_wave "$workdir/two/$name.wav"; done

# The number of colours in browser row $1 of shot $2.
row_colours() {
  local top=$((19 + 32 + 2 + 16 * $1))
  convert "$workdir/$2.png" -crop "100x16+16+$top" +repage -format %k info:
}

for folder in one two; do
  start_program "$program" "$folder"
  wid=$(wait_window Orvelline) || fail "no window titled Orvelline in $folder"
  wait_drawn "$workdir/$folder"
  shot "$folder"
  for row in $(seq "$first" $((first + 5))); do
    colours=$(row_colours "$row" "$folder")
    [ "$colours" -gt 2 ] || fail "$folder: browser row $row is blank ($colours colours)"
  done
  "$TOOLS_DIR/x_close_window" "$wid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after close in $folder"
  pid=
done
echo "PASS"
