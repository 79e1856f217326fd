// Reading a student's prediction file: its text, or why it cannot be checked.
#pragma once

#include "util/exit_status.h"

#include <string>
#include <variant>

namespace mlfq {

struct PredictionFileProblem {
    ExitStatus status; // exit_cannot_open, or exit_bad_workload for text it cannot read
    std::string message;
};

// The prediction's text: a regular file or a pipe of at most workload_size_limit bytes,
// in UTF-8 or ASCII; a UTF-8 byte-order mark (Windows editors write one) is dropped, and
// UTF-16 is told as such.
std::variant<std::string, PredictionFileProblem> read_prediction_file(const std::string& name);

// Drops a UTF-8 byte-order mark at the start of `text`, if there is one.
void drop_utf8_mark(std::string& text);

} // namespace mlfq
