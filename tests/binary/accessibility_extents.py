# Prints where the program's Play button and browser list lie, in window
# coordinates, as "x y w h" lines: the test compares them at two scales.
import sys
import time

import pyatspi

pid = int(sys.argv[1])
for _ in range(100):
    app = next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid), None)
    if app is not None and app.childCount > 0:
        break
    time.sleep(0.1)
frame = app.getChildAtIndex(0)
for role, name in [(pyatspi.ROLE_PUSH_BUTTON, "Play"), (pyatspi.ROLE_LIST, "Select files:")]:
    found = [c for c in (frame.getChildAtIndex(i) for i in range(frame.childCount))
             if c.getRole() == role and c.name == name]
    print(*found[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS) if found else "none")
