# The built program shows its window, titled and sized, and a close ends it with 0.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"

[ "$(xdotool getwindowname "$wid")" = "Orvelline" ] || fail "title"

# Outer 401 x 328 is an X window of 393 x 301 inside the desktop's frame.
size=$(window_size "$wid")
[ "$size" = 393x301 ] || fail "size $size, wanted 393x301"

# Fixed size: the window asks the desktop for equal minimum and maximum sizes.
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
grep -q "minimum size: 393 by 301" <<<"$hints" || fail "no minimum size hint: $hints"
grep -q "maximum size: 393 by 301" <<<"$hints" || fail "no maximum size hint: $hints"

# The class icon is the window's icon, in five sizes drawn from its 32 x 32 image.
icons=$(xprop -id "$wid" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr "\n" " ")
[ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] || fail "window icons: $icons"

# Idle, the program sleeps: its threads wake at most a few times in two seconds.
switches() { cat /proc/"$pid"/task/*/status | awk '/voluntary_ctxt_switches/ {n += $2} END {print n}'; }
before=$(switches)
sleep 2
after=$(switches)
[ $((after - before)) -le 10 ] || fail "idle program woke $((after - before)) times in 2 s"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
