# A window's legacy name (WM_NAME, WM_ICON_NAME) is in the ICCCM's own forms
# beside the UTF-8 _NET_WM_NAME: a Latin-1 STRING where every character has
# one, else COMPOUND_TEXT; never UTF-8 bytes typed as STRING. Video windows
# carry their file's name.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
# Each case: a file name, the type its window's WM_NAME takes, and its bytes.
cases=(
  "Café.avi|STRING|0x43, 0x61, 0x66, 0xe9, 0x2e, 0x61, 0x76, 0x69"
  "Ωmega.avi|COMPOUND_TEXT|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name type bytes <<<"$entry"
  rm -rf "$workdir/Clips"; mkdir -p "$workdir/Clips"
  gst-launch-1.0 -q videotestsrc num-buffers=100 ! video/x-raw,format=I420,width=160,height=120,framerate=10/1 \
    ! avimux ! filesink location="$workdir/Clips/$name" >/dev/null || fail "cannot make the test video"
  start_program "$program" Clips -- "$name"
  main=$(wait_window Orvelline) || fail "$name: no main window"
  video=$(wait_window "$name") || fail "$name: no video window"
  for property in WM_NAME WM_ICON_NAME; do
    got=$(xprop -id "$video" -f "$property" 8x "$property")
    grep -q "^$property($type) = " <<<"$got" || fail "$name: $got, not of type $type"
    [ -z "$bytes" ] || [ "$got" = "$property($type) = $bytes" ] || fail "$name: $got, not $bytes"
  done
  xprop -id "$video" _NET_WM_NAME | grep -qF "_NET_WM_NAME(UTF8_STRING) = \"$name\"" ||
    fail "$name: $(xprop -id "$video" _NET_WM_NAME)"
  xprop -id "$main" WM_NAME | grep -qx 'WM_NAME(STRING) = "Orvelline"' || fail "main window: $(xprop -id "$main" WM_NAME)"
  "$TOOLS_DIR/x_close_window" "$main"
  wait_exit
  [ "$exit_code" = 0 ] || fail "$name: exit code $exit_code after close"
done
echo "PASS"
