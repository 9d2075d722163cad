# F1 opens the help viewer at its contents; the wheel scrolls it; Esc closes it.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
xdotool mousemove --window "$wid" 300 280 key F1
vid=$(wait_window "Orvelline Help") || fail "F1 opened no window titled Orvelline Help"
main=$wid
wid=$vid
top_drawn() { shot top; convert "$workdir/top.png" -format "%[fx:mean]" info: | awk '{exit !($1 < 0.99)}'; }
eventually top_drawn || fail "the viewer shows no text"
# Press F1 again over the main window: still one viewer.
xdotool mousemove --window "$main" 300 280 key F1
sleep 0.5
[ "$(xdotool search --onlyvisible --name '^Orvelline Help$' | wc -l)" = 1 ] || fail "a second viewer opened"

xdotool mousemove --window "$wid" 150 150 click 5 click 5
scrolled() { shot scrolled; [ "$(differ top scrolled 400x300+0+0)" -gt 500 ]; }
eventually scrolled || fail "the wheel did not scroll the text"

xdotool mousemove --window "$wid" 150 150 key Escape
closed() { ! xdotool search --onlyvisible --name '^Orvelline Help$' >/dev/null 2>&1; }
eventually closed || fail "Esc did not close the viewer"
kill -0 "$pid" || fail "the program ended with the viewer"

"$TOOLS_DIR/x_close_window" "$main"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
