// Writes what the page's build takes from the tables the program does not
// ship (three tasks, in English), as web/page_tables_dump.cpp writes the
// shipped ones, for page_tables_test.py to build a page of.

#include "tests/core/other_lessons.h"
#include "web/page_tables.h"

int main(int argc, char** argv) {
  return srednee::web::dumpPageTables(argc, argv, srednee::kEnglish, srednee::kEnglishPage,
                                      srednee::kThreeTaskLesson);
}
