# On a private session bus, a remote-control tool plays, pauses and skips a
# real queue, and the sound written holds what was played: all of a, part of
# b, all of c. A second start with a file hands it to this copy and exits.
# Every item that starts after another is announced as a seek, the position
# never as a changed property but read live, and a name not in UTF-8 has a
# well-formed title.
[ -n "${ORV_PRIVATE_BUS:-}" ] || exec env ORV_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
program=$1
command -v playerctl >/dev/null || fail "playerctl is not installed"

out=$(mktemp)
export ORVELLINE_AUDIO_SINK="audioconvert ! audio/x-raw,format=U8,channels=1,rate=8000 ! filesink sync=true buffer-mode=unbuffered append=true location=$out"
# Two seconds each, of three different constant levels, in the folder the
# program starts in.
workdir=$(mktemp -d)
mkdir -p "$workdir/Music"
samples=16000
make_level_wave() {
  make_wave "$1" $samples
  # The samples, after the 44-byte header, at the level $2 (octal).
  head -c 44 "$1" >"$1.tmp"; head -c $samples /dev/zero | tr '\0' "\\$2" >>"$1.tmp"; mv "$1.tmp" "$1"
}
make_level_wave "$workdir/Music/a.wav" 100
make_level_wave "$workdir/Music/b.wav" 300
make_level_wave "$workdir/Music/c.wav" 40
export HOME=$workdir
(cd "$workdir/Music" && exec "$program") &
pid=$!
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
pc() { playerctl -p orvelline "$@" 2>/dev/null; }
is() { [ "$(pc status)" = "$1" ]; }
titled() { [ "$(pc metadata xesam:title)" = "$1" ]; }
eventually is Stopped || fail "the player is not on the bus"
signals=$(mktemp)
stdbuf -oL gdbus monitor --session --dest org.mpris.MediaPlayer2.orvelline >"$signals" 2>/dev/null &
monitor=$!
wait_drawn "$workdir/Music"
xdotool mousemove --window "$wid" 196 111 click 1  # Add All
queued() { gdbus call --session -d org.mpris.MediaPlayer2.orvelline -o /org/mpris/MediaPlayer2 \
  -m org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player CanGoNext | grep -q true; }
eventually queued || fail "Add All queued nothing"

pc play
eventually is Playing || fail "play: status $(pc status)"
eventually titled a || fail "play: title $(pc metadata xesam:title)"
written() { [ "$(stat -c %s "$out")" -gt "$1" ]; }
eventually written 0 || fail "play: nothing written"
pc pause
eventually is Paused || fail "pause: status $(pc status)"
size=$(stat -c %s "$out")
sleep 1
[ "$(stat -c %s "$out")" = "$size" ] || fail "sound went on while paused"
pc play
eventually is Playing || fail "resume: status $(pc status)"
# a ends and b follows; Next skips b for c.
eventually titled b || fail "advance: title $(pc metadata xesam:title)"
eventually written $samples || fail "advance: nothing of b written"
pc next
eventually titled c || fail "next: title $(pc metadata xesam:title)"
# The position is where c is when asked, not the second the window last published.
positions=$(for _ in 1 2 3 4; do pc position; sleep 0.15; done)
[ "$(sort -u <<<"$positions" | wc -l)" -ge 3 ] || fail "positions read 150 ms apart: $positions"
eventually is Stopped || fail "end: status $(pc status)"

# Idle on the bus, the program sleeps: its threads wake at most a few times in two seconds.
switches() { cat /proc/"$pid"/task/*/status | awk '/voluntary_ctxt_switches/ {n += $2} END {print n}'; }
before=$(switches)
sleep 2
after=$(switches)
[ $((after - before)) -le 10 ] || fail "idle program on the bus woke $((after - before)) times in 2 s"

# Another start with a file gives it to this copy and ends at once.
"$program" "$workdir/Music/b.wav" || fail "second start exited with $?"
eventually titled b || fail "handed-over file not playing: $(pc metadata xesam:title)"
# A Latin-1 name: its title with U+FFFD, its URL escaped; Next on the only entry stops.
odd=$(printf 'caf\xe9')
cp "$workdir/Music/b.wav" "$workdir/Music/$odd.wav"
"$program" "$workdir/Music/$odd.wav" || fail "second start with $odd.wav exited with $?"
eventually titled "$(printf 'caf\xef\xbf\xbd')" || fail "title of $odd.wav: $(pc metadata xesam:title)"
[ "$(pc metadata xesam:url)" = "file://$workdir/Music/caf%E9.wav" ] || fail "url: $(pc metadata xesam:url)"
pc next
eventually is Stopped || fail "next on the only entry: status $(pc status)"
gdbus call --session -d org.mpris.MediaPlayer2.orvelline -o /org/mpris/MediaPlayer2 -m org.mpris.MediaPlayer2.Quit >/dev/null
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after Quit"
kill $monitor 2>/dev/null; wait $monitor 2>/dev/null || true
# b after a, c after b, b and the Latin-1 copy handed over.
seeks=$(grep -c 'Player.Seeked' "$signals" || true)
[ "$seeks" -ge 4 ] || fail "$seeks seeks announced: $(cat "$signals")"
grep PropertiesChanged "$signals" | grep -q "'Metadata'" || fail "no changes seen: $(cat "$signals")"
! grep PropertiesChanged "$signals" | grep -q "'Position'" || fail "Position announced: $(grep Position "$signals")"
# Next goes from b to c with no stop announced between them.
between=$(awk "/xesam:title': <'b'>/ {b = 1} /xesam:title': <'c'>/ {exit} b" "$signals")
[ -n "$between" ] || fail "b and c not announced: $(cat "$signals")"
! grep -q "'Stopped'" <<<"$between" || fail "a stop announced between b and c: $between"
rm -f "$signals"

# The runs of equal samples written: a whole, part of b, c whole, then b again.
runs=$(od -An -v -tu1 "$out" | awk '{ for (i = 1; i <= NF; i++) { if ($i != v) { if (n) print v, n; v = $i; n = 0 } n++ } }
  END { if (n) print v, n }')
echo "$runs" | head -5
count=$(wc -l <<<"$runs")
[ "$count" -ge 3 ] || fail "written: $runs"
read -r va na <<<"$(sed -n 1p <<<"$runs")"
read -r vb nb <<<"$(sed -n 2p <<<"$runs")"
read -r vc nc <<<"$(sed -n 3p <<<"$runs")"
[ "$va" != "$vb" ] && [ "$vb" != "$vc" ] && [ "$va" != "$vc" ] || fail "three levels expected: $runs"
[ "$na" = $samples ] || fail "a: $na samples of $samples"
[ "$nb" -gt 0 ] && [ "$nb" -lt $samples ] || fail "b: $nb samples, wanted part of $samples"
[ "$nc" = $samples ] || fail "c: $nc samples of $samples"
rm -f "$out"
echo "PASS"
