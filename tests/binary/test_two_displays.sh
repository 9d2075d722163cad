# One user on two displays with one session bus: a start on the second
# display opens a window there, as the player of that display, and files
# given to a later start on a display go to that display's player only.
# Each player holds a media player name: the first the plain one, the
# second one with its own suffix.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1

first_display=$DISPLAY
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
[ -s "$fdfile" ] || fail "the second Xvfb did not start"
second_display=":$(head -n1 "$fdfile")"
second_pid=
finish() {
  if [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null; then
    for _ in $(seq 40); do kill -0 "$second_pid" 2>/dev/null || break; sleep 0.05; done
  fi
  kill $xvfb 2>/dev/null
  rm -f "$fdfile"
  cleanup
}
trap finish EXIT

workdir=$(mktemp -d)
mkdir -p "$workdir/Music"
for name in a b c; do make_wave "$workdir/Music/$name.wav" 4800000; done  # ten minutes each

start_program "$program" Music
first_pid=$pid
wait_window Orvelline >/dev/null || fail "no window on the first display"
# A player's property, by the name it holds after org.mpris.MediaPlayer2.
property() { gdbus call --session -d "org.mpris.MediaPlayer2.$1" -o /org/mpris/MediaPlayer2 \
  -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$2" 2>/dev/null; }
title() { property "$1" Metadata | sed -n "s/.*'xesam:title': <'\([^']*\)'>.*/\1/p"; }
request() { gdbus call --session -d "org.mpris.MediaPlayer2.$1" -o /org/mpris/MediaPlayer2 \
  -m "org.mpris.MediaPlayer2.Player.$2" >/dev/null; }
titles() { echo "first: '$(title orvelline)', second: '$(title "$second_name")'"; }
on_bus() { property orvelline PlaybackStatus | grep -q Stopped; }
eventually on_bus || fail "the first player is not on the bus"

# The second display's first start: a window of its own, playing its file.
(cd "$workdir/Music" && DISPLAY=$second_display exec "$program" a.wav) &
second_pid=$!
DISPLAY=$second_display wait_window Orvelline >/dev/null || fail "a start on the second display opened no window there"
kill -0 "$second_pid" || fail "the start on the second display ended"
second_name=orvelline.instance$second_pid
playing_a() { [ "$(title "$second_name")" = a ]; }
eventually playing_a || fail "the second display's player: $(titles)"
property orvelline PlaybackStatus | grep -q Stopped || fail "the first player was handed a.wav: $(titles)"

# A later start on each display hands its file to the player there and ends.
(cd "$workdir/Music" && DISPLAY=$second_display exec "$program" b.wav) || fail "the hand-off on the second display exited with $?"
(cd "$workdir/Music" && DISPLAY=$first_display exec "$program" c.wav) || fail "the hand-off on the first display exited with $?"
playing_c() { [ "$(title orvelline)" = c ]; }
eventually playing_c || fail "the first display's player: $(titles)"
# b waits behind a on the second display; nothing else joined either.
request "$second_name" Next
playing_b() { [ "$(title "$second_name")" = b ]; }
eventually playing_b || fail "b did not follow a on the second display: $(titles)"
request orvelline Next
stopped() { property orvelline PlaybackStatus | grep -q Stopped; }
eventually stopped || fail "the first display's queue held more than c: $(titles)"
[ "$(DISPLAY=$second_display xdotool search --onlyvisible --name '^Orvelline$' | wc -l)" = 1 ] || fail "more than one window on the second display"
[ "$(xdotool search --onlyvisible --name '^Orvelline$' | wc -l)" = 1 ] || fail "more than one window on the first display"
echo "PASS"
