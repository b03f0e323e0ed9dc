#pragma once
// The words of the page's first frame, by their names in the words tables,
// as one JSON object that web/assemble.py writes into index.html: the page
// shows them before its core has come, and so never types them twice.

#include <string>

#include "core/catalogue.h"
#include "core/words.h"

namespace srednee::web {

// Every text of both tables by its field's name; the patterns that take
// the number of tasks filled with the catalogue's, which is "taskCount";
// and "answerName", the answer field's accessible name, as the desktop
// makes it from its caption.
std::string pageWordsJson(const Words& words, const PageWords& page, const Catalogue& catalogue);

// A dump's main: the JSON written into the one file its command line names.
int dumpPageWords(int argc, char** argv, const Words& words, const PageWords& page,
                  const Catalogue& catalogue);

}  // namespace srednee::web
