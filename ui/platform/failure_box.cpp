#include "ui/platform/failure_box.h"

#include <QString>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace srednee::ui {

void showFailureBox([[maybe_unused]] const QString& text, [[maybe_unused]] const QString& qtFatal) {
#if defined(Q_OS_WIN)
  // When no platform plugin can be loaded, Qt itself has just shown its
  // reason in a box of its own (in a program without a console) before it
  // gives up; a second box would only say it again.
  if (qtFatal.contains(u"no Qt platform plugin could be initialized") && !GetConsoleWindow()) {
    return;
  }
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Среднее арифметическое",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

}  // namespace srednee::ui
