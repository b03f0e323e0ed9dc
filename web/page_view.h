#pragma once
// DrillView over the page: each call goes to the JavaScript object that
// owns the page's elements (page_view.js), by the same name, with the
// control by its name and the spoken text the core makes of what is shown.

#include <emscripten/val.h>

#include <string>

#include "core/catalogue.h"
#include "core/drill_view.h"
#include "core/words.h"

namespace srednee::web {

class PageView final : public DrillView {
 public:
  PageView(emscripten::val page, const Catalogue& catalogue, const Words& words)
      : page_(std::move(page)), catalogue_(catalogue), words_(words) {}

  void setText(Control control, const std::string& text) override;
  void setEnabled(Control control, bool enabled) override;
  void setTaskButtonEnabled(int n, bool enabled) override;
  void clickTaskButton(int n) override;
  void showTaskPicture(int n) override;
  void setPanelOpen(bool open) override;
  void setFeedbackMessage(const std::string& message) override;
  void showFeedback() override;

 private:
  emscripten::val page_;
  const Catalogue& catalogue_;
  const Words& words_;
  // The counters as last shown, for the counts said with the dialog.
  std::string percent_;
  std::string errors_;
};

}  // namespace srednee::web
