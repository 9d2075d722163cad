# Installed into a fresh prefix, the program finds its help from any folder
# and its media engine, and the desktop entry and icon are in their places.
source "$(dirname "$0")/lib.sh"
program=$1
build=$(dirname "$program")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/orvelline share/orvelline/orvelline.hlp share/applications/orvelline.desktop \
         share/icons/hicolor/32x32/apps/orvelline.png; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/orvelline" ] || fail "the program is not executable"
identify -format "%w x %h %m" "$prefix/share/icons/hicolor/32x32/apps/orvelline.png" | grep -qx "32 x 32 PNG" \
  || fail "the icon is not a 32 x 32 PNG"
report=$(desktop-file-validate "$prefix/share/applications/orvelline.desktop" 2>&1) || fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
entry="$prefix/share/applications/orvelline.desktop"
grep -qx "Exec=orvelline %F" "$entry" || fail "Exec line"
grep -q "^Categories=.*AudioVideo;" "$entry" || fail "category"
for type in audio/x-wav audio/midi video/x-msvideo; do grep -q "^MimeType=.*$type;" "$entry" || fail "MIME type $type"; done
# Each extension the player takes is of a type the entry claims, where the MIME database knows it.
globs=/usr/share/mime/globs2
if [ -r "$globs" ]; then
  for ext in wav mid midi kar rmi avi divx; do
    type=$(grep -i ":\*\.$ext\(:\|\$\)" "$globs" | head -1 | cut -d: -f2 || true)
    [ -z "$type" ] || grep -q "^MimeType=\(.*;\)\?$type;" "$entry" || fail "no MIME type for .$ext ($type)"
  done
fi

# From an empty folder, F1 shows the installed help's contents, not the not-found text.
start_program "$prefix/bin/orvelline"
wid=$(wait_window Orvelline) || fail "the installed program shows no window"
xdotool mousemove --window "$wid" 300 280 key F1
wait_window "Orvelline Help" >/dev/null || fail "the installed program did not find its help"
# The About box names the media engine: the installed program opens the
# installed engine module for it.
module=$(find "$prefix" -name orvelline-gst.so)
[ -n "$module" ] || fail "the engine module is not installed"
xdotool key ctrl+a
wait_window "About Orvelline" >/dev/null || fail "no About box"
grep -q "$module" /proc/"$pid"/maps || fail "the installed program did not open $module"
xdotool key Return
"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
