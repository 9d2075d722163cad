# On Wayland: Weston, nested in the test's X display under its kiosk shell
# (which puts the window at the corner of its output), with the program on
# SDL's Wayland driver. The window shows its start-up picture and takes the
# mouse and the keyboard: Add All and Play are acted on, Tab moves the focus.
# Exits 77 (skipped), saying why, when no Weston can run here.
source "$(dirname "$0")/lib.sh"
program=$1

start_weston kiosk-shell.so --width=600 --height=500
# Weston draws its pointer into the output: kept out of the program's window.
xdotool mousemove --window "$wid" 590 490

mkdir -p "$workdir/music"
make_wave "$workdir/music/a.wav" 80000  # ten seconds
start_on_weston "$program" music
wait_drawn "$workdir/music"

# Tab: the focus mark leaves ">>" for "Add All >".
xdotool key Tab
tabbed() { shot tabbed; [ "$(differ start tabbed 35x24+154+67)" -gt 0 ] && [ "$(differ start tabbed 84x24+154+99)" -gt 0 ]; }
eventually tabbed || fail "Tab did not move the focus mark from >> to Add All"

# Add All queues a.wav: the queue (window 252,51) shows it.
shot before
xdotool mousemove --window "$wid" 196 111 click 1 mousemove --window "$wid" 590 490
queued() { shot queued; [ "$(differ before queued 120x20+254+53)" -gt 0 ]; }
eventually queued || fail "Add All was not acted on"
# Play: Now Playing (window 98,243) names the file.
xdotool mousemove --window "$wid" 42 221 click 1 mousemove --window "$wid" 590 490
playing() { shot playing; [ "$(differ queued playing 250x30+98+243)" -gt 0 ]; }
eventually playing || fail "Play was not acted on"

kill "$pid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after SIGTERM"
echo "PASS"
