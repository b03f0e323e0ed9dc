/*
 * Decodes JPEG resources on a background thread, ahead of their first draw. The constructor
 * registers a future for each usable picture in a list shared under a mutex, then a single thread
 * fulfils them in order. takeDecodedAhead finds a picture by the address and size of its bytes and
 * takes it off the list, so a second request for it gets nothing.
 */
#include "ui/picture/decode_ahead.h"

#include <QResource>

#include <future>
#include <mutex>
#include <system_error>
#include <vector>

#include "ui/picture/jpeg_decoder.h"

namespace srednee::ui {

namespace {

struct Pending {
  const PictureDecodeAhead* owner;
  const char* data;
  qsizetype size;
  std::shared_future<QImage> image;
};

std::mutex pendingLock;
std::vector<Pending> pending;

}  // namespace

PictureDecodeAhead::PictureDecodeAhead(const QStringList& resourcePaths) {
  struct Job {
    QByteArray jpeg;
    QString name;
    std::promise<QImage> image;
  };
  std::vector<Job> jobs;
  {
    const std::lock_guard lock(pendingLock);
    for (const QString& path : resourcePaths) {
      const QResource resource(path);
      // Only bytes used where they lie can be recognised at the first draw.
      if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        continue;
      }
      Job job{QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size())),
              path.section(u'/', -1),
              {}};
      // fromRawData makes no copy, so the key is the resource's own address, and moving the job
      // below leaves it unchanged.
      pending.push_back(
          {this, job.jpeg.constData(), job.jpeg.size(), job.image.get_future().share()});
      jobs.push_back(std::move(job));
    }
  }
  if (jobs.empty()) return;
  try {
    thread_ = std::thread([jobs = std::move(jobs)]() mutable {
      for (Job& job : jobs) job.image.set_value(decodeJpeg(job.jpeg, job.name));
    });
  } catch (const std::system_error&) {
    // No thread to be had: each picture decodes itself at its first draw.
    drop();
  }
}

PictureDecodeAhead::~PictureDecodeAhead() {
  // Entries go first, so no later request finds them; the join then waits until the thread has
  // decoded its whole list, wanted or not.
  drop();
  if (thread_.joinable()) thread_.join();
}

void PictureDecodeAhead::drop() {
  const std::lock_guard lock(pendingLock);
  std::erase_if(pending, [this](const Pending& p) { return p.owner == this; });
}

std::optional<QImage> takeDecodedAhead(const QByteArray& jpeg) {
  std::shared_future<QImage> image;
  {
    const std::lock_guard lock(pendingLock);
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->data == jpeg.constData() && it->size == jpeg.size()) {
        image = std::move(it->image);
        pending.erase(it);
        break;
      }
    }
  }
  if (!image.valid()) return std::nullopt;
  // Blocks until this picture is decoded, with the lock already released so that other requests
  // can go on.
  return image.get();
}

}  // namespace srednee::ui
