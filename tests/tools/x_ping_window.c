/* Pings an X window as a window manager does (_NET_WM_PING) and prints the
 * milliseconds its answer took; exits 1 when no answer came within the
 * bound given. */
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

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

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: x_ping_window WINDOW-ID BOUND-MS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x_ping_window: cannot open display\n");
        return 2;
    }
    Window w = (Window)strtoul(argv[1], NULL, 0);
    long bound = strtol(argv[2], NULL, 10);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    long stamp = now_ms() & 0x7fffffff;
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
            if (is_answer(d, &e, w, stamp)) {
                printf("%ld\n", now_ms() - sent);
                return 0;
            }
        }
        long left = sent + bound - now_ms();
        if (left <= 0) break;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, (int)left);
    }
    printf("no answer within %ld ms\n", bound);
    return 1;
}
