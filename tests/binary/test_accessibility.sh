# Assistive technology on a private session bus with the accessibility bus:
# with the desktop's accessibility off the program opens no accessibility
# module; with it on, a client of the accessibility API reads the window's
# tree, plays, pauses and queues by actions, and hears focus, state, name and
# children changes and a message box.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }

# The launcher keeps the status in the desktop's settings: here in memory, not in a home.
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately 2>/dev/null &
launcher_pid=$!
a11y_bus() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null 2>&1; }
eventually a11y_bus || fail "the accessibility bus launcher did not start"
set_status() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$1" "<$2>" >/dev/null
}
finish() { kill "$launcher_pid" 2>/dev/null; cleanup; }
# ThreadSanitizer's own thread wakes ten times a second: idle is not counted under it.
sleeps_idle() {
  ldd "$program" | grep -q libtsan && return 0
  local woke
  woke=$(wakeups_in 2)
  [ "$woke" -le 10 ] || fail "idle program with accessibility $1 woke $woke times in 2 s"
}
trap finish EXIT

workdir=$(mktemp -d)
mkdir -p "$workdir/Music"
make_wave "$workdir/Music/a.wav" 16000
make_wave "$workdir/Music/b.wav" 16000
out=$workdir/sound.raw
export ORVELLINE_AUDIO_SINK="audioconvert ! audio/x-raw,format=U8,channels=1,rate=8000 ! filesink sync=true append=true location=$out"

# Off: the window comes up and no accessibility module is mapped, and the
# waiting program sleeps.
mapped() { grep -q orvelline-a11y "/proc/$pid/maps"; }
set_status IsEnabled false
set_status ScreenReaderEnabled false
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
sleep 1
! mapped || fail "the accessibility module was opened with accessibility off"
sleeps_idle off
# Turned on while the program runs: it joins the accessibility bus then.
set_status IsEnabled true
eventually mapped || fail "the accessibility module was not opened when accessibility was turned on"
late=$(/usr/bin/python3 "$(dirname "$0")/accessibility_extents.py" "$pid")
[ -n "$late" ] && [[ "$late" != *none* ]] || fail "the program turned accessible late serves no tree: $late"
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after accessibility was turned on"

# On at the start, as a screen reader turns it on.
set_status IsEnabled false
set_status ScreenReaderEnabled true
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
eventually mapped || fail "the accessibility module was not opened with the screen reader on"
xdotool mousemove --window "$wid" 300 280
/usr/bin/python3 "$(dirname "$0")/accessibility_client.py" "$pid" "$out" || fail "the accessibility client found faults"

# Idle with a client on the bus, the program sleeps.
sleeps_idle on

extents=$(/usr/bin/python3 "$(dirname "$0")/accessibility_extents.py" "$pid")
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code with accessibility on"

# At scale 2 every place and size is twice that at scale 1.
ORVELLINE_SCALE=2 start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline at scale 2"
doubled=$(awk '{print 2 * $1, 2 * $2, 2 * $3, 2 * $4}' <<<"$extents")
[ "$(/usr/bin/python3 "$(dirname "$0")/accessibility_extents.py" "$pid")" = "$doubled" ] ||
  fail "extents at scale 2 are not twice those at scale 1 ($extents)"
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code at scale 2"
echo "PASS"
