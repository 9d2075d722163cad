# The keyboard's media keys act on the player that has the focus: play and
# pause in turn, next plays the queue's next entry, previous changes nothing,
# stop stops. What plays is read from the player's media controls on a
# private session bus.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1
command -v playerctl >/dev/null || fail "playerctl is not installed"

workdir=$(mktemp -d)
mkdir -p "$workdir/Music"
make_wave "$workdir/Music/a.wav" 160000  # 20 s each
make_wave "$workdir/Music/b.wav" 160000
start_window_manager || fail "Openbox did not start"
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
pc() { playerctl -p orvelline "$@" 2>/dev/null; }
now() { echo "$(pc status) $(pc metadata xesam:title)"; }
is() { [ "$(now)" = "$1" ]; }
eventually is "Stopped " || fail "the player is not on the bus: $(now)"
wait_drawn "$workdir/Music"
xdotool mousemove --window "$wid" 196 111 click 1  # Add All
xdotool windowactivate --sync "$wid"

# Each key, and what the player then plays.
steps=(
  "XF86AudioPlay|Playing a"
  "XF86AudioPlay|Paused a"
  "XF86AudioPlay|Playing a"
  "XF86AudioNext|Playing b"
  "XF86AudioPrev|Playing b"
  "XF86AudioStop|Stopped "
)
for step in "${steps[@]}"; do
  key=${step%%|*} wanted=${step#*|}
  xdotool key "$key"
  eventually is "$wanted" || fail "after $key: '$(now)', not '$wanted'"
done

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
