# Without a display (none named, or a server that is not there) the program
# says so on standard error and exits 1 at once: it never runs unseen.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
make_wave "$workdir/a.wav"
unused=$((${DISPLAY#:} + 50))
while [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done
for case in "unset" "dead"; do
  if [ "$case" = unset ]; then
    run=(env -u DISPLAY -u WAYLAND_DISPLAY)
  else
    run=(env -u WAYLAND_DISPLAY DISPLAY=":$unused")
  fi
  code=0
  (cd "$workdir" && XDG_RUNTIME_DIR="$workdir" HOME="$workdir" timeout 20 "${run[@]}" "$program" a.wav) \
    >"$workdir/out" 2>"$workdir/err" || code=$?
  [ "$code" = 1 ] || fail "display $case: exit code $code, not 1"
  grep -q "^orvelline: cannot open the display " "$workdir/err" ||
    fail "display $case: no word of it on standard error: $(cat "$workdir/err")"
  [ ! -s "$workdir/out" ] || fail "display $case: wrote to standard output: $(cat "$workdir/out")"
done
echo "PASS"
