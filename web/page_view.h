#pragma once
// DrillView over the page: each call goes to the JavaScript object that
// owns the page's elements (page_view.js), by the same name.

#include <emscripten/val.h>

#include <string>

#include "core/drill_view.h"

namespace srednee::web {

class PageView final : public DrillView {
 public:
  explicit PageView(emscripten::val page) : page_(std::move(page)) {}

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
};

}  // namespace srednee::web
