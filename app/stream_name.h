// Whether a name leads to a device, FIFO or socket: the command line takes such a name for
// any output.
#pragma once

#include <string>

namespace mlfq {

// Whether `name` (a link followed) is an existing file that is neither regular nor a folder.
bool names_a_stream(const std::string& name);

} // namespace mlfq
