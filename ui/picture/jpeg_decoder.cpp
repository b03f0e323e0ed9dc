#include "ui/picture/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace srednee::ui {

namespace {

// Anything larger is damaged data or an attack, never one of our pictures.
constexpr long kMaxPixels = 16L * 1024 * 1024;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecode(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
  // A picture whose data ends early would be drawn with the rest grey:
  // treat it as damaged, whether the file ends there or a marker follows.
  const int code = cinfo->err->msg_code;
  if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) failDecode(cinfo);
}

enum class Stage { Header, Pixels };

// Runs the decompressor; objects with destructors live in the caller, since
// a longjmp must not skip any.
bool runDecompressor(const QByteArray& jpeg, Stage stage, QSize& size, QImage& image,
                     ErrorManager& err) {
  jpeg_decompress_struct cinfo{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = failDecode;
  err.pub.emit_message = onMessage;
  err.message[0] = '\0';
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (static_cast<long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
    std::snprintf(err.message, sizeof err.message, "image of %ux%u pixels is too large",
                  cinfo.image_width, cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  size = QSize(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
  if (stage == Stage::Header) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }

  // Straight into the layout of the screen's backing store, 0xffRRGGBB in
  // native byte order (the "alpha" spaces set the fourth byte to 0xff):
  // drawn, the picture is copied line by line, with no conversion of every
  // pixel, which Qt would spread over a pool of threads it starts for it.
  cinfo.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&cinfo);
  image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                 QImage::Format_RGB32);
  if (image.isNull()) {
    std::snprintf(err.message, sizeof err.message, "out of memory");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

void report(const QString& name, const char* message) {
  std::fprintf(stderr, "srednee: picture \"%s\" cannot be decoded: %s\n",
               name.toLocal8Bit().constData(), message);
}

}  // namespace

QSize readJpegSize(const QByteArray& jpeg, const QString& name) {
  ErrorManager err;
  QSize size;
  QImage unused;
  if (!runDecompressor(jpeg, Stage::Header, size, unused, err)) {
    report(name, err.message);
    return {};
  }
  return size;
}

QImage decodeJpeg(const QByteArray& jpeg, const QString& name) {
  ErrorManager err;
  QSize size;
  QImage image;
  if (!runDecompressor(jpeg, Stage::Pixels, size, image, err)) {
    report(name, err.message);
    return {};
  }
  return image;
}

}  // namespace srednee::ui
