/*
 * Builds the command line shown to users, naming the language option only when the current
 * language is not Portuguese.
 */
#include "util/program_command.h"

#include "util/catalogue.h"

namespace mlfq {

std::string program_command(std::string_view arguments) {
    std::string command = "mlfq";
    if (language() != Language::pt)
        command.append(" --")
            .append(language_option_name)
            .append(" ")
            .append(language_word(language()));
    if (!arguments.empty())
        command.append(" ").append(arguments);
    return command;
}

} // namespace mlfq
