# Under a window manager (Openbox, started here) a message box is a modal
# dialog of the main window: transient for it, of the dialog type, with the
# program's icon, and it stays above and active when the main window is
# clicked. A press and release with no hold time opens a menu.
source "$(dirname "$0")/lib.sh"
program=$1

start_window_manager || fail "Openbox did not start"
start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir"

# The popup of "File Type" opens on a tap at its title.
xdotool mousemove --window "$wid" 110 9 mousedown 1 mouseup 1
popup_open() { shot menu; [ "$(differ start menu 100x60+80+20)" -gt 100 ]; }
eventually popup_open || fail "no popup after a tap with no hold time on File Type"
xdotool key Escape key Escape
popup_gone() { shot closed; [ "$(differ start closed 393x282+0+19)" = 0 ]; }
eventually popup_gone || fail "the popup did not close"

xdotool key --window "$wid" ctrl+a
box=$(wait_window "About Orvelline") || fail "no About box"
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "window id # $(hex_id "$wid")\$" ||
  fail "the box is not transient for the main window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_DIALOG\$" ||
  fail "the box is not a dialog: $(xprop -id "$box" _NET_WM_WINDOW_TYPE)"
xprop -id "$box" _NET_WM_STATE | grep -q "_NET_WM_STATE_MODAL" ||
  fail "the box is not modal: $(xprop -id "$box" _NET_WM_STATE)"
for w in "$wid" "$box"; do
  # Read whole first: grep -q would leave xprop writing into a closed pipe.
  icon=$(xprop -id "$w" _NET_WM_ICON)
  grep -q "Icon (" <<<"$icon" || fail "window $w has no _NET_WM_ICON"
done
xprop -id "$wid" WM_TRANSIENT_FOR | grep -q "not found" || fail "the main window is transient for another"
# Both are of a fixed size: the desktop is offered moving, minimizing and
# closing, and a border, title, menu and minimize button; no resizing or
# maximizing (_MOTIF_WM_HINTS: flags, functions, decorations).
for w in "$wid" "$box"; do
  xprop -id "$w" _MOTIF_WM_HINTS | grep -q "= 0x3, 0x2c, 0x3a," ||
    fail "window $w may be resized or maximized: $(xprop -id "$w" _MOTIF_WM_HINTS)"
  xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | grep -q "MAXIMIZE\|RESIZE" &&
    fail "the desktop offers to resize or maximize window $w: $(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS)"
done

# Clicked on the main window's Play button, the box stays on top and active.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  local below above i=0
  for w in $order; do
    [ "$w" = "$(hex_id "$wid")" ] && below=$i
    [ "$w" = "$(hex_id "$box")" ] && above=$i
    i=$((i + 1))
  done
  [ -n "$below" ] && [ -n "$above" ] && [ "$above" -gt "$below" ]
}
active_is_box() { xprop -root _NET_ACTIVE_WINDOW | grep -q "window id # $(hex_id "$box")\$"; }
eventually stacked_above || fail "the box is not above the main window"
xdotool mousemove --window "$wid" 40 250 click 1
sleep 0.5
eventually stacked_above || fail "after a click on the main window the box is below it"
eventually active_is_box || fail "after a click on the main window the box is not active: $(xprop -root _NET_ACTIVE_WINDOW)"

# The key goes to the active window, the box: it closes on the press.
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name "^About Orvelline\$" >/dev/null 2>&1; }
eventually box_gone || fail "Return did not close the box"
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
