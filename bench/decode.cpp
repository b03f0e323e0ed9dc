// Decoding every built-in picture (thirteen) through the program's Picture
// (a fresh object each time, as a window gets one, then image()) against
// the floor: a plain libjpeg decode of the same bytes into a buffer of the
// same size. Rounds alternate which side goes first, so that a slow spell
// of the shared machine falls on both.

#include <QDir>
#include <QResource>
#include <QString>

#include <cstdio>
#include <memory>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "bench/support.h"
#include "ui/picture/picture.h"

namespace {

using srednee::bench::steadyMs;

struct Bytes {
  QString path;
  const unsigned char* data;
  unsigned long size;
};

// Our pictures are well formed, so libjpeg's default error handling does.
std::size_t plainDecode(const Bytes& b) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, b.data, b.size);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = std::size_t{cinfo.output_width} * 3;
  const std::size_t size = stride * cinfo.output_height;
  // Left uninitialised, as a QImage's pixels are: the decoder writes them all.
  const std::unique_ptr<unsigned char[]> pixels(new unsigned char[size]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.get() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return size + pixels[size - 1];
}

std::size_t pictureDecode(const Bytes& b) {
  const auto picture = srednee::ui::Picture::fromResource(b.path);
  return static_cast<std::size_t>(picture.image().sizeInBytes());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  std::vector<Bytes> all;
  // Every built-in picture at its own size, as the window's are.
  for (const QString& name : QDir(":/pictures").entryList({"*.jpg"}, QDir::Files, QDir::Name)) {
    if (name.endsWith("@2x.jpg")) continue;
    const QString path = ":/pictures/" + name;
    const QResource r(path);
    all.push_back({path, r.data(), static_cast<unsigned long>(r.size())});
  }

  // Summed and printed so that neither loop can be optimised away.
  std::size_t sink = 0;
  auto timeAll = [&](auto decode) {
    const double t0 = steadyMs();
    for (const Bytes& b : all) sink += decode(b);
    return steadyMs() - t0;
  };
  std::vector<double> ours, floor;
  for (int i = -10; i < rounds; ++i) {  // ten rounds to warm the caches
    double a, b;
    if (i % 2 == 0) {
      a = timeAll(pictureDecode);
      b = timeAll(plainDecode);
    } else {
      b = timeAll(plainDecode);
      a = timeAll(pictureDecode);
    }
    if (i >= 0) {
      ours.push_back(a);
      floor.push_back(b);
    }
  }
  std::printf("decode_ours_ms %.4f\ndecode_floor_ms %.4f\ndecode_bytes %zu\ndecode_pictures %zu\n",
              srednee::bench::quantile(ours, 0.5), srednee::bench::quantile(floor, 0.5), sink,
              all.size());
}
