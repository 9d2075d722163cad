# A new user in a folder of wave files: a double-click on a folder enters it,
# Add All fills the queue, and a click on a queue entry shows its full path
# in the title.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
mkdir -p "$workdir/Music/Live"
for name in a b c; do make_wave "$workdir/Music/Live/$name.wav"; done
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir/Music"

# The browser lists the drives, "[..]" and "[Live]", in that order.
live=$(($(count_extra_drives) + 2))
[ "$live" -lt 9 ] || { echo "SKIP: too many drives to see [Live] without scrolling"; exit 0; }
xdotool mousemove --window "$wid" $BROWSER_X "$(entry_y $live)" click --repeat 2 --delay 80 1

# Add All, then each queue entry in turn in the title.
xdotool mousemove --window "$wid" 196 111 click 1
dir=$(cd "$workdir/Music/Live" && pwd -P | tr 'A-Z' 'a-z' | tr '/' '\\')
for i in 0 1 2; do
  name=$(printf '%s' abc | cut -c$((i + 1)))
  want="c:$dir\\$name.wav"
  xdotool mousemove --window "$wid" $QUEUE_X "$(entry_y $i)" click 1
  titled() { [ "$(xdotool getwindowname "$wid")" = "$want" ]; }
  eventually titled || fail "queue entry $i: title '$(xdotool getwindowname "$wid")', wanted '$want'"
done

# The peek ends after two seconds.
back() { [ "$(xdotool getwindowname "$wid")" = Orvelline ]; }
eventually back || fail "the title stayed '$(xdotool getwindowname "$wid")'"
echo "PASS"
