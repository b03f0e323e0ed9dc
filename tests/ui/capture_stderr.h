#pragma once
// The pictures report a damaged picture with one line on stderr; tests that
// check that line read it back with this.

#include <QString>
#include <QTemporaryFile>

#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs `work` while stderr goes to a file, and returns what was written.
inline QString captureStderr(const std::function<void()>& work) {
  QTemporaryFile file;
  file.open();
  fflush(stderr);
  const int saved = dup(fileno(stderr));
  dup2(file.handle(), fileno(stderr));
  work();
  fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  file.seek(0);
  return QString::fromLocal8Bit(file.readAll());
}
