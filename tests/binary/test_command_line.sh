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
sleep 0.5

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
for word in --new-window --version ORVELLINE_AUDIO_SINK ORVELLINE_SCALE GDK_SCALE Xft.dpi; do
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

for option in -x --bogus - --new-window=1 -h; do
  run "$option" a.wav
  [ "$code" = 2 ] || fail "$option: exit code $code, not 2"
  [ -z "$out" ] || fail "$option wrote to standard output: $out"
  grep -qF "unknown option '$option'" <<<"$err" || fail "$option: standard error says '$err'"
done

# Only now may a window be made: the mark on the root window closes the span watched.
xprop -root -f ORV_TEST_MARK 8s -set ORV_TEST_MARK done
gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.ListNames >/dev/null
marked() { grep -q ORV_TEST_MARK "$workdir/x.log" && grep -q "member=ListNames" "$workdir/bus.log"; }
eventually marked || fail "the display's and the bus's logs never showed the mark"
before=$(sed -n '/ORV_TEST_MARK/q;p' "$workdir/x.log")
if grep -q CreateNotify <<<"$before"; then fail "a window was made: $(grep -A2 CreateNotify <<<"$before")"; fi
hellos=$(sed -n '/member=ListNames/q;p' "$workdir/bus.log" | grep -c "member=Hello" || true)
[ "$hellos" = 1 ] || fail "$((hellos - 1)) connections to the session bus besides the mark's"

# After "--", "-x.avi" is a file: it plays in a window titled with its name.
mkdir -p "$workdir/Clips"
gst-launch-1.0 -q videotestsrc num-buffers=40 ! video/x-raw,format=I420,width=160,height=120,framerate=10/1 \
  ! avimux ! filesink location="$workdir/Clips/-x.avi" >/dev/null || fail "cannot make the test video"
start_program "$program" Clips -- -x.avi
wait_window Orvelline >/dev/null || fail "no main window for -- -x.avi"
wait_window "-x\\.avi" >/dev/null || fail "-x.avi given after -- does not play"
grep -q CreateNotify "$workdir/x.log" || fail "the display's log does not show windows made"
echo "PASS"
