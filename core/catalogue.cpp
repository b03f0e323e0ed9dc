/*
 * Formats a task's answer with a decimal comma for the check.
 */
#include "core/catalogue.h"

#include "core/number_text.h"

namespace srednee {

std::string Catalogue::answerText(int n) const { return floatToText(task(n).answer, ","); }

}  // namespace srednee
