#pragma once
// The first use of a font makes fontconfig read its configuration and font
// list, most of what it costs (chiefly parsing XML files; Qt 6.4 on Linux):
// read on a thread while the main thread loads Qt's platform plugin and
// connects to the display. Does nothing where Qt does not draw through
// fontconfig (Windows).

#include <memory>

namespace srednee::ui {

// Sets the user's locale (on Unix) and starts reading; made before the
// application object. Qt sets the locale as it starts: a number such as
// "1.2" that fontconfig read just as the point became a comma was refused.
class FontConfigurationReadAhead {
 public:
  FontConfigurationReadAhead();
  ~FontConfigurationReadAhead();
  FontConfigurationReadAhead(const FontConfigurationReadAhead&) = delete;
  FontConfigurationReadAhead& operator=(const FontConfigurationReadAhead&) = delete;

  // Before the first font is used: two threads reading it at once would
  // each read it all.
  void wait();

 private:
  struct Reader;
  std::unique_ptr<Reader> reader_;
};

}  // namespace srednee::ui
