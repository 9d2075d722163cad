# A video file given on the command line, as a file manager opens it, plays
# in a window of its own titled with its name, beside the main window.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
mkdir -p "$workdir/Clips"
gst-launch-1.0 -q videotestsrc num-buffers=40 pattern=ball ! video/x-raw,format=I420,width=160,height=120,framerate=10/1 \
  ! avimux ! filesink location="$workdir/Clips/Ball.AVI" >/dev/null || fail "cannot make the test video"

start_program "$program" "" "$workdir/Clips/Ball.AVI"
wait_window Orvelline >/dev/null || fail "no main window"
video=$(wait_window Ball.AVI) || video=$(wait_window ball.avi) || fail "no video window"
size=$(window_size "$video")
[ "$size" = 160x120 ] || fail "the video window is not the video's size: $size"
# Beside the main window, transient for it: the main window's buttons stay uncovered.
main=$(wait_window Orvelline) || fail "no main window"
left_of() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print $4}'; }
main_right=$(( $(left_of "$main") + $(window_size "$main" | cut -dx -f1) ))
[ "$(left_of "$video")" -ge "$main_right" ] ||
  fail "the video window (x $(left_of "$video")) lies over the main window (right edge $main_right)"
xprop -id "$video" WM_TRANSIENT_FOR | grep -q "window id # $(hex_id "$main")\$" ||
  fail "the video window is not transient for the main window: $(xprop -id "$video" WM_TRANSIENT_FOR)"
# It plays: the ball moves.
import -window "$video" "$workdir/v1.png"
moving() { import -window "$video" "$workdir/v2.png"; [ "$(compare -metric AE "$workdir/v1.png" "$workdir/v2.png" null: 2>&1 || true)" != 0 ]; }
eventually moving || fail "the video does not move"
echo "PASS"
