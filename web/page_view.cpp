#include "web/page_view.h"

namespace srednee::web {

// Controls cross as their enumerator's number; page_view.js names them in
// the same order.
namespace {
int id(Control control) { return static_cast<int>(control); }
}  // namespace

void PageView::setText(Control control, const std::string& text) {
  page_.call<void>("setText", id(control), text);
}

void PageView::setEnabled(Control control, bool enabled) {
  page_.call<void>("setEnabled", id(control), enabled);
}

void PageView::setTaskButtonEnabled(int n, bool enabled) {
  page_.call<void>("setTaskButtonEnabled", n, enabled);
}

void PageView::clickTaskButton(int n) { page_.call<void>("clickTaskButton", n); }

void PageView::showTaskPicture(int n) { page_.call<void>("showTaskPicture", n); }

void PageView::setPanelOpen(bool open) { page_.call<void>("setPanelOpen", open); }

void PageView::setFeedbackMessage(const std::string& message) {
  page_.call<void>("setFeedbackMessage", message);
}

void PageView::showFeedback() { page_.call<void>("showFeedback"); }

}  // namespace srednee::web
