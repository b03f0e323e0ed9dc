// Writes what the page's build takes from the shipped tables
// (web/page_tables.h) into the file named on the command line, for
// web/assemble.py.

#include "core/lesson.h"
#include "core/words.h"
#include "web/page_tables.h"

int main(int argc, char** argv) {
  return srednee::web::dumpPageTables(argc, argv, srednee::kRussian, srednee::kRussianPage,
                                      srednee::kLesson);
}
