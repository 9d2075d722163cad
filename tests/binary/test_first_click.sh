# One click on the player while another program is active acts where it
# lands: on a list, the menu bar, Play and the progress bar. Once a video
# window has opened and holds the focus, one click on Stop in the main window
# stops it, and the player's keys pressed in the video window act as well.
source "$(dirname "$0")/lib.sh"
program=$1

# Client areas below the 19-pixel menu bar: the browser, the now-playing
# text, the progress bar; the centres of Play and Stop.
BROWSER=126x160+14+51 NOW_PLAYING=252x32+98+243 PROGRESS=213x10+91+279
PLAY_AT="42 221" STOP_AT="280 221"

workdir=$(mktemp -d)
mkdir -p "$workdir/Music" "$workdir/Clips"
make_wave "$workdir/Music/a.wav" 160000  # 20 s
gst-launch-1.0 -q videotestsrc num-buffers=200 pattern=ball ! video/x-raw,format=I420,width=160,height=120,framerate=10/1 \
  ! avimux ! filesink location="$workdir/Clips/Ball.AVI" >/dev/null || fail "cannot make the test video"
start_window_manager || fail "Openbox did not start"

# Another program, away from the player's window, that takes the focus.
xmessage -geometry +600+500 "another program" &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null; cleanup' EXIT
other=$(wait_window xmessage) || fail "no xmessage window"
away() {
  xdotool windowactivate --sync "$other" 2>/dev/null || true
  active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
  eventually active_is "$other" || fail "xmessage did not become the active window"
}
click() { xdotool mousemove --window "$1" $2 click 1; }

start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir/Music"

away
click "$wid" "$BROWSER_X $(entry_y 0)"
selected() { shot list; [ "$(differ start list $BROWSER)" -gt 0 ]; }
eventually selected || fail "the first click on the browser of an inactive window selected nothing"

away
click "$wid" "110 9"
popup_open() { shot menu; [ "$(differ start menu 100x60+80+20)" -gt 100 ]; }
eventually popup_open || fail "the first click on File Type of an inactive window opened no popup"
xdotool key Escape key Escape

# a.wav is the browser's last entry: End selects it, Enter queues it.
xdotool windowactivate --sync "$wid"
xdotool key End Return
shot queued
away
click "$wid" "$PLAY_AT"
playing() { shot playing; [ "$(differ queued playing $NOW_PLAYING)" -gt 0 ]; }
eventually playing || fail "the first click on Play of an inactive window played nothing"

# Near the bar's right end: the seek fills most of it at once.
shot before_seek
away
click "$wid" "290 284"
sought() { shot sought; [ "$(differ before_seek sought $PROGRESS)" -gt 500 ]; }
eventually sought || fail "the first click on the progress bar of an inactive window did not seek"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"

# The video opens in a window of its own, which the desktop makes active.
video_shown() { xdotool search --onlyvisible --name '^Ball\.AVI$' >/dev/null 2>&1; }
start_program "$program" "" "$workdir/Clips/Ball.AVI"
wid=$(wait_window Orvelline) || fail "no main window"
video=$(wait_window Ball.AVI) || fail "no video window"
xdotool windowactivate --sync "$video"
click "$wid" "$STOP_AT"
stopped() { ! video_shown; }
eventually stopped || fail "the first click on Stop while the video window was active did not stop the video"

# Play again from the queue; in the video window, Alt+S is Stop's key.
click "$wid" "$PLAY_AT"
eventually video_shown || fail "Play did not show the video again"
video=$(wait_window Ball.AVI)
xdotool windowactivate --sync "$video"
xdotool key alt+s
eventually stopped || fail "Alt+S in the video window did not stop the video"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
