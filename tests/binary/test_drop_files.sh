# Files dragged from a file manager onto the window (XDND, text/uri-list):
# two wave files and a folder dropped, the queue holds the files in the order
# dropped, then the folder's wave files as the browser lists them. A name
# escaped, a host of localhost, and a URI of no local file named in a box.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
mkdir -p "$workdir/In" "$workdir/Album/Inner"
# A minute each: the first plays while the queue is read.
for f in "In/two wav.wav" In/one.wav Album/B.wav Album/a.wav Album/Inner/deep.wav; do make_wave "$workdir/$f" 480000; done
echo text >"$workdir/Album/notes.txt"
start_program "$program" In
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir/In"

real=$(cd "$workdir" && pwd -P)
"$TOOLS_DIR/x_drop_files" "$wid" "file://$real/In/two%20wav.wav" "file://localhost$real/In/one.wav" \
  "file://$real/Album" "http://example.org/x.wav" || fail "the window took no drop"

# The box that names the URI of no local file, over the main window.
box() { xdotool search --onlyvisible --name '^Orvelline$' 2>/dev/null | grep -vx "$wid" | head -n1; }
shown() { [ -n "$(box)" ]; }
eventually shown || fail "no box named the http URI"
"$TOOLS_DIR/x_close_window" "$(box)"
gone() { [ -z "$(box)" ]; }
eventually gone || fail "the box stayed"

windows=$(tr '/' '\\' <<<"$real")
lower=$(tr 'A-Z' 'a-z' <<<"$windows")
want=("C:$windows\\In\\two wav.wav" "C:$windows\\In\\one.wav" "c:$lower\\album\\a.wav" "c:$lower\\album\\b.wav")
# Each entry in the title, by a click on its row. The rows are the system
# font's height: 14 to 16 pixels; the point taken lies in the row for each.
row_y() { echo $((19 + 32 + 2 + 15 * $1 + 4)); }
for i in 0 1 2 3; do
  xdotool mousemove --window "$wid" $QUEUE_X "$(row_y $i)" click 1
  titled() { [ "$(xdotool getwindowname "$wid")" = "${want[$i]}" ]; }
  eventually titled || fail "queue entry $i: title '$(xdotool getwindowname "$wid")', wanted '${want[$i]}'"
done
echo "PASS"
