# --help and --version answer on standard output and exit 0, an unknown
# option is an error with exit code 2, and none of them opens a window or
# speaks to the session bus; after "--" an argument starting with "-" is a file.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1
version=$(sed -n 's/^project(orvelline VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "cannot read the project's version"
gstreamer=$(gst-inspect-1.0 --version | sed -n 's/^\(GStreamer [0-9.]*\)$/\1/p')
[ -n "$gstreamer" ] || fail "cannot read GStreamer's version"

workdir=$(mktemp -d)
export HOME=$workdir
# Every window made on the display and every client of the session bus, logged.
xev -root -event substructure -event property >"$workdir/x.log" 2>&1 &
xev=$!
dbus-monitor --session >"$workdir/bus.log" 2>&1 &
monitor=$!
trap 'kill $xev $monitor 2>/dev/null; cleanup' EXIT
# A mark on the root window and a call on the bus open and close the span
# watched, made again until each log shows it (the watchers may start late).
mark() {
  mark_name=ORV_TEST_$1 mark_call=$2
  eventually marked || fail "the display's and the bus's logs never showed the mark $1"
}
marked() {
  xprop -root -f "$mark_name" 8s -set "$mark_name" "$mark_name"
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m "org.freedesktop.DBus.$mark_call" >/dev/null
  sleep 0.1
  grep -q "$mark_name" "$workdir/x.log" && grep -q "member=$mark_call" "$workdir/bus.log"
}
mark START GetId

# Runs the program with the arguments given, ended after 20 s (exit code 124)
# if it waits for more; sets $out, $err and $code.
run() {
  code=0
  timeout 20 "$program" "$@" >"$workdir/out" 2>"$workdir/err" </dev/null || code=$?
  out=$(cat "$workdir/out")
  err=$(cat "$workdir/err")
}

run --help
[ "$code" = 0 ] || fail "--help: exit code $code"
[ -z "$err" ] || fail "--help wrote to standard error: $err"
[ "$(head -n1 <<<"$out")" = "Usage: orvelline [--new-window] [--] [FILE...]" ] || fail "--help: $out"
for word in --new-window --version ORVELLINE_AUDIO_SINK ORVELLINE_SOUNDFONT ORVELLINE_SCALE GDK_SCALE Xft.dpi; do
  grep -q -- "$word" <<<"$out" || fail "--help does not name $word"
done
# With files, and while a bus is there to hand them to.
run a.wav --help b.wav
[ "$code" = 0 ] && [ -n "$out" ] && [ -z "$err" ] || fail "--help among files: exit code $code, $err"

expected=$(printf 'Orvelline %s\nMedia engine: %s' "$version" "$gstreamer")
for args in "--version" "--version a.wav"; do
  # shellcheck disable=SC2086
  run $args
  [ "$code" = 0 ] || fail "$args: exit code $code"
  [ "$out" = "$expected" ] || fail "$args printed '$out', not '$expected'"
  [ -z "$err" ] || fail "$args wrote to standard error: $err"
done
code=0
out=$(env -u DISPLAY timeout 20 "$program" --version 2>&1) || code=$?
[ "$code" = 0 ] && [ "$out" = "$expected" ] || fail "--version without a display: exit code $code, $out"

# An answer that cannot be written is an error.
for option in --help --version; do
  code=0
  err=$(timeout 20 "$program" "$option" 2>&1 >/dev/full) || code=$?
  [ "$code" = 1 ] || fail "$option >/dev/full: exit code $code, not 1"
  grep -qF "cannot write the answer to standard output: No space left on device" <<<"$err" ||
    fail "$option >/dev/full: standard error says '$err'"
done

for option in -x --bogus - --new-window=1 -h; do
  run "$option" a.wav
  [ "$code" = 2 ] || fail "$option: exit code $code, not 2"
  [ -z "$out" ] || fail "$option wrote to standard output: $out"
  grep -qF "unknown option '$option'" <<<"$err" || fail "$option: standard error says '$err'"
done

mark END ListNames
span=$(sed -n '/ORV_TEST_START/,/ORV_TEST_END/p' "$workdir/x.log")
if grep -q CreateNotify <<<"$span"; then fail "a window was made: $(grep -A2 CreateNotify <<<"$span")"; fi
# Each mark's call is a connection of its own: in the span from the first
# opening call to the first closing one, the connections of the opening
# calls made again and that of the closing call.
span=$(sed -n '/member=GetId/,/member=ListNames/p' "$workdir/bus.log")
hellos=$(grep -c "member=Hello" <<<"$span" || true)
marks=$(grep -c "member=GetId" <<<"$span" || true)
[ "$hellos" = "$marks" ] || fail "$((hellos - marks)) connections to the session bus besides the marks'"

# After "--", "-x.avi" is a file: it plays in a window titled with its name.
mkdir -p "$workdir/Clips"
gst-launch-1.0 -q videotestsrc num-buffers=40 ! video/x-raw,format=I420,width=160,height=120,framerate=10/1 \
  ! avimux ! filesink location="$workdir/Clips/-x.avi" >/dev/null || fail "cannot make the test video"
start_program "$program" Clips -- -x.avi
wait_window Orvelline >/dev/null || fail "no main window for -- -x.avi"
wait_window "-x\\.avi" >/dev/null || fail "-x.avi given after -- does not play"
grep -q CreateNotify "$workdir/x.log" || fail "the display's log does not show windows made"
echo "PASS"
