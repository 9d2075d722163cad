# The real window takes mouse and keys: a click opens a menu, Esc closes it,
# Tab moves the focus mark to the next button.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
sleep 0.5
shot() { import -window "$wid" "$workdir/$1.png"; }
# Pixels that differ between two shots inside WxH+X+Y.
differ() {
  convert "$workdir/$1.png" -crop "$3" +repage "$workdir/a.png"
  convert "$workdir/$2.png" -crop "$3" +repage "$workdir/b.png"
  compare -metric AE "$workdir/a.png" "$workdir/b.png" null: 2>&1 || true
}

shot start
# The popup of "File Type" opens below its title (menu bar at the top, 19 pixels).
xdotool mousemove --window "$wid" 110 9 click 1
sleep 0.5
shot menu
[ "$(differ start menu 100x60+80+20)" -gt 100 ] || fail "no popup after clicking File Type"
xdotool key Escape key Escape
sleep 0.5
shot closed
[ "$(differ start closed 393x282+0+19)" = 0 ] || fail "the popup left pixels behind"

# Tab: the focus mark leaves ">>" (154, 48 in the client area) for "Add All >".
xdotool mousemove --window "$wid" 300 280 key Tab
sleep 0.5
shot tabbed
[ "$(differ start tabbed 35x24+154+67)" -gt 0 ] || fail "the focus mark did not leave >>"
[ "$(differ start tabbed 84x24+154+99)" -gt 0 ] || fail "the focus mark did not reach Add All"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
