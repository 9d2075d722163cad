/* Pings an X window as a window manager does (_NET_WM_PING) until the file
 * STOP exists, a ping every 20 ms once the last is answered, and prints how
 * many were sent and the longest wait for an answer in milliseconds. A ping
 * not answered within 10 s ends it with exit code 1. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timeval tv;
    gettimeofday(&tv, NULL);
    return tv.tv_sec * 1000.0 + tv.tv_usec / 1000.0;
}

/* Waits for the answer to ping `stamp`; the time it took, or -1 after 10 s. */
static double answer(Display* d, Atom protocols, Atom ping, long stamp, double sent) {
    while (now_ms() - sent < 10000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == protocols &&
                (Atom)e.xclient.data.l[0] == ping && e.xclient.data.l[1] == stamp)
                return now_ms() - sent;
        }
        usleep(1000);
    }
    return -1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: x_ping_window WINDOW-ID STOP-FILE\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x_ping_window: cannot open display\n");
        return 1;
    }
    Window w = (Window)strtoul(argv[1], NULL, 0);
    Window root = DefaultRootWindow(d);
    Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    /* The answer goes to the root window, to whoever watches its children. */
    XSelectInput(d, root, SubstructureNotifyMask);
    long pings = 0;
    double slowest = 0;
    while (access(argv[2], F_OK) != 0) {
        XEvent e = {0};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)ping;
        e.xclient.data.l[1] = ++pings;
        e.xclient.data.l[2] = (long)w;
        double sent = now_ms();
        XSendEvent(d, w, False, NoEventMask, &e);
        XFlush(d);
        double took = answer(d, protocols, ping, pings, sent);
        if (took < 0) {
            printf("pings %ld unanswered\n", pings);
            return 1;
        }
        if (took > slowest) slowest = took;
        usleep(20000);
    }
    printf("pings %ld slowest %.0f\n", pings, slowest);
    XCloseDisplay(d);
    return 0;
}
