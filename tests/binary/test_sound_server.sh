# The program against a sound server of its own (PulseAudio on a null sink,
# in the test's folder): with no server Play shows the open error box; a
# server killed while an item plays cuts it short with the play error box,
# the item staying queued; started again, the next Play is heard on the null
# sink's monitor.
source "$(dirname "$0")/lib.sh"
program=$1
source "$(dirname "$0")/sound_server.sh"

# Play: client (14, 190), 56 x 24; Stop: (252, 190), 56 x 24; Add All: (154, 80), 84 x 24;
# below the 19-pixel menu bar.
PLAY_X=42 PLAY_Y=221 STOP_X=280 STOP_Y=221 ADDALL_X=196 ADDALL_Y=111

# box_shown CAPTION WHEN
box_shown() {
  local bid
  bid=$(wait_window "$1") || fail "$2: no $1 box"
  "$TOOLS_DIR/x_close_window" "$bid"
  gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
  eventually gone "$1" || fail "$2: the box stayed"
}
press_play() { xdotool mousemove --window "$wid" $PLAY_X $PLAY_Y click 1; }
heard_after_play() {
  record
  press_play
  # An instrumented build can take longer to reach a server that just came back.
  eventually heard || eventually heard || fail "$1: nothing reached the sound server"
  ! xdotool search --onlyvisible --name "^Open Device Error\$" >/dev/null 2>&1 || fail "$1: an error box"
  end "$recorder"
  recorder=
}

for name in a b c; do sox -n -r 22050 -c 1 -b 16 "$workdir/Music/$name.wav" synth 10 sine 440; done
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
# The reference is drawn with the engine linked in, which asks for the output at start-up.
ORVELLINE_AUDIO_SINK=fakesink wait_drawn "$workdir/Music"
xdotool mousemove --window "$wid" $ADDALL_X $ADDALL_Y click 1
# The queue (window 252,51) shows its entries and Play (window 14,209) is enabled.
queued() { shot queued; [ "$(differ start queued 120x20+254+53)" -gt 0 ] && [ "$(differ start queued 56x24+14+209)" -gt 0 ]; }
eventually queued || fail "Add All queued nothing"

press_play
box_shown "Open Device Error" "no server"

start_server
heard_after_play "server started"

kill_server
box_shown "Play Error" "server killed while playing"

# The item cut short stays queued, stalled, with Play disabled until Stop.
start_server
xdotool mousemove --window "$wid" $STOP_X $STOP_Y click 1
play_enabled() { shot now; [ "$(differ queued now 56x24+14+209)" = 0 ]; }
eventually play_enabled || fail "Stop did not enable Play"
heard_after_play "server started again"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
