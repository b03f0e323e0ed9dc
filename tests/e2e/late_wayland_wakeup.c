// Preloaded into the drill: Qt's Wayland event thread, once the main thread
// has handed it a read of the compositor's connection, runs on only 30 ms
// later, as it does when every core is busy. The drill on Wayland must still
// end when its window is closed.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <string.h>
#include <time.h>

typedef int (*CondWait)(pthread_cond_t*, pthread_mutex_t*);

// Whether the wait was Qt's own (QWaitCondition, in Qt's core library), not
// one inside libwayland.
static int calledFromQtCore(const void* caller) {
  Dl_info info;
  return dladdr(caller, &info) && info.dli_fname && strstr(info.dli_fname, "libQt6Core");
}

int pthread_cond_wait(pthread_cond_t* cond, pthread_mutex_t* mutex) {
  static CondWait real;
  if (!real) real = (CondWait)dlsym(RTLD_NEXT, "pthread_cond_wait");
  const void* caller = __builtin_return_address(0);
  const int result = real(cond, mutex);
  char name[16] = "";
  pthread_getname_np(pthread_self(), name, sizeof name);
  // Qt names it "WaylandEventThread", cut to the 15 characters a thread
  // name holds.
  if (strcmp(name, "WaylandEventThr") == 0 && calledFromQtCore(caller)) {
    pthread_mutex_unlock(mutex);
    const struct timespec late = {0, 30 * 1000 * 1000};
    nanosleep(&late, NULL);
    pthread_mutex_lock(mutex);
  }
  return result;
}
