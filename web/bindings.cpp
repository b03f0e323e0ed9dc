// What the page sees of the core. embind of this emscripten knows neither
// std::optional nor std::string_view, so the key filter answers with a
// string (empty: the key is discarded) and texts cross as std::string.

#include <emscripten/bind.h>

#include <string>

#include "core/answer_entry.h"
#include "core/drill.h"
#include "core/number_text.h"
#include "web/page_view.h"

namespace srednee::web {
namespace {

// The drill and its view live and die together; the page holds one.
class PageDrill {
 public:
  explicit PageDrill(emscripten::val page) : view_(std::move(page)), drill_(view_) {}

  void setDecimalSeparator(const std::string& setting) {
    drill_.setDecimalSeparator(decimalSeparatorFrom(setting));
  }
  void showFirstCounters() { drill_.showFirstCounters(); }
  void openTask(int n) { drill_.openTask(n); }
  void checkOrRestart() { drill_.checkOrRestart(); }
  void start() { drill_.start(); }
  void closePanel() { drill_.closePanel(); }
  void answerChanged(const std::string& text) { drill_.answerChanged(text); }

 private:
  PageView view_;
  Drill drill_;
};

std::string filterKey(int codePoint, const std::string& currentText) {
  const auto accepted = filterAnswerKey(static_cast<char32_t>(codePoint), currentText);
  return accepted ? std::string(1, *accepted) : std::string();
}

EMSCRIPTEN_BINDINGS(srednee) {
  emscripten::class_<PageDrill>("Drill")
      .constructor<emscripten::val>()
      .function("setDecimalSeparator", &PageDrill::setDecimalSeparator)
      .function("showFirstCounters", &PageDrill::showFirstCounters)
      .function("openTask", &PageDrill::openTask)
      .function("checkOrRestart", &PageDrill::checkOrRestart)
      .function("start", &PageDrill::start)
      .function("closePanel", &PageDrill::closePanel)
      .function("answerChanged", &PageDrill::answerChanged);
  emscripten::function("filterKey", &filterKey);
  emscripten::constant("backspace", static_cast<int>(kBackspace));
}

}  // namespace
}  // namespace srednee::web
