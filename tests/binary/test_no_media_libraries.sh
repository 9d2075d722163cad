# A program that only starts and quits maps no GStreamer library: the media
# engine is opened at the first media command.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
maps=$(cat /proc/"$pid"/maps)
grep -q "libSDL2" <<<"$maps" || fail "cannot read the program's maps"
if grep -E "libgst|orvelline-gst" <<<"$maps"; then fail "GStreamer mapped at start-up"; fi

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
