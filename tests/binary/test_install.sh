# Installed into a fresh prefix, the program finds its help from any folder
# and its media engine, and the desktop entry, the icons, the AppStream
# metainfo and the manual page are in their places and valid.
source "$(dirname "$0")/lib.sh"
program=$1
build=$(dirname "$program")

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
log=$(cmake --install "$build" --prefix "$prefix") || fail "cmake --install"
metainfo=share/metainfo/org.orvelline.orvelline.metainfo.xml
for f in bin/orvelline share/orvelline/orvelline.hlp share/applications/orvelline.desktop \
         share/icons/hicolor/32x32/apps/orvelline.png share/icons/hicolor/scalable/apps/orvelline.svg \
         "$metainfo" share/man/man1/orvelline.1; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/orvelline" ] || fail "the program is not executable"

# The icon at every size of the theme, all drawn from the window icon's
# 32-pixel image: a blue disc with a white play mark on a clear ground.
icons="$prefix/share/icons/hicolor"
[ "$(convert "$icons/32x32/apps/orvelline.png" -format '%[pixel:p{16,16}] %[pixel:p{5,16}] %[pixel:p{0,0}]' info:)" \
  = "srgba(255,255,255,1) srgba(0,0,255,1) srgba(0,0,0,0)" ] || fail "the 32-pixel icon is not the window icon's image"
for size in 16 22 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/orvelline.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  identify -format "%w x %h %m %A" "$png" | grep -qx "$size x $size PNG True" || fail "the $size-pixel icon is not a $size x $size PNG with alpha"
  # Each pixel the mean of those it covers, as ImageMagick's box scaling gives it.
  convert "$icons/32x32/apps/orvelline.png" -scale "${size}x${size}" "$prefix/reference.png"
  diff=$(compare -fuzz 2% -metric AE "$prefix/reference.png" "$png" null: 2>&1 || true)
  [ "$diff" = 0 ] || fail "the $size-pixel icon is not the 32-pixel image scaled: $diff pixels differ"
done
# The scalable icon is the same design in shapes: at 32 pixels it is the
# window icon's image but for its edges, and at 256 its edges are smooth.
svg="$icons/scalable/apps/orvelline.svg"
rsvg-convert -w 32 -h 32 "$svg" -o "$prefix/rendered.png" || fail "the SVG icon does not render"
diff=$(compare -fuzz 30% -metric AE "$prefix/rendered.png" "$icons/32x32/apps/orvelline.png" null: 2>&1 || true)
[ "$diff" -le 100 ] || fail "the SVG icon at 32 pixels is not the window icon's design: $diff of 1024 pixels differ"
rsvg-convert -w 256 -h 256 "$svg" -o "$prefix/rendered.png" || fail "the SVG icon does not render at 256 pixels"
colours=$(convert "$prefix/rendered.png" -format %k info:)
[ "$colours" -gt 100 ] || fail "the SVG icon at 256 pixels is drawn in squares: $colours colours"

# The metainfo passes AppStream's validator with nothing to remark, and names
# the desktop entry and the media types.
report=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1) || fail "appstreamcli validate: $report"
if grep -E "^[EWI]:" <<<"$report"; then fail "appstreamcli validate: $report"; fi
grep -q "<launchable type=\"desktop-id\">orvelline.desktop</launchable>" "$prefix/$metainfo" || fail "metainfo launchable"
grep -q '<release version="1.0.0"' "$prefix/$metainfo" || fail "metainfo release"
for type in audio/x-wav audio/midi video/x-msvideo; do
  grep -q "<mediatype>$type</mediatype>" "$prefix/$metainfo" || fail "metainfo MIME type $type"
done

# The install updates the prefix's desktop database and icon cache, and says
# so: the desktop then offers the program for each of its types, with only
# the prefix on its search paths.
grep -qx -- "-- Updated the desktop database: $prefix/share/applications" <<<"$log" || fail "no desktop database update told: $log"
grep -qx -- "-- Updated the icon cache: $prefix/share/icons/hicolor" <<<"$log" || fail "no icon cache update told: $log"
[ -s "$icons/icon-theme.cache" ] || fail "no icon cache in the prefix"
mkdir -p "$prefix/empty"
for type in audio/x-wav audio/midi video/x-msvideo; do
  offered=$(PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$prefix/empty" XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_HOME="$prefix/empty" \
              XDG_CONFIG_DIRS="$prefix/empty" gio mime "$type" 2>&1) || true
  grep -q "^Default application for .*: orvelline.desktop$" <<<"$offered" || fail "gio mime $type: $offered"
done
# Without the tools, the install still succeeds and says what it left undone.
mkdir -p "$prefix/tools"
ln -s "$(command -v cmake)" "$prefix/tools/cmake"
log=$(PATH="$prefix/tools" cmake --install "$build" --prefix "$prefix/bare") || fail "cmake --install without the cache tools"
for tool in update-desktop-database gtk-update-icon-cache; do
  grep -q -- "^-- $tool not found" <<<"$log" || fail "the install did not say that $tool is missing: $log"
done
[ -f "$prefix/bare/share/applications/orvelline.desktop" ] || fail "the install without the cache tools installed no desktop entry"

# The installed program finds its media engine for --version too.
"$prefix/bin/orvelline" --version | grep -qx "Media engine: GStreamer [0-9.]*" || fail "--version: $("$prefix/bin/orvelline" --version)"

# The manual page formats without a warning and tells the options, settings and keys.
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/orvelline.1" 2>"$prefix/man.err") || fail "man -l: $(cat "$prefix/man.err")"
[ ! -s "$prefix/man.err" ] || fail "man -l: $(cat "$prefix/man.err")"
# mandoc's lint finds nothing to remark, not even of style.
lint=$(mandoc -T lint -W style "$prefix/share/man/man1/orvelline.1" 2>&1) || fail "mandoc -T lint: $lint"
[ -z "$lint" ] || fail "mandoc -T lint: $lint"
for word in SYNOPSIS OPTIONS KEYS ENVIRONMENT FILES --new-window --help --version ORVELLINE_AUDIO_SINK ORVELLINE_SCALE \
            DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER orvelline-gst.so orvelline-synth.so orvelline-bus.so \
            orvelline-a11y.so orvelline-text.so orvelline.hlp Play/Pause \
            "Orvelline $("$prefix/bin/orvelline" --version | sed -n 's/^Orvelline //p')"; do
  grep -qF -- "$word" <<<"$page" || fail "the manual page does not tell $word"
done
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
