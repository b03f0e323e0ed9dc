/*
 * Blocks on a native error box under Windows; does nothing elsewhere.
 */
#include "ui/failure_box.h"

#include <QString>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace srednee::ui {

void showFailureBox([[maybe_unused]] const QString& text) {
#if defined(Q_OS_WIN)
  // The cast works because wchar_t holds UTF-16 units on Windows.
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Среднее арифметическое",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

}  // namespace srednee::ui
