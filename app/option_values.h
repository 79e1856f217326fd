// The values of the command line's options, each read and checked by its own function:
// the value taken into Options, or what follows the value in the message when it is not
// valid (" (esperava ...)").
#pragma once

#include "app/command_line.h"

#include "util/whole_number.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace mlfq {

// " (esperava WHAT)".
std::optional<std::string> expecting(const char* what);

// An output's file, of the kind the output writes ("-": standard output).
std::optional<std::string> set_output(Options& o, const OutputKind& output, std::string_view value);

// --ate, --de: a time.
template <std::optional<std::int64_t> Options::*field>
std::optional<std::string> set_time(Options& o, std::string_view value) {
    o.*field = whole_number(value, 0, std::numeric_limits<std::int64_t>::max() / 4);
    return o.*field ? std::nullopt : expecting("um numero inteiro >= 0");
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
std::optional<std::string> set_folder(Options& o, std::string_view value);

// --exercicios, --nivel: within the exercise sets' bounds.
std::optional<std::string> set_exercises(Options& o, std::string_view value);
std::optional<std::string> set_level(Options& o, std::string_view value);

// --moodle: a file whose name ends in .xml, or a device, FIFO or socket.
std::optional<std::string> set_moodle(Options& o, std::string_view value);

// The largest workload whose report mode finishes in seconds: the lists' appends walk
// from their heads, so a run's cost grows with the square of its backlog (README).
inline constexpr std::int64_t max_generated_processes = 20000;

} // namespace mlfq
