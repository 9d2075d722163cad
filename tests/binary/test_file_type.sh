# The File Type menu, operated as a new user would: the mouse chooses
# "Midi (.mid)", then Alt+F and the keys choose "Video (.avi)"; the check mark
# moves each time.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
wait_drawn "$workdir"

# Opens the popup with the mouse; sets $left and $top of its frame from what changed.
open_popup() {
  shot closed
  xdotool mousemove --window "$wid" 110 9 click 1
  popup_shown() {
    shot open
    local box
    box=$(convert "$workdir/closed.png" "$workdir/open.png" -compose difference -composite -crop 393x282+0+19 +repage \
      -threshold 0 -trim -format '%X %Y %w %h' info: 2>/dev/null) || return 1
    read -r left top width height <<<"${box//+/}"
    top=$((top + 19))  # below the menu bar, whose pressed title changes too
    [ "$width" -gt 40 ] && [ "$height" -gt 50 ] || return 1
    # A popup mapped but not yet painted is dark: wait for its light face.
    local light
    light=$(convert "$workdir/open.png" -crop "$((width - 6))x$((height - 6))+$((left + 3))+$((top + 3))" +repage \
      -colorspace Gray -format '%[fx:mean > 0.6]' info:) || return 1
    [ "$light" = 1 ]
  }
  eventually popup_shown || fail "the File Type popup did not open"
}

# Dark pixels in the check column of popup item $1 (items are 18 pixels high inside a 3-pixel frame).
marked() {
  local y=$((top + 3 + 18 * $1))
  convert "$workdir/open.png" -crop "16x18+$((left + 3))+$y" +repage -colorspace Gray -threshold 40% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

expect_mark() {
  open_popup
  for item in 0 1 2; do
    n=$(marked $item)
    if [ "$item" = "$1" ]; then [ "$n" -gt 3 ] || fail "no check mark on item $item ($n dark pixels)"
    else [ "$n" = 0 ] || fail "a check mark on item $item ($n dark pixels)"; fi
  done
  xdotool key Escape key Escape
  popup_gone() { shot now; [ "$(differ now closed 393x300+0+0)" = 0 ]; }
  eventually popup_gone || fail "the File Type popup did not close"
}

expect_mark 2                                          # "Wave (.wav)" at start
open_popup
# A chosen item closes the popup: the menu bar is as it was before the popup
# opened, and what the popup covered shows again.
chosen() {
  closed_again() {
    shot now
    [ "$(differ now closed 393x19+0+0)" = 0 ] && [ "$(differ now open "${width}x${height}+${left}+${top}")" -gt 0 ]
  }
  eventually closed_again || fail "the File Type popup did not close after choosing $1"
}
xdotool mousemove --window "$wid" $((left + 30)) $((top + 3 + 18 + 9)) click 1   # "Midi (.mid)"
chosen "Midi (.mid)"
expect_mark 1
xdotool key alt+f Down Up Return                       # "Video (.avi)", the first item
chosen "Video (.avi)"
expect_mark 0
echo "PASS"
