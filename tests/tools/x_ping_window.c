/* Pings an X window as a window manager does (_NET_WM_PING).
 *   x_ping_window WINDOW-ID BOUND-MS             one ping: prints the
 *       milliseconds its answer took;
 *   x_ping_window WINDOW-ID BOUND-MS STOP-FILE   a ping every 20 ms once the
 *       last is answered, until STOP-FILE exists: prints how many were sent
 *       and the longest wait for an answer.
 * Exits 1 when a ping is not answered within BOUND-MS. */
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

static int is_answer(Display* d, const XEvent* e, Window w, long stamp) {
    return e->type == ClientMessage && e->xclient.message_type == XInternAtom(d, "WM_PROTOCOLS", False) &&
           (Atom)e->xclient.data.l[0] == XInternAtom(d, "_NET_WM_PING", False) && e->xclient.data.l[1] == stamp &&
           (Window)e->xclient.data.l[2] == w;
}

/* Sends ping `stamp` and waits for its answer; the milliseconds it took, or
 * -1 when none came within `bound`. The answer goes to the root window, to
 * whoever watches its children. */
static long ping(Display* d, Window w, long stamp, long bound) {
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "_NET_WM_PING", False);
    e.xclient.data.l[1] = stamp;
    e.xclient.data.l[2] = (long)w;
    long sent = now_ms();
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    for (;;) {
        while (XPending(d)) {
            XNextEvent(d, &e);
            if (is_answer(d, &e, w, stamp)) return now_ms() - sent;
        }
        long left = sent + bound - now_ms();
        if (left <= 0) return -1;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, (int)left);
    }
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: x_ping_window WINDOW-ID BOUND-MS [STOP-FILE]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x_ping_window: cannot open display\n");
        return 2;
    }
    Window w = (Window)strtoul(argv[1], NULL, 0);
    long bound = strtol(argv[2], NULL, 10);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    long stamp = now_ms() & 0x7fffffff;
    if (argc == 3) {
        long took = ping(d, w, stamp, bound);
        if (took < 0) printf("no answer within %ld ms\n", bound);
        else printf("%ld\n", took);
        return took < 0;
    }
    long pings = 0, slowest = 0;
    while (access(argv[3], F_OK) != 0) {
        long took = ping(d, w, stamp + ++pings, bound);
        if (took < 0) {
            printf("pings %ld unanswered\n", pings);
            return 1;
        }
        if (took > slowest) slowest = took;
        usleep(20000);
    }
    printf("pings %ld slowest %ld\n", pings, slowest);
    XCloseDisplay(d);
    return 0;
}
