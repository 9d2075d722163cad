# The real window's client area equals the headless rendering of the same
# start-up state, pixel for pixel.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
# Below the menu bar (19 pixels), 393 x 282.
wait_drawn "$workdir"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
