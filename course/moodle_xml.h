// An exercise set as a question bank in Moodle's XML format: one category for the set and
// one embedded-answers (Cloze) question per exercise, graded by Moodle.
#pragma once

#include "course/exercise_set.h"

#include <string>
#include <vector>

namespace mlfq {

// `category`: the set's category under the course's top ("Escalonamento/Semente 7").
std::string moodle_question_bank(const std::vector<Exercise>& set, const std::string& category);

// Text for an answer or a feedback inside an embedded answer: HTML-escaped, then the
// embedded-answer syntax's own characters (} # ~ / " \) escaped with a backslash, and
// "{" written as an entity so that nothing opens another answer.
std::string cloze_text(std::string_view text);

} // namespace mlfq
