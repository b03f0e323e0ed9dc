#pragma once
// What each built-in picture shows, in a few Russian words: the alt text a
// screen reader reads for it.

#include <QString>

namespace srednee::ui {

// By the picture's file name ("task3.jpg"); empty for a name it does not know.
QString builtInPictureText(const QString& fileName);

}  // namespace srednee::ui
