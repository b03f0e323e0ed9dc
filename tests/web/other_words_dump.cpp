// Writes the page's first-frame words of the tables the program does not
// ship (three tasks, in English), as web/page_words_dump.cpp writes the
// shipped ones, for page_words_test.py to build a page of.

#include "tests/core/other_lessons.h"
#include "web/page_words.h"

int main(int argc, char** argv) {
  return srednee::web::dumpPageWords(argc, argv, srednee::kEnglish, srednee::kEnglishPage,
                                     srednee::kThreeTaskLesson);
}
