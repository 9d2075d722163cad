# The program against a sound server of its own that stalls (stopped, as a
# hung server or a stuck Bluetooth sink looks) or dies while an item plays:
# through Pause, Stop, Play and Exit the window answers the window manager's
# ping within 500 ms every time, the failures are told in boxes, and the
# program ends within a second of Exit. A server continued or started again
# is heard.
source "$(dirname "$0")/lib.sh"
program=$1
source "$(dirname "$0")/sound_server.sh"

# Client (x, 190), 56 x 24 below the 19-pixel menu bar: Play at 14, Pause at
# 84, Stop at 252, Exit at 322; Add All: (154, 80), 84 x 24; the progress
# bar's track: (91, 260) to (304, 270).
PLAY_X=42 PAUSE_X=112 STOP_X=280 EXIT_X=350 ROW_Y=221 ADDALL_X=196 ADDALL_Y=111 BAR_X=250 BAR_Y=284

press() { xdotool mousemove --window "$wid" "$1" $ROW_Y click 1; }
# Pings the window four times over half a second after $1.
answers_pings() {
  local took
  for _ in 1 2 3 4; do
    took=$("$TOOLS_DIR/x_ping_window" "$wid" 500) || fail "$1: the window did not answer a ping ($took)"
    sleep 0.1
  done
}
close_box() {
  local bid
  bid=$(wait_window "$1") || fail "$2: no $1 box"
  answers_pings "$2, the box up"
  "$TOOLS_DIR/x_close_window" "$bid"
  gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
  eventually gone "$1" || fail "$2: the box stayed"
}
start_playing() {
  start_program "$program" Music
  wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
  ORVELLINE_AUDIO_SINK=fakesink wait_drawn "$workdir/Music"
  xdotool mousemove --window "$wid" $ADDALL_X $ADDALL_Y click 1
  sleep 1
  record
  press $PLAY_X
  eventually heard || fail "$1: nothing reached the sound server"
  end "$recorder"
  recorder=
}
exits_within_a_second() {
  local start
  start=$(date +%s%N)
  press $EXIT_X
  while kill -0 "$pid" 2>/dev/null; do
    [ $(($(date +%s%N) - start)) -lt 1000000000 ] || fail "$1: still running a second after Exit"
    sleep 0.01
  done
  wait "$pid" || fail "$1: exit code $?"
  pid=
}

for name in a b c; do sox -n -r 22050 -c 1 -b 16 "$workdir/Music/$name.wav" synth 10 sine 440; done

start_server
start_playing "stalled server"
stall_server
sleep 0.5
press $PAUSE_X
answers_pings "Pause on a stalled server"
close_box "Play Error" "Pause on a stalled server"
press $STOP_X
answers_pings "Stop on a stalled server"
press $PLAY_X
answers_pings "Play on a stalled server"
close_box "Open Device Error" "Play on a stalled server"
exits_within_a_second "Exit on a stalled server"
kill_server

start_server
start_playing "seek on a stalled server"
stall_server
sleep 0.5
xdotool mousemove --window "$wid" $BAR_X $BAR_Y click 1
answers_pings "a seek on a stalled server"
close_box "Play Error" "a seek on a stalled server"
press $STOP_X
answers_pings "Stop after a seek on a stalled server"
resume_server
record
press $PLAY_X
eventually heard || fail "nothing reached the server continued after a seek"
! xdotool search --onlyvisible --name "Error\$" >/dev/null 2>&1 || fail "an error box after the server was continued"
exits_within_a_second "Exit after the server was continued"
end "$recorder"
recorder=
kill_server

start_server
start_playing "killed server"
kill_server
close_box "Play Error" "server killed while playing"
press $PAUSE_X
answers_pings "Pause after the server died"
press $STOP_X
answers_pings "Stop after the server died"
press $PLAY_X
answers_pings "Play after the server died"
close_box "Open Device Error" "Play after the server died"
start_server
record
press $PLAY_X
eventually heard || fail "nothing reached the server started again"
! xdotool search --onlyvisible --name "Error\$" >/dev/null 2>&1 || fail "an error box after the server came back"
exits_within_a_second "Exit after the server came back"
echo "PASS"
