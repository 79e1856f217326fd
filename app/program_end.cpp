// The program's way to end where it cannot go on (util/program_end.h), linked into every
// executable. The tests' death tests and the fuzzers see these ends as the program's.
#include "util/program_end.h"

#include <cstdlib>

namespace mlfq {

void end_program(int status) {
    std::exit(status);
}

void end_on_fault() {
    std::abort();
}

} // namespace mlfq
