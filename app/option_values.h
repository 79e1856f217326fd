// The values of the command line's options, each read and checked by its own function:
// the value taken into Options, or what follows the value in the message when it is not
// valid (" (esperava ...)").
#pragma once

#include "app/options.h"
#include "course/output_table.h"

#include "util/catalogue.h"
#include "util/whole_number.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mlfq {

// " (esperava WHAT)".
std::optional<std::string> expecting(const char* what);

// An output's file ("-": standard output); its name's ending is checked by the parser.
std::optional<std::string> set_output(Options& o, const OutputKind& output, std::string_view value);

// Whether `name` ends in one of `endings`, in any case.
bool has_ending(std::string_view name, std::span<const char* const> endings);

// A flag, or help and version.
template <bool Options::*field>
std::optional<std::string> set_true(Options& o, std::string_view) {
    o.*field = true;
    return std::nullopt;
}

template <Options::Mode mode>
std::optional<std::string> set_mode(Options& o, std::string_view) {
    o.mode = mode;
    return std::nullopt;
}

// --jobs: the textbook's notation, read once every option is known.
std::optional<std::string> set_jobs(Options& o, std::string_view value);

// --io-tempo, --quantum: a whole number that fits the workload file's 32 bits.
template <std::int64_t Options::*field>
std::optional<std::string> set_job_number(Options& o, std::string_view value) {
    const auto n = whole_number(value, 0, std::numeric_limits<std::int32_t>::max());
    if (!n)
        return expecting(N_("um número inteiro >= 0"));
    o.*field = *n;
    return std::nullopt;
}

// --idioma: a word that names a language (chosen before any option is taken).
std::optional<std::string> check_language(Options& o, std::string_view value);

// --ate, --de: a time.
template <std::optional<std::int64_t> Options::*field>
std::optional<std::string> set_time(Options& o, std::string_view value) {
    o.*field = whole_number(value, 0, std::numeric_limits<std::int64_t>::max() / 4);
    return o.*field ? std::nullopt : expecting(N_("um número inteiro >= 0"));
}

// --titulo: data like a process name.
std::optional<std::string> set_title(Options& o, std::string_view value);

// --comparar: rule options in one word; none: the classic rules.
std::optional<std::string> set_compare(Options& o, std::string_view value);

// --largura, --gerar, --semente.
std::optional<std::string> set_width(Options& o, std::string_view value);
std::optional<std::string> set_generate(Options& o, std::string_view value);
std::optional<std::string> set_seed(Options& o, std::string_view value);

// --corrigir, --pasta: a file's or a folder's name.
std::optional<std::string> set_prediction(Options& o, std::string_view value);
// --csv: the class's grades for Moodle's gradebook.
std::optional<std::string> set_gradebook(Options& o, std::string_view value);
std::optional<std::string> set_folder(Options& o, std::string_view value);

// --exercicios, --nivel: within the exercise sets' bounds.
std::optional<std::string> set_exercises(Options& o, std::string_view value);
std::optional<std::string> set_level(Options& o, std::string_view value);

// --moodle: the bank's file (its name's ending checked by the parser).
std::optional<std::string> set_moodle(Options& o, std::string_view value);

// The largest workload whose report mode finishes in seconds: the lists' appends walk
// from their heads, so a run's cost grows with the square of its backlog (README).
inline constexpr std::int64_t max_generated_processes = 20000;

} // namespace mlfq
