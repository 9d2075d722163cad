# A program that only starts, browses and quits maps no GStreamer library:
# the media engine is opened when the queue gets its first entry, on a thread
# of its own, ahead of the first Play.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
make_wave "$workdir/a.wav"
make_wave "$workdir/b.wav"
start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir"
maps=$(cat /proc/"$pid"/maps)
grep -q "libSDL2" <<<"$maps" || fail "cannot read the program's maps"
if grep -E "libgst|orvelline-gst" <<<"$maps"; then fail "GStreamer mapped at start-up"; fi

# Listed in the browser, not queued: still nothing mapped.
xdotool mousemove --window "$wid" "$BROWSER_X" "$(entry_y 0)" click 1
sleep 0.5
if grep -E "libgst|orvelline-gst" /proc/"$pid"/maps; then fail "GStreamer mapped with nothing queued"; fi

xdotool mousemove --window "$wid" 196 111 click 1  # Add All
engine_mapped() { grep -q "orvelline-gst" /proc/"$pid"/maps; }
eventually engine_mapped || fail "the engine was not opened when the queue got its first entry"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
