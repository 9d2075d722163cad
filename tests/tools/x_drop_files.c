/* Drops URIs on an X window as a file manager does: XDND version 5, the
 * URIs offered as text/uri-list through the XdndSelection selection. Exits
 * 0 once the window says it finished with an accepted drop, 1 otherwise. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>

/* Plays the source side of one drag and drop. main joins the URIs into a list, takes the
   selection, and sends enter and position messages for the middle of the target window. Its loop
   then waits for the target: a first status that accepts is answered with the drop, requests for
   the selection are answered with the list, and the finished message ends the loop. The display,
   both windows and the atoms are file-wide state the helpers read, so main sets them before
   sending anything. */
static Display* d;
static Window source, target;
static Atom XdndEnter, XdndPosition, XdndStatus, XdndDrop, XdndFinished, XdndSelection, XdndActionCopy, UriList;

static void send_to_target(Atom type, long l1, long l2, long l3, long l4) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)source;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
}

/* Hands the list to whoever asks for the selection. */
static void answer_request(const XSelectionRequestEvent* r, const char* list) {
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r->requestor;
    reply.xselection.selection = r->selection;
    reply.xselection.target = r->target;
    reply.xselection.time = r->time;
    /* None tells the requestor that it gets no data. The property is named only after the list has
       been written to it, because the requestor reads it on receiving this event. */
    reply.xselection.property = None;
    if (r->target == UriList && r->property != None) {
        XChangeProperty(d, r->requestor, r->property, UriList, 8, PropModeReplace, (const unsigned char*)list,
                        (int)strlen(list));
        reply.xselection.property = r->property;
    }
    XSendEvent(d, r->requestor, False, NoEventMask, &reply);
    XFlush(d);
}

/* The next event, or 0 when none comes within five seconds. */
static int next_event(XEvent* e) {
    for (;;) {
        /* Xlib may already hold events it has read, and select would not see those on the socket,
           so its queue is checked first. */
        if (XPending(d)) {
            XNextEvent(d, e);
            return 1;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval wait = {5, 0};
        if (select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &wait) <= 0) return 0;
    }
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: x_drop_files WINDOW-ID URI...\n");
        return 2;
    }
    d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x_drop_files: cannot open display\n");
        return 1;
    }
    target = (Window)strtoul(argv[1], NULL, 0);
    XdndEnter = XInternAtom(d, "XdndEnter", False);
    XdndPosition = XInternAtom(d, "XdndPosition", False);
    XdndStatus = XInternAtom(d, "XdndStatus", False);
    XdndDrop = XInternAtom(d, "XdndDrop", False);
    XdndFinished = XInternAtom(d, "XdndFinished", False);
    XdndSelection = XInternAtom(d, "XdndSelection", False);
    XdndActionCopy = XInternAtom(d, "XdndActionCopy", False);
    UriList = XInternAtom(d, "text/uri-list", False);

    /* One byte for the terminator, then two per URI for the line ending: a single 9-character URI
       needs 12. calloc's zeros give strcat an empty string to start from. */
    size_t size = 1;
    for (int i = 2; i < argc; ++i) size += strlen(argv[i]) + 2;
    char* list = calloc(size, 1);
    for (int i = 2; i < argc; ++i) {
        strcat(list, argv[i]);
        strcat(list, "\r\n");
    }

    /* Never mapped; it exists to own the selection and to receive the target's replies. */
    source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XdndSelection, source, CurrentTime);

    /* The middle of the window, on the screen. */
    XWindowAttributes at;
    int x = 0, y = 0;
    Window child;
    if (!XGetWindowAttributes(d, target, &at)) {
        fprintf(stderr, "x_drop_files: no window %s\n", argv[1]);
        return 1;
    }
    XTranslateCoordinates(d, target, DefaultRootWindow(d), at.width / 2, at.height / 2, &x, &y, &child);

    /* The protocol version sits in the top byte; the low bit stays 0 because the types fit in this
       message. */
    send_to_target(XdndEnter, 5L << 24, (long)UriList, None, None);
    /* Position packs root coordinates, x in the high 16 bits: 300, 200 becomes 0x012C00C8. */
    send_to_target(XdndPosition, 0, ((long)x << 16) | y, CurrentTime, (long)XdndActionCopy);
    int accepted = -1, finished = 0;
    XEvent e;
    while (!finished && next_event(&e)) {
        if (e.type == SelectionRequest) {
            answer_request(&e.xselectionrequest, list);
        } else if (e.type == ClientMessage && e.xclient.message_type == XdndStatus && accepted < 0) {
            /* Only the first status is taken, so the drop is sent once; -1 means none has come
               yet. */
            accepted = (int)(e.xclient.data.l[1] & 1);
            if (!accepted) break;
            send_to_target(XdndDrop, 0, CurrentTime, 0, 0);
        } else if (e.type == ClientMessage && e.xclient.message_type == XdndFinished) {
            finished = 1;
            if (e.xclient.data.l[1] & 1) accepted = 1;
        }
    }
    XCloseDisplay(d);
    free(list);
    if (accepted != 1 || !finished) {
        fprintf(stderr, "x_drop_files: the window %s the drop\n", accepted == 0 ? "refused" : "never finished");
        return 1;
    }
    return 0;
}
