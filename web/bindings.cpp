// What the page sees of the core. embind of this emscripten knows neither
// std::optional nor std::string_view, so texts cross as std::string. The
// key filter takes every text arriving at once (a typed key too) in one
// call and answers with what the field inserts: one crossing per insertion,
// never one per character.

#include <emscripten/bind.h>

#include <string>

#include "core/answer_entry.h"
#include "core/drill.h"
#include "core/number_text.h"
#include "core/spoken.h"
#include "web/page_view.h"

namespace srednee::web {
namespace {

// The drill and its view live and die together; the page holds one.
class PageDrill {
 public:
  explicit PageDrill(emscripten::val page)
      : view_(std::move(page), kLesson, kRussian), drill_(view_, kLesson, kRussian) {}

  // The task buttons' accessible names, for the task numbers 1..count.
  emscripten::val taskButtonNames() const {
    emscripten::val names = emscripten::val::array();
    for (int n = 1; n <= drill_.catalogue().count(); ++n) {
      names.call<void>("push", fillIn(drill_.words().taskButtonName, {std::to_string(n)}));
    }
    return names;
  }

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

// The keys of a text arriving at once, from the UTF-8 embind hands over.
// A malformed sequence stands for one key that nothing lets through.
std::u32string keysOf(const std::string& text) {
  std::u32string keys;
  keys.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    char32_t key = length == 1 ? lead : lead & (0x3f >> (length - 1));
    std::size_t next = i + 1;
    for (; next < i + length && next < text.size(); ++next) {
      key = (key << 6) | (static_cast<unsigned char>(text[next]) & 0x3f);
    }
    keys += (length == 1 && lead >= 0x80) ? char32_t{0xfffd} : key;
    i = next;
  }
  return keys;
}

std::string filterKeys(const std::string& text, const std::string& currentText, int room) {
  return filterAnswerKeys(keysOf(text), currentText, static_cast<std::size_t>(room < 0 ? 0 : room));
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
      .function("answerChanged", &PageDrill::answerChanged)
      .function("taskButtonNames", &PageDrill::taskButtonNames);
  emscripten::function("filterKeys", &filterKeys);
}

}  // namespace
}  // namespace srednee::web
