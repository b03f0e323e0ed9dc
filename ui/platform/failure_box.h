#pragma once
// A start-up failure shown to a person who has no console: a program
// started from the Windows Start menu has no stderr that anyone reads.

class QString;

namespace srednee::ui {

// On Windows, a message box with `text`, returning once it is closed,
// unless Qt has shown its own box already for the fatal message `qtFatal`
// it gave up with. Elsewhere nothing: the line on stderr is the report there.
void showFailureBox(const QString& text, const QString& qtFatal);

}  // namespace srednee::ui
