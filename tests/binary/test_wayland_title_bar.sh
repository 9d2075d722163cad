# On Wayland under Weston's desktop shell, where the program draws its own
# title bar (libdecor): the window has its title bar from its first frame,
# and keeps it while nothing is repainted. The title bar shows as the part of
# the output that changed above the program's own picture.
# Exits 77 (skipped), saying why, when no Weston can run here.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
# No panel and a plain background: nothing else on the output changes.
cat >"$workdir/weston.ini" <<'INI'
[shell]
panel-position=none
background-color=0xff204060
INI
start_weston desktop-shell.so --config="$workdir/weston.ini" --width=640 --height=520
sleep 0.5
shot empty

mkdir -p "$workdir/music"
start_on_weston "$program" music

# The changed part of the output, as WxH+X+Y.
changed() {
  compare "$workdir/empty.png" "$workdir/$1.png" -compose src -highlight-color white -lowlight-color black \
    "$workdir/.diff.png" 2>/dev/null || true
  convert "$workdir/.diff.png" -trim -format '%wx%h+%X+%Y' info: 2>/dev/null
}
# The program's picture is 393 x 301 (its 401 x 328 window less the frame the
# platform counts); its title bar adds rows above it.
whole() {
  local g w h
  g=$(changed "$1")
  w=${g%%x*} h=${g#*x} h=${h%%+*}
  [ -n "$w" ] && [ "$w" -ge 393 ] && [ "$h" -ge $((301 + 16)) ]
}
framed() { shot framed; whole framed; }
eventually framed || fail "the window did not show with a title bar: the changed part is $(changed framed)"
# Nothing repaints the window from here on: the title bar stays.
sleep 1
shot settled
whole settled || fail "the title bar went: the changed part is $(changed settled)"

kill "$pid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after SIGTERM"
echo "PASS"
