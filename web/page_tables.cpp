/*
 * Builds one JSON text by appending to a single string, then writes it to a file. pageTablesJson
 * first makes the derived texts, then lists name and text pairs and sends them through
 * appendEntry, which leaves quoting to appendString; the boxes follow through appendBox. The
 * helpers share no state but the string they are handed, and each caller tells them which element
 * is the first, since that decides the comma. dumpPageTables wraps this as a command-line program
 * and turns the outcome into an exit code.
 */
#include "web/page_tables.h"

#include <cstdio>
#include <string_view>

#include "core/spoken.h"
#include "core/task_buttons.h"

namespace srednee::web {

namespace {

void appendString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    // A quote or a backslash would end or alter the JSON string, so each gets a backslash before
    // it.
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

void appendEntry(std::string& json, std::string_view name, std::string_view text, bool first) {
  // The comma goes before an entry, not after it, so the last one leaves no trailing comma, which
  // JSON forbids.
  json += first ? "\n  " : ",\n  ";
  appendString(json, name);
  json += ": ";
  appendString(json, text);
}

void appendBox(std::string& json, const Box& box, bool first) {
  json += first ? "\n  " : ",\n  ";
  json += "{\"left\": " + std::to_string(box.left) + ", \"top\": " + std::to_string(box.top) +
          ", \"width\": " + std::to_string(box.width) +
          ", \"height\": " + std::to_string(box.height) + "}";
}

}  // namespace

std::string pageTablesJson(const Words& words, const PageWords& page, const Catalogue& catalogue) {
  const std::string count = std::to_string(catalogue.count());
  struct Entry {
    std::string_view name;
    std::string_view text;
  };
  // Entry holds only views, so texts made here need named locals that outlive the loop reading
  // them.
  const std::string attemptCaption = fillIn(words.attemptCaption, {count});
  const std::string answerName = spokenCaption(words.answerCaption);
  const Entry entries[] = {
      {"windowTitle", words.windowTitle},
      {"definition", words.definition},
      {"subtitle", words.subtitle},
      {"bannerPicture", words.bannerPicture},
      {"titlePicture", words.titlePicture},
      {"startCaption", words.startCaption},
      {"quitCaption", words.quitCaption},
      {"quitName", words.quitName},
      {"panelName", words.panelName},
      {"taskButtonsCaption", words.taskButtonsCaption},
      {"taskButtonName", words.taskButtonName},
      {"attemptCaption", attemptCaption},
      {"attemptDescription", words.attemptDescription},
      {"percentCaption", words.percentCaption},
      {"percentDescription", words.percentDescription},
      {"errorsCaption", words.errorsCaption},
      {"errorsDescription", words.errorsDescription},
      {"answerCaption", words.answerCaption},
      {"answerName", answerName},
      {"closePanelCaption", words.closePanelCaption},
      {"closePanelName", words.closePanelName},
      {"checkCaption", words.checkCaption},
      {"restartCaption", words.restartCaption},
      {"feedbackName", words.feedbackName},
      {"dialogPicture", words.dialogPicture},
      {"okCaption", words.okCaption},
      {"wrongMessage", words.wrongMessage},
      {"rightMessage", words.rightMessage},
      {"allSolvedMessage", words.allSolvedMessage},
      {"endedMessage", words.endedMessage},
      {"againCaption", words.againCaption},
      {"attemptPhrase", words.attemptPhrase},
      {"percentPhrase", words.percentPhrase},
      {"errorsPhrase", words.errorsPhrase},
      {"countsPhrase", words.countsPhrase},
      {"taskWithUnit", words.taskWithUnit},
      {"language", page.language},
      {"description", page.description},
      {"loadingMessage", page.loadingMessage},
      {"networkFailureMessage", page.networkFailureMessage},
      {"tooOldMessage", page.tooOldMessage},
      {"retryCaption", page.retryCaption},
      {"noScriptMessage", page.noScriptMessage},
      {"taskCount", count},
  };
  std::string json = "{\"words\": {";
  // Iterating by reference lets the address comparison pick out the first element; a copy would
  // never match.
  for (const Entry& entry : entries) appendEntry(json, entry.name, entry.text, &entry == entries);
  json += "\n},\n\"taskButtons\": [";
  // Tasks count from 1; with none, the array stays empty and still valid.
  for (int n = 1; n <= catalogue.count(); ++n) {
    appendBox(json, taskButtonBox(n, catalogue.count()), n == 1);
  }
  json += "\n]}\n";
  return json;
}

int dumpPageTables(int argc, char** argv, const Words& words, const PageWords& page,
                   const Catalogue& catalogue) {
  if (argc != 2) {
    // argc may be 0, and argv[0] is then null, hence the fixed name.
    std::fprintf(stderr, "usage: %s FILE\n", argc > 0 ? argv[0] : "page_tables_dump");
    return 2;
  }
  const std::string json = pageTablesJson(words, page, catalogue);
  // Binary mode keeps each "\n" a single byte on every platform.
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fwrite(json.data(), 1, json.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace srednee::web
