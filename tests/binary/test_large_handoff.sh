# A second start hands 15,000 files, typed as relative paths, to the player
# running on a private session bus and the accessibility bus: the copy ends
# with 0 and says nothing, every file is in the queue in the order given,
# the window answers the window manager's pings throughout, the queue
# cleared and the same hand-off made again leave the player no larger, and
# the player stopped then sleeps. A copy whose player does not answer ends with 1
# and says so.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately 2>/dev/null &
launcher_pid=$!
finish() { kill "$launcher_pid" 2>/dev/null; cleanup; }
trap finish EXIT
a11y_bus() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress >/dev/null 2>&1; }
eventually a11y_bus || fail "the accessibility bus launcher did not start"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled "<true>" >/dev/null
start_window_manager || fail "the window manager did not start"

# Fifteen folders of a thousand ten-minute waves each.
workdir=$(mktemp -d)
mkdir -p "$workdir/Music"
make_wave "$workdir/Music/one.wav" 4800000  # ten minutes
/usr/bin/python3 - "$workdir" <<'PY'
import os, sys
top = sys.argv[1]
for folder in range(15):
    os.mkdir(f"{top}/Many{folder:02d}")
    for i in range(1000):
        os.link(f"{top}/Music/one.wav", f"{top}/Many{folder:02d}/f{folder * 1000 + i:05d}.wav")
PY
files=()
cd "$workdir"
for folder in Many*; do files+=("$folder"/f*.wav); done
cd - >/dev/null
[ "${#files[@]}" = 15000 ] || fail "made ${#files[@]} files"

start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
on_bus() { gdbus call --session -d org.mpris.MediaPlayer2.orvelline -o /org/mpris/MediaPlayer2 \
  -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2 Identity >/dev/null 2>&1; }
eventually on_bus || fail "the player is not on the bus"
resident() { awk '/^VmRSS:/ {print $2}' /proc/"$pid"/status; }

# The queue as the accessibility API lists it: its count, or with "entries"
# each entry's last two path components, one a line.
queue() {
  /usr/bin/python3 - "$pid" "${1:-count}" <<'PY'
import sys
import pyatspi
pid, what = int(sys.argv[1]), sys.argv[2]
app = next(a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid)
frame = app.getChildAtIndex(0)
queue = next(c for c in (frame.getChildAtIndex(i) for i in range(frame.childCount))
             if c.getRole() == pyatspi.ROLE_LIST and c.name == "Files to play:")
if what == "count":
    print(queue.childCount)
for i in range(queue.childCount if what == "entries" else 0):
    print("/".join(queue.getChildAtIndex(i).name.split("\\")[-2:]))
PY
}

# The hand-off, pinged as a window manager pings; sets $slowest_ping.
hand_off() {
  rm -f "$workdir/stop"
  "$TOOLS_DIR/x_ping_window" "$wid" 10000 "$workdir/stop" >"$workdir/pings" &
  local pinger=$! code=0
  (cd "$workdir" && LSAN_OPTIONS="${LSAN_OPTIONS:-}:print_suppressions=0" exec "$program" "${files[@]}") \
    >"$workdir/out" 2>"$workdir/err" || code=$?
  [ "$code" = 0 ] || fail "the second start exited with $code: $(cat "$workdir/err")"
  [ ! -s "$workdir/out" ] && [ ! -s "$workdir/err" ] || fail "the second start said: $(cat "$workdir/out" "$workdir/err")"
  # Until the last file has joined.
  counted() { [ "$(queue)" = 15000 ]; }
  eventually counted || fail "queued $(queue) of 15000 files"
  touch "$workdir/stop"
  wait "$pinger" || fail "a ping went unanswered: $(cat "$workdir/pings")"
  slowest_ping=$(awk '{print $4}' "$workdir/pings")
  echo "hand-off of 15000 files: $(cat "$workdir/pings") ms"
  [ "$slowest_ping" -le 500 ] || fail "a ping waited $slowest_ping ms for its answer"
}

hand_off
# Every file in the order given: the first plays, the rest wait behind it.
printf '%s\n' "${files[@]}" >"$workdir/given"
queue entries >"$workdir/queued"
diff <(tr 'A-Z' 'a-z' <"$workdir/given") <(tr 'A-Z' 'a-z' <"$workdir/queued") >/dev/null ||
  fail "the queue is not the files in the order given: $(diff <(tr 'A-Z' 'a-z' <"$workdir/given") <(tr 'A-Z' 'a-z' <"$workdir/queued") | head -5)"

# Stopped and cleared, then handed over again and stopped and cleared, the
# player holds no more than after the first.
stopped() { gdbus call --session -d org.mpris.MediaPlayer2.orvelline -o /org/mpris/MediaPlayer2 \
  -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player PlaybackStatus | grep -q Stopped; }
stop_and_clear() {
  gdbus call --session -d org.mpris.MediaPlayer2.orvelline -o /org/mpris/MediaPlayer2 \
    -m org.mpris.MediaPlayer2.Player.Stop >/dev/null
  eventually stopped || fail "Stop did not stop the player"
  xdotool mousemove --window "$wid" "$QUEUE_X" "$(entry_y 0)" click --repeat 2 --delay 80 1
  empty() { [ "$(queue)" = 0 ]; }
  eventually empty || fail "the double-click left $(queue) entries"
}
stop_and_clear
first=$(resident)
hand_off
stop_and_clear
second=$(resident)
echo "resident after the first hand-off: $first kB, after the second: $second kB"
[ $((second - first)) -le 8192 ] || fail "the second hand-off left the player $((second - first)) kB larger"
sleep 1
# ThreadSanitizer's own thread wakes ten times a second: idle is not counted under it.
if ! ldd "$program" | grep -q libtsan; then
  woke=$(wakeups_in 2)
  [ "$woke" -le 10 ] || fail "the player woke $woke times in 2 s after the hand-off"
fi

# A player that does not answer: the copy gives up on it and says so.
kill -STOP "$pid"
code=0
(cd "$workdir" && exec "$program" "${files[@]:0:10}") >"$workdir/out" 2>"$workdir/err" || code=$?
kill -CONT "$pid"
[ "$code" = 1 ] || fail "the start beside a player that does not answer exited with $code"
grep -q "did not answer" "$workdir/err" || fail "the start beside a player that does not answer said: $(cat "$workdir/err")"
echo "PASS"
