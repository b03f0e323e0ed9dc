#pragma once
// What the page's build takes from the core's tables, as one JSON object
// for web/assemble.py: under "words", the words of its first frame by
// their names, which it writes into index.html, since the page shows them
// before its core has come; under "taskButtons", each task button's box,
// which it writes into the style sheet. So neither is typed twice.

#include <string>

#include "core/catalogue.h"
#include "core/words.h"

namespace srednee::web {

// "words": every text of both tables by its field's name; the patterns that
// take the number of tasks filled with the catalogue's, which is
// "taskCount"; and "answerName", the answer field's accessible name, as the
// desktop makes it from its caption. "taskButtons": one box a task, in
// order, as core/task_buttons.h places it.
std::string pageTablesJson(const Words& words, const PageWords& page, const Catalogue& catalogue);

// A dump's main: the JSON written into the one file its command line names.
int dumpPageTables(int argc, char** argv, const Words& words, const PageWords& page,
                   const Catalogue& catalogue);

}  // namespace srednee::web
