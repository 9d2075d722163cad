// The program's accessibility: on a thread of its own, asks whether the
// desktop's accessibility is on and, only then, opens the accessibility
// module and runs its service there.
#pragma once

namespace orv::a11y {

// Window thread, once the window services are in; returns at once, and the
// asking begins when the message loop first runs.
void start_accessibility();
// Window thread, before the windows go; waits for the service's end.
void stop_accessibility();

}  // namespace orv::a11y
