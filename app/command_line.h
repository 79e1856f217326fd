// The command line: mlfq [opcoes] [arquivo].
#pragma once

#include "app/options.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mlfq {

// A line naming what is wrong with the command line, without the program's name.
struct UsageError {
    std::string message;
};

// Whether an output's name, which does not end as its kind of file does, names an existing
// device, FIFO or socket: such a file is written into and never replaced, so any name is
// taken for one. Any other name must say what it holds, so that a workload named by
// mistake is never overwritten by a picture.
using StreamCheck = bool (*)(const std::string& name);

// Reads the options with one pass of getopt_long. The language of --idioma (or
// --language) is chosen first, so that every message, even about an option written
// before it, is in that language. Without `names_a_stream`, no name is taken for a stream.
std::variant<Options, UsageError> parse_command_line(int argc, char** argv,
                                                     StreamCheck names_a_stream = nullptr);

// "valor invalido para --OPTION: "VALUE"REST", REST being what the value should have been.
UsageError invalid_value(std::string_view option, std::string_view value, const std::string& rest);

// The text of --ajuda.
std::string usage_text();

// The long name of every option, in the order of the help text, and whether it takes a
// value: for tests that hold the table against the help text and the parser.
struct OptionName {
    std::string name;
    bool takes_value;
};
std::vector<OptionName> option_names();

} // namespace mlfq
