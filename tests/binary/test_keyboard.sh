# The real window by keys alone, with no mouse event at all: Tab to the
# browser (its focus frame shows), a folder entered, two files queued, the
# second removed again and the queue played through. The wave file the
# sink writes anew for each file then holds what played last: the first
# file's 2 s, not the second's half second.
source "$(dirname "$0")/lib.sh"
program=$1

# The browser: client (14, 32) 126 x 160; the now-playing text: (98, 224) 252 x 32; below the
# 19-pixel menu bar.
BROWSER=126x160+14+51 NOW_PLAYING=252x32+98+243

# The length in milliseconds of what the sink wrote, as sox reads it.
sink_ms() { soxi -D "$workdir/out.wav" 2>/dev/null | awk '{ printf "%d", $1 * 1000 }'; }

workdir=$(mktemp -d)
mkdir -p "$workdir/Music/Live"
make_wave "$workdir/Music/Live/a.wav" 16000  # 2 s
make_wave "$workdir/Music/Live/b.wav" 4000   # 0.5 s
start_window_manager || fail "Openbox did not start"
ORVELLINE_AUDIO_SINK="wavenc ! filesink sync=true location=$workdir/out.wav" \
  start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir/Music"
xdotool windowfocus --sync "$wid"

# From ">>", four Tabs reach the browser: Add All, the volume pair, the browser.
xdotool key Tab Tab Tab Tab
framed() { shot framed; [ "$(differ start framed $BROWSER)" -gt 0 ]; }
eventually framed || fail "no focus frame in the browser after four Tabs"

# Music holds only the folder Live: End selects it, Enter opens it; then the
# letters select the files and Enter queues each; Tab goes on to the queue,
# End selects its last entry and Delete removes it; Alt+P plays.
xdotool key End Return a Return b Return Tab End Delete alt+p
playing() { shot playing; [ "$(differ start playing $NOW_PLAYING)" -gt 0 ]; }
eventually playing || fail "nothing was named playing after Alt+P"
idle() { shot idle; [ "$(differ start idle $NOW_PLAYING)" = 0 ]; }
eventually idle || fail "the queue did not play to its end: \"No file selected\" did not come back"
ms=$(sink_ms)
[ -n "$ms" ] && [ "$ms" -ge 1900 ] && [ "$ms" -le 2100 ] ||
  fail "the sink holds ${ms:-nothing} ms, not the 2000 of a.wav alone: the removed file played, or a.wav did not"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
