# On Wayland, on an output at scale 2: the window is drawn at the output's
# scale, pixel for pixel as the headless display draws at scale 2, not drawn
# at scale 1 and blown up; ORVELLINE_SCALE=2 there applies once, not twice.
# Weston's kiosk shell puts the window at the corner of its output.
# Exits 77 (skipped), saying why, when no Weston can run here.
source "$(dirname "$0")/lib.sh"
program=$1

# 450 x 370 logical pixels: 900 x 740 in the test's 1024 x 768 display.
start_weston kiosk-shell.so --width=450 --height=370 --scale=2
xdotool mousemove --window "$wid" 890 730

for own in "" 2; do
  ORVELLINE_SCALE=$own start_on_weston "$program"
  wait_drawn "$workdir" 2 786x602+0+0
  kill "$pid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "exit code $exit_code after SIGTERM (ORVELLINE_SCALE=$own)"
done
echo "PASS"
