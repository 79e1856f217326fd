// The command that runs the program, as the program writes it for a user to type: in a
// hint, the page's equivalent command line, the rules of a class's correction.
#pragma once

#include <string>
#include <string_view>

namespace mlfq {

// The option that names the language of every text ("--idioma en").
inline constexpr char language_option_name[] = "idioma";

// "mlfq", then "--idioma en" or "--idioma es" when the current language is not Portuguese
// (Portuguese adds nothing: its commands stay as they always were), then `arguments` when
// there are any: the command that shows what it runs in the language the user reads now.
std::string program_command(std::string_view arguments = {});

} // namespace mlfq
