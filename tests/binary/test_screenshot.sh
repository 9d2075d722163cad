# The real window's client area equals the headless rendering of the same
# start-up state, pixel for pixel.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
sleep 1
import -window "$wid" "$workdir/real.png" || fail "screenshot"
(cd "$workdir" && "$TOOLS_DIR/headless_startup" "$workdir/headless.png") || fail "headless rendering"

# Below the menu bar (19 pixels), 393 x 282.
convert "$workdir/real.png" -crop 393x282+0+19 +repage "$workdir/real_client.png"
convert "$workdir/headless.png" -crop 393x282+0+19 +repage "$workdir/headless_client.png"
diff=$(compare -metric AE "$workdir/real_client.png" "$workdir/headless_client.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "client areas differ in $diff pixels (see $workdir)"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
