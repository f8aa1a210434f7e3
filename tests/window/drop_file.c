/* Drops a file on a window as a file manager does, by the XDND protocol: it offers the file's
   address (text/uri-list) from a selection of its own, moves over the window, drops, hands the
   address over when the window asks and waits until the window says it is done. xdotool drags no
   files, and a bare virtual display has no file manager. With --text it drops a line of text
   (text/plain) instead.
   Usage: drop_file WINDOW-ID PATH | drop_file --text WINDOW-ID TEXT */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;
static Window source;
static Window target;

static Atom Intern(const char* name) {
  return XInternAtom(display, name, False);
}

static void SendToTarget(const char* message, long l1, long l2, long l3, long l4) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = Intern(message);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)source;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

/* The address of a file as a uri-list line: file:// and the path with every byte outside the
   unreserved ones escaped. */
static char* FileUri(const char* path) {
  char* uri = malloc(strlen(path) * 3 + 16);
  char* out = uri + sprintf(uri, "file://");
  for (const unsigned char* p = (const unsigned char*)path; *p; ++p) {
    if (isalnum(*p) || strchr("/-._~", *p))
      *out++ = (char)*p;
    else
      out += sprintf(out, "%%%02X", *p);
  }
  strcpy(out, "\r\n");
  return uri;
}

/* The next event for the source window, or 0 after `seconds` without one. */
static int NextEvent(XEvent* event, int seconds) {
  const time_t deadline = time(NULL) + seconds;
  while (!XPending(display)) {
    if (time(NULL) >= deadline) return 0;
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    struct timeval wait = {0, 100000};
    select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
  }
  XNextEvent(display, event);
  return 1;
}

/* Hands the offered data to a window that asks for it. */
static void Answer(const XSelectionRequestEvent* request, Atom type, const char* data) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  reply.xselection.property = None;
  if (request->target == type && request->property != None) {
    XChangeProperty(display, request->requestor, request->property, type, 8, PropModeReplace,
                    (const unsigned char*)data, (int)strlen(data));
    reply.xselection.property = request->property;
  }
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

int main(int argc, char** argv) {
  const int text = argc == 4 && strcmp(argv[1], "--text") == 0;
  if (argc != 3 && !text) {
    fprintf(stderr, "usage: %s WINDOW-ID PATH | %s --text WINDOW-ID TEXT\n", argv[0], argv[0]);
    return 2;
  }
  display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "drop_file: cannot open the display\n");
    return 1;
  }
  target = (Window)strtoul(argv[text ? 2 : 1], NULL, 0);
  const Atom type = Intern(text ? "text/plain" : "text/uri-list");
  char* data = text ? strdup(argv[3]) : FileUri(argv[2]);
  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, Intern("XdndSelection"), source, CurrentTime);

  /* Over the middle of the window. */
  Window child;
  int x = 0, y = 0;
  XWindowAttributes attributes;
  XGetWindowAttributes(display, target, &attributes);
  XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                        attributes.height / 2, &x, &y, &child);
  SendToTarget("XdndEnter", 5L << 24, (long)type, None, None);
  SendToTarget("XdndPosition", 0, ((long)x << 16) | y, CurrentTime, (long)Intern("XdndActionCopy"));

  int status = 1, refused = 0;
  XEvent event;
  while (NextEvent(&event, 10)) {
    if (event.type == ClientMessage && event.xclient.message_type == Intern("XdndStatus")) {
      if (!(event.xclient.data.l[1] & 1)) {
        fprintf(stderr, "drop_file: the window does not take %s\n", XGetAtomName(display, type));
        SendToTarget("XdndLeave", 0, 0, 0, 0);
        refused = 1;
        break;
      }
      SendToTarget("XdndDrop", 0, CurrentTime, 0, 0);
    } else if (event.type == SelectionRequest) {
      Answer(&event.xselectionrequest, type, data);
    } else if (event.type == ClientMessage &&
               event.xclient.message_type == Intern("XdndFinished")) {
      status = 0;
      break;
    }
  }
  if (status != 0 && !refused)
    fprintf(stderr, "drop_file: the window did not finish the drop within 10 s\n");
  free(data);
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return status;
}
