# A client of the accessibility API, as a screen reader is: reads the
# program's tree, acts on it and hears its events. Run by
# test_accessibility.sh with the program's pid and the file its sink writes.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

pid, sound = int(sys.argv[1]), sys.argv[2]
failures = []
events = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return ok


def heard(event):
    try:
        name = event.source.name
    except Exception:
        name = None
    events.append((event.type, name, event.detail1, event.any_data))


def pump_until(done, seconds=10):
    context = GLib.MainContext.default()
    give_up = time.time() + seconds
    while time.time() < give_up:
        while context.iteration(False):
            pass
        if done():
            return True
        time.sleep(0.05)
    return done()


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def states(a):
    return set(a.getState().getStates())


def children(a):
    return [a.getChildAtIndex(i) for i in range(a.childCount)]


def named(parent, role, name, nth=0):
    found = [c for c in children(parent) if c.getRole() == role and c.name == name]
    return found[nth] if len(found) > nth else None


def first_of(parent, role):
    return next((c for c in children(parent) if c.getRole() == role), None)


def click(a):
    return a.queryAction().doAction(0)


def sound_size():
    return os.path.getsize(sound) if os.path.exists(sound) else 0


app = None
pump_until(lambda: find_app() is not None)
app = find_app()
if app is None:
    print("FAIL: the program is not on the accessibility bus", file=sys.stderr)
    sys.exit(1)
app.set_cache_mask(Atspi.Cache.NONE)
pyatspi.Registry.registerEventListener(heard, "focus:", "object:state-changed", "object:property-change:accessible-name",
                                       "object:children-changed", "window:activate", "window:create")

check(app.getRole() == pyatspi.ROLE_APPLICATION, "application role")
frame = app.getChildAtIndex(0)
check(frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Orvelline", "main window frame 'Orvelline'")
check(pyatspi.STATE_ACTIVE in states(frame), "main window active")

B = pyatspi.ROLE_PUSH_BUTTON
usable = {pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE}
shown = {pyatspi.STATE_VISIBLE, pyatspi.STATE_SHOWING, pyatspi.STATE_FOCUSABLE}
# name, nth of that name, enabled, key binding
buttons = [("Play", 0, False, "Alt+P"), ("Pause", 0, False, "Alt+U"), ("Skip", 0, False, "Alt+K"),
           ("Stop", 0, False, "Alt+S"), ("Exit", 0, True, "Alt+X"), (">>", 0, True, ""), ("<<", 0, False, ""),
           ("Add All >", 0, True, "Alt+A"), ("<<", 1, True, ""), (">>", 1, True, "")]
for name, nth, enabled, key in buttons:
    b = named(frame, B, name, nth)
    if not check(b is not None, "button %s #%d" % (name, nth)):
        continue
    s = states(b)
    check(shown <= s, "%s shown and focusable: %s" % (name, s))
    check(usable <= s if enabled else not (usable & s), "%s enabled %s: %s" % (name, enabled, s))
    action = b.queryAction()
    check(action.nActions == 1 and action.getName(0) == "click", "%s action click" % name)
    check(action.getKeyBinding(0) == key, "%s key binding %r, wanted %r" % (name, action.getKeyBinding(0), key))
check(named(frame, B, ">>", 0).description == "Select:", "the first >> described by its label")
check(named(frame, B, ">>", 1).description == "Volume:", "the second >> described by its label")

files = named(frame, pyatspi.ROLE_LIST, "Select files:")
queue = named(frame, pyatspi.ROLE_LIST, "Files to play:")
check(files is not None and queue is not None, "both lists by their labels")
entries = [e.name for e in children(files)]
check(entries[-2:] == ["a.wav", "b.wav"], "browser entries %s" % entries)
check(all(e.getRole() == pyatspi.ROLE_LIST_ITEM for e in children(files)), "browser entries are list items")
check(queue.childCount == 0, "queue empty at start")
for text in ["Select files:", "Files to play:", "Now Playing:", "No file selected"]:
    check(named(frame, pyatspi.ROLE_LABEL, text) is not None, "label %r" % text)
progress = first_of(frame, pyatspi.ROLE_PROGRESS_BAR)
volume = first_of(frame, pyatspi.ROLE_SLIDER)
check(progress is not None, "progress bar")
if check(volume is not None and volume.name == "Volume", "volume"):
    v = volume.queryValue()
    check((v.minimumValue, v.maximumValue, v.currentValue) == (1, 15, 8), "volume 1..15 at 8")
    check(Atspi.Value.get_text(volume) == "Volume 8 of 15", "volume text")

bar = first_of(frame, pyatspi.ROLE_MENU_BAR)
if check(bar is not None, "menu bar"):
    check([m.name for m in children(bar)] == ["Parameters", "File Type", "Help"], "menu bar items")
    kinds = named(bar, pyatspi.ROLE_MENU, "File Type")
    items = children(kinds)
    check([i.getRole() for i in items] == [pyatspi.ROLE_CHECK_MENU_ITEM] * 3, "File Type items are check items")
    check([pyatspi.STATE_CHECKED in states(i) for i in items] == [False, False, True], "Wave checked")

# Extents: on screen, inside the frame, the lists side by side.
fx, fy, fw, fh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
lx, ly, lw, lh = files.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
qx, qy, qw, qh = queue.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check(fw > 0 and fh > 0 and fx <= lx and lx + lw <= qx and qx + qw <= fx + fw and fy < ly, "extents of the lists in the frame")
wx, wy, ww, wh = files.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
check((wx, wy) == (lx - fx, ly - fy), "window coordinates are relative to the frame")

# Add All: the queue's entries, heard as added.
events.clear()
click(named(frame, B, "Add All >"))
check(pump_until(lambda: queue.childCount == 2), "Add All queued %d" % queue.childCount)
check([e.name.lower().endswith(n) for e, n in zip(children(queue), ["a.wav", "b.wav"])] == [True, True],
      "queue entries %s" % [e.name for e in children(queue)])
check(pump_until(lambda: sum(1 for e in events if e[0] == "object:children-changed:add") >= 2),
      "children-changed add for the queue")

# Play: sound reaches the sink, Play turns disabled, Now Playing changes its name.
events.clear()
play, pause = named(frame, B, "Play"), named(frame, B, "Pause")
check(pump_until(lambda: pyatspi.STATE_ENABLED in states(play)), "Play enabled once queued")
before = sound_size()
check(click(play), "DoAction on Play")
check(pump_until(lambda: sound_size() > before + 4000), "the sink received sound after Play")
check(pump_until(lambda: any(e[0] == "object:state-changed:enabled" and e[1] == "Play" and e[2] == 0 for e in events)),
      "state-changed when Play became disabled")
check(pump_until(lambda: any(e[0] == "object:property-change:accessible-name" and e[3] == "a" for e in events)),
      "name-changed when Now Playing changed: %s" % [e for e in events if "name" in e[0]])
check(pump_until(lambda: progress.queryValue().maximumValue == 2), "progress bar's length in seconds")

# Pause: the sound stops; the button is Resume now.
check(click(pause), "DoAction on Pause")
check(pump_until(lambda: pause.name == "Resume"), "Pause became Resume: %r" % pause.name)
paused = sound_size()
pump_until(lambda: False, 1)
check(sound_size() == paused, "sound went on while paused")
click(named(frame, B, "Stop"))

# Selecting a browser entry by Selection and pressing >> queues it.
count = queue.childCount
index = [e.name for e in children(files)].index("b.wav")
check(files.querySelection().selectChild(index), "selectChild b.wav")
check(pump_until(lambda: files.querySelection().isChildSelected(index)), "b.wav selected")
check(click(named(frame, B, ">>", 0)), "DoAction on >>")
check(pump_until(lambda: queue.childCount == count + 1 and
                 queue.getChildAtIndex(count).name.lower().endswith("b.wav")), "b.wav queued by >>")

# Focus follows Tab.
events.clear()
subprocess.run(["xdotool", "search", "--name", "^Orvelline$", "windowfocus", "--sync"], check=False)
focused_before = [c.name for c in children(frame) if pyatspi.STATE_FOCUSED in states(c)]
subprocess.run(["xdotool", "key", "Tab"], check=False)
check(pump_until(lambda: any(e[0].startswith("focus") or e[0] == "object:state-changed:focused" and e[2] == 1
                             for e in events)), "focus event after Tab")
focused_after = [c.name for c in children(frame) if pyatspi.STATE_FOCUSED in states(c)]
check(len(focused_after) == 1 and focused_after != focused_before, "focus moved: %s -> %s" % (focused_before, focused_after))

# A volume limit box: an alert with the box's text.
events.clear()
up = named(frame, B, ">>", 1)
for _ in range(8):
    click(up)
    pump_until(lambda: False, 0.1)


def alert():
    return next((w for w in children(app) if w.getRole() == pyatspi.ROLE_ALERT), None)


check(pump_until(lambda: alert() is not None), "a message box appears as an alert")
box = alert()
if box is not None:
    text = box.queryText().getText(0, -1)
    check(box.name == "Volume" and text == "Maximum volume reached", "the alert: %r, %r" % (box.name, text))
    check(any(c.getRole() == pyatspi.ROLE_LABEL and c.name == "Maximum volume reached" for c in children(box)),
          "the alert's label")
    check(pump_until(lambda: any(e[0] == "window:activate" for e in events)), "window:activate for the box")
    ok = named(box, B, "OK")
    check(ok is not None and click(ok), "OK by action")
    check(pump_until(lambda: alert() is None), "the box went away")

# The volume set as a value: the level nearest it; past an end, the box the
# button there gives, and the level at that end.
if volume is not None:
    check(not pyatspi.STATE_READ_ONLY in states(volume), "the volume is not read-only")
    check(Atspi.Value.set_current_value(volume, 11.4), "the volume set to 11.4")
    check(pump_until(lambda: volume.queryValue().currentValue == 11), "the volume at 11: %r" % volume.queryValue().currentValue)
    check(Atspi.Value.get_text(volume) == "Volume 11 of 15", "volume text at 11")
    check(Atspi.Value.set_current_value(volume, -3), "the volume set to -3")
    check(pump_until(lambda: alert() is not None), "a limit box for a volume below the least")
    box = alert()
    if box is not None:
        text = box.queryText().getText(0, -1)
        check(text == "Minimum volume reached", "the limit box: %r" % text)
        check(volume.queryValue().currentValue == 1, "the volume at 1: %r" % volume.queryValue().currentValue)
        click(named(box, B, "OK"))
        check(pump_until(lambda: alert() is None), "the limit box went away")

# File Type by its menu items' actions: the check moves, and is heard moving.
events.clear()
kinds = named(first_of(frame, pyatspi.ROLE_MENU_BAR), pyatspi.ROLE_MENU, "File Type")
video, wave = named(kinds, pyatspi.ROLE_CHECK_MENU_ITEM, "Video (.avi)"), named(kinds, pyatspi.ROLE_CHECK_MENU_ITEM, "Wave (.wav)")
check(click(video), "Video (.avi) by action")
check(pump_until(lambda: pyatspi.STATE_CHECKED in states(video) and pyatspi.STATE_CHECKED not in states(wave)),
      "Video checked, Wave not")
check(pump_until(lambda: any(e[0] == "object:state-changed:checked" and e[1] == "Video (.avi)" and e[2] == 1
                             for e in events)), "state-changed checked for Video")
check(pump_until(lambda: all(not e.name.endswith(".wav") for e in children(files))), "the browser lists no wave files")
check(click(wave), "Wave (.wav) by action")
check(pump_until(lambda: pyatspi.STATE_CHECKED in states(wave)), "Wave checked again")

# Help, Contents by its menu item's action: the viewer is a document with the help's text.
contents = named(named(first_of(frame, pyatspi.ROLE_MENU_BAR), pyatspi.ROLE_MENU, "Help"), pyatspi.ROLE_MENU_ITEM, "Contents")
check(contents is not None and click(contents), "Contents by action")


def document():
    return next((w for w in children(app) if w.getRole() == pyatspi.ROLE_DOCUMENT_FRAME), None)


check(pump_until(lambda: document() is not None), "the help viewer appears as a document")
viewer = document()
if viewer is not None:
    text = viewer.queryText().getText(0, -1)
    check("Maximum volume reached" in text, "the help viewer's text: %r" % text[:200])

sys.exit(1 if failures else 0)
