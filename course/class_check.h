// A class's predictions checked at once: a line per student and a summary of the class,
// as text for the terminal, as a page for the teacher, and as the CSV file Moodle's
// gradebook imports.
#pragma once

#include "course/prediction_report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mlfq {

// The most predictions one class check reads.
inline constexpr std::int64_t max_class_predictions = 10000;

// One student's prediction as a class file or folder gives it.
struct StudentPrediction {
    std::string student;                  // a file's name, or a CSV row's first field
    std::optional<std::int64_t> exercise; // the exercise of a set, when checked against one
    std::string tokens;
};

// What became of it: checked against its run, or skipped and why (in words, unaccented).
struct StudentCheck {
    std::string student;
    std::optional<std::int64_t> exercise;
    const RunRecord* run = nullptr; // the run it was checked against
    std::optional<CheckedPrediction> checked;
    std::string problem; // why it was skipped; empty when checked
};

// The rows of a CSV file (RFC 4180: fields separated by commas, a field in double quotes
// may hold commas, line breaks and "" for a quote; lines end in LF or CRLF): the student's
// identifier, then, with `with_exercise`, the exercise's number, then the prediction's
// tokens. A first row whose identifier is a column's name (headers()) is skipped, as are
// empty rows. A row that cannot be read is kept with its problem in `tokens` left empty
// and `problem` set.
struct CsvPrediction {
    StudentPrediction prediction;
    std::string problem; // empty when the row was read
};
std::vector<CsvPrediction> read_prediction_csv(std::string_view text, bool with_exercise);

// The records of an RFC 4180 text, each its fields.
std::vector<std::vector<std::string>> csv_records(std::string_view text);

// A field as a CSV file holds it: in double quotes when it has a comma, a quote, a line
// break or a blank at either end.
std::string csv_field(std::string_view text);

// Units right out of units compared, as a grade out of 100 with two decimals: "96.55".
std::string grade_out_of_100(const PredictionCheck& check);

// A line per student, then the class: how many are right, how many hold each misconception
// named, where the first errors fall, how many were skipped. Unaccented, for a terminal,
// wrapped to `width` columns.
std::string class_text(const std::vector<StudentCheck>& students, int width = 80);

// The same for the teacher, as an HTML page with a bar chart of the misconceptions and of
// the first errors.
std::string class_html(const std::vector<StudentCheck>& students);

// A header of two column names ("identificador,nota" in Portuguese) then a row per student
// checked: the file Moodle's gradebook imports (the identifier mapped to a user field, the
// grade out of 100).
std::string class_gradebook_csv(const std::vector<StudentCheck>& students);

} // namespace mlfq
