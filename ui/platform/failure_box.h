#pragma once
// A start-up failure shown to a person who has no console: a program
// started from the Windows Start menu has no stderr that anyone reads.

class QString;

namespace srednee::ui {

// On Windows, a message box with `text`, returning once it is closed
// (unless Qt has shown the same reason in a box already).
// Elsewhere nothing: the line on stderr is the report there.
void showFailureBox(const QString& text);

}  // namespace srednee::ui
