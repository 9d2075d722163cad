# What the display does to the program, and what another client does to its
# windows, never kills it nor makes it hang: a box wider than the screen is
# laid out inside it, a window destroyed by another client is closed as by its
# close box (a video's item ends, the main window ends the program), and a
# display that goes away ends the program at once with exit code 1 and a
# message.
source "$(dirname "$0")/lib.sh"
program=$1

SCREEN_W=1024 SCREEN_H=768

# Seconds since $1 (a date +%s.%N), to three places.
since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }'; }

# Every visible window of the program lies inside the screen.
windows_inside_screen() {
  local id geometry
  for id in $(xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
                                         /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    read -r x y w h <<<"$geometry"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt $SCREEN_W ] || [ $((y + h)) -gt $SCREEN_H ]; then
      echo "window $id \"$(xdotool getwindowname "$id")\" at $geometry lies outside the screen" >&2
      return 1
    fi
  done
}

visible_windows() { xdotool search --onlyvisible --pid "$pid" --name '' 2>/dev/null | wc -l; }

# SIGTERM ends the program with exit code 0; prints how long it took.
terminate() {
  local start
  start=$(date +%s.%N)
  kill -TERM "$pid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "$1: exit code $exit_code after SIGTERM"
  echo "$1: ended $(since "$start") s after SIGTERM"
}

# A wave file that plays, a FIFO named like one and a name longer than any
# line of the screen: two boxes, one over the other.
wide_box() {
  workdir=$(mktemp -d)
  make_wave "$workdir/good.wav" 8000
  mkfifo "$workdir/fifo.wav"
  local long
  long=$(head -c 400 /dev/zero | tr '\0' 'n')
  start_program "$program" "" "$workdir/good.wav" "$workdir/fifo.wav" "$workdir/$long"
  wait_window Orvelline >/dev/null || fail "wide box: no main window"
  both_boxes() { [ "$(visible_windows)" -ge 3 ]; }
  eventually both_boxes || fail "wide box: the two boxes did not come up ($(visible_windows) windows)"
  windows_inside_screen || fail "wide box: a window does not fit the screen"
  kill -0 "$pid" 2>/dev/null || fail "wide box: the program died"
  terminate "wide box"
  cleanup
  pid= workdir=
}

# The video window destroyed from outside (as xdotool windowclose does): the
# next item plays and the program lives on.
video_destroyed() {
  workdir=$(mktemp -d)
  for name in One Two; do
    gst-launch-1.0 -q videotestsrc num-buffers=100 pattern=ball ! \
      video/x-raw,format=I420,width=160,height=120,framerate=10/1 ! avimux ! filesink location="$workdir/$name.avi" \
      >/dev/null || fail "cannot make the test video"
  done
  start_program "$program" "" "$workdir/One.avi" "$workdir/Two.avi"
  local one
  one=$(wait_window One.avi) || fail "video: no window for the first video"
  xdotool windowclose "$one"
  wait_window Two.avi >/dev/null || fail "video: the second video did not play after the first window was destroyed"
  kill -0 "$pid" 2>/dev/null || fail "video: the program died"
  wait_window Orvelline >/dev/null || fail "video: the main window is gone"
  terminate "video"
  cleanup
  pid= workdir=
}

# The main window destroyed from outside while a box holds it: the program
# ends as by its close box.
main_destroyed() {
  workdir=$(mktemp -d)
  start_program "$program" "" "$workdir/missing.wav"
  wait_window Orvelline >/dev/null || fail "main destroyed: no main window"
  box_up() { [ "$(visible_windows)" -ge 2 ]; }
  eventually box_up || fail "main destroyed: no box came up"
  # Both are titled Orvelline (the box once its title has reached the
  # server); the box is transient for the main window.
  local main= id owner ids
  box_over_main() {
    ids=$(xdotool search --onlyvisible --name '^Orvelline$')
    for id in $ids; do
      owner=$(xprop -id "$id" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$' || true)
      for other in $ids; do [ "$(hex_id "$other")" = "$owner" ] && main=$other; done
    done
    [ -n "$main" ]
  }
  eventually box_over_main || fail "main destroyed: no box over the main window"
  local start
  start=$(date +%s.%N)
  xdotool windowclose "$main"
  wait_exit
  [ "$exit_code" = 0 ] || fail "main destroyed: exit code $exit_code"
  echo "main destroyed: ended $(since "$start") s after"
  cleanup
  pid= workdir=
}

# A display of this test's own, killed under the program while it plays
# with a box open.
display_lost() {
  workdir=$(mktemp -d)
  local fdfile="$workdir/displayfd" server
  Xvfb -displayfd 3 -screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
  [ -s "$fdfile" ] || fail "display lost: Xvfb did not start"
  make_wave "$workdir/long.wav" 800000
  DISPLAY=":$(head -n1 "$fdfile")" start_program "$program" "" "$workdir/long.wav" "$workdir/missing.wav" \
    2>"$workdir/stderr"
  box_open() { [ "$(DISPLAY=":$(head -n1 "$fdfile")" xdotool search --onlyvisible --pid "$pid" --name '' | wc -l)" -ge 2 ]; }
  eventually box_open || { kill "$server"; fail "display lost: no box came up"; }
  local start
  start=$(date +%s.%N)
  kill "$server"
  wait "$server" 2>/dev/null || true
  wait_exit
  [ "$exit_code" = 1 ] || fail "display lost: exit code $exit_code"
  echo "display lost: ended $(since "$start") s after the display"
  grep -q "connection to the display" "$workdir/stderr" || fail "display lost: no message; stderr: $(cat "$workdir/stderr")"
  cleanup
  pid= workdir=
}

wide_box
video_destroyed
main_destroyed
display_lost
echo "PASS"
