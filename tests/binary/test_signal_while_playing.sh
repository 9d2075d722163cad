# The program plays a queue into a file sink; SIGTERM, and SIGINT as from
# Ctrl+C in a terminal, end it as the close box does, with exit code 0, and
# each ends the process within a second of the request: nothing waits out a
# bound at exit (bench/exit_bench gives the figure of a release build). Under
# ThreadSanitizer, whose own exit takes longer, only the ending is checked.
source "$(dirname "$0")/lib.sh"
program=$1
# With job control the program starts with the default action for SIGINT,
# as a command typed in a terminal does, not ignoring it as a background job.
set -m

# Play: client (14, 190), 56 x 24; Add All: (154, 80), 84 x 24; below the 19-pixel menu bar.
PLAY_X=42 PLAY_Y=221 ADDALL_X=196 ADDALL_Y=111

sink_bytes() { stat -c %s "$workdir/out.raw" 2>/dev/null || echo 0; }

# play_and_end TERM|INT|close
play_and_end() {
  local signal=$1
  workdir=$(mktemp -d)
  mkdir -p "$workdir/Music"
  for name in a b c; do make_wave "$workdir/Music/$name.wav" 80000; done  # 10 s each
  ORVELLINE_AUDIO_SINK="filesink sync=true buffer-mode=unbuffered location=$workdir/out.raw" \
    start_program "$program" Music
  wid=$(wait_window Orvelline) || fail "$signal: no window titled Orvelline"
  wait_drawn "$workdir/Music"
  xdotool mousemove --window "$wid" $ADDALL_X $ADDALL_Y click 1
  # The queue (window 252,51) shows its entries.
  queued() { shot queued; [ "$(differ start queued 120x20+254+53)" -gt 0 ]; }
  eventually queued || fail "$signal: Add All queued nothing"
  xdotool mousemove --window "$wid" $PLAY_X $PLAY_Y click 1
  started() { [ "$(sink_bytes)" -gt 0 ]; }
  eventually started || fail "$signal: nothing reached the sink after Play"
  local before
  before=$(sink_bytes)
  grows() { [ "$(sink_bytes)" -gt "$before" ]; }
  eventually grows || fail "$signal: the sink stopped growing at $before bytes"

  local asked
  asked=$(date +%s%N)
  if [ "$signal" = close ]; then "$TOOLS_DIR/x_close_window" "$wid"; else kill -"$signal" "$pid"; fi
  while kill -0 "$pid" 2>/dev/null; do
    [ -n "${TSAN_OPTIONS:-}" ] || [ $(($(date +%s%N) - asked)) -lt 1000000000 ] ||
      fail "$signal: still running a second after the request"
    sleep 0.01
  done
  wait_exit
  [ "$exit_code" = 0 ] || fail "$signal: exit code $exit_code while playing"
  cleanup
  pid= workdir=
}

play_and_end TERM
play_and_end INT
play_and_end close
echo "PASS"
