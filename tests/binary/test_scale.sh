# The desktop's Xft.dpi of 192 doubles every metric: the window, its menu and
# controls and its fonts, exactly as the headless display draws at scale 2.
# ORVELLINE_SCALE overrides it.
source "$(dirname "$0")/lib.sh"
program=$1

# The display keeps its resources between clients (with_xvfb.sh: -noreset).
echo "Xft.dpi: 192" | xrdb -nocpp -merge

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
[ "$(window_size "$wid")" = 786x602 ] || fail "size $(window_size "$wid") at Xft.dpi 192, wanted 786x602"
xprop -id "$wid" WM_NORMAL_HINTS | grep -q "maximum size: 786 by 602" || fail "size hints not doubled"
# The whole window, menu bar included.
wait_drawn "$workdir" 2 786x602+0+0
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"

ORVELLINE_SCALE=1 start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline with ORVELLINE_SCALE=1"
[ "$(window_size "$wid")" = 393x301 ] || fail "size $(window_size "$wid") with ORVELLINE_SCALE=1, wanted 393x301"
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"

# A scale at which the window would not fit the 1024 x 768 screen is lowered
# to the largest that fits: 2.
ORVELLINE_SCALE=9 start_program "$program" 2>"$workdir/scale9.err"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline with ORVELLINE_SCALE=9"
[ "$(window_size "$wid")" = 786x602 ] || fail "size $(window_size "$wid") with ORVELLINE_SCALE=9, wanted 786x602"
grep -q "at scale 9 the window would not fit the screen (1024 x 768); scale 2" "$workdir/scale9.err" ||
  fail "no word of the lowered scale: $(cat "$workdir/scale9.err")"
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
