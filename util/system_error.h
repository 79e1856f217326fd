// Messages about failures outside the simulation, in the language chosen.
#pragma once

#include <string>

namespace mlfq {

// What an errno value means ("arquivo ou diretorio inexistente", ...).
std::string system_error_text(int error_number);

// Writes "mlfq: <text>\n" on standard error, control characters escaped, wrapped to the
// terminal's 80 columns.
void print_error(const std::string& text);

} // namespace mlfq
