// Writes the shipped words of the page's first frame (web/page_words.h)
// into the file named on the command line, for web/assemble.py.

#include "core/lesson.h"
#include "core/words.h"
#include "web/page_words.h"

int main(int argc, char** argv) {
  return srednee::web::dumpPageWords(argc, argv, srednee::kRussian, srednee::kRussianPage,
                                     srednee::kLesson);
}
