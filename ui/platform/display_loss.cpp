#include "ui/platform/display_loss.h"

#include <QtGui/qtguiglobal.h>
#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if QT_CONFIG(xcb)
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#endif

#include "ui/platform/x11_watch.h"

namespace srednee::ui {

[[noreturn]] void endOnDisplayLoss() {
  // Several threads may see the loss at once: the one that says it ends the
  // program; the others wait, since their exit would cut the line short.
  enum : int { kUnsaid, kSaying };
  static std::atomic<int> state{kUnsaid};
  int unsaid = kUnsaid;
  if (!state.compare_exchange_strong(unsaid, kSaying)) {
    for (;;) std::this_thread::yield();
  }
  static constexpr char kLine[] =
      "srednee: the connection to the display was lost; the drill ends\n";
#if QT_CONFIG(xcb)
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
#else
  std::fputs(kLine, stderr);
  std::fflush(stderr);
#endif
  std::_Exit(1);
}

#if QT_CONFIG(xcb)

namespace {

void stopWatchingDisplay();
void quietXlibOnDisplayLoss();

xcb_connection_t* watched = nullptr;
std::atomic<int> watchedSocket{-1};
int stopPipe[2] = {-1, -1};
std::thread* watcher = nullptr;
struct sigaction previousSegv, previousBus;

// The server's end of the socket is closed: a read sees its end. Nothing
// the server sends is taken off the socket here.
bool socketClosed(int fd, int waitMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR)) return true;
  char byte;
  const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// A crash while the display is gone is Qt's use of a reply it never got;
// any other is left to the handler there was before.
void onCrash(int signal) {
  if (displayGone(kDisplayCloseMs)) endOnDisplayLoss();
  sigaction(signal, signal == SIGSEGV ? &previousSegv : &previousBus, nullptr);
}

void watch(xcb_connection_t* c, int fd, int stop) {
  for (;;) {
    pollfd p[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    // What the server sends unasked (MappingNotify) is read and dropped;
    // the connection's end shows as its error.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
    if (xcb_connection_has_error(c)) endOnDisplayLoss();
  }
}

}  // namespace

bool displayGone(int waitMs) {
  const int fd = watchedSocket.load();
  return fd >= 0 && socketClosed(fd, waitMs);
}

void watchDisplayFromTheStart() {
  const char* display = std::getenv("DISPLAY");
  if (watched || !display || !*display) return;
  quietXlibOnDisplayLoss();
  xcb_connection_t* c = xcb_connect(display, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  if (pipe(stopPipe) != 0) {
    xcb_disconnect(c);
    return;
  }
  watched = c;
  watchedSocket = xcb_get_file_descriptor(c);
  struct sigaction crash {};
  crash.sa_handler = onCrash;
  sigemptyset(&crash.sa_mask);
  sigaction(SIGSEGV, &crash, &previousSegv);
  sigaction(SIGBUS, &crash, &previousBus);
  watcher = new std::thread(watch, c, watchedSocket.load(), stopPipe[0]);
}

namespace {

void stopWatchingDisplay() {
  if (!watched) return;
  sigaction(SIGSEGV, &previousSegv, nullptr);
  sigaction(SIGBUS, &previousBus, nullptr);
  [[maybe_unused]] const ssize_t written = write(stopPipe[1], "x", 1);
  watcher->join();
  delete watcher;
  watcher = nullptr;
  watchedSocket = -1;
  xcb_disconnect(watched);
  watched = nullptr;
  close(stopPipe[0]);
  close(stopPipe[1]);
}

// Xlib is there only when Qt runs on X11; it is loaded here (Qt's X11
// platform loads it anyway) so that its handler is in place before Qt's
// first use of it.
void quietXlibOnDisplayLoss() {
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
  if (!xlib) return;
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) {
    set([](void*) -> int { endOnDisplayLoss(); });
  }
}

}  // namespace

#else

namespace {
void stopWatchingDisplay() {}
void quietXlibOnDisplayLoss() {}
}  // namespace

bool displayGone(int) { return false; }
void watchDisplayFromTheStart() {}

#endif

void endOnDisplayOrWindowLoss() {
  if (QGuiApplication::platformName() != u"xcb") stopWatchingDisplay();
  quietXlibOnDisplayLoss();
  watchForeignDestruction([] {
    std::fprintf(stderr, "srednee: another program destroyed the drill's window; the drill ends\n");
    std::fflush(stderr);
    std::_Exit(1);
  });
}

}  // namespace srednee::ui
