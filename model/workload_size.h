// How much work the workload loaded holds, to bound what a whole run of it may take.
#pragma once

#include <cstdint>

namespace mlfq {

// The units of CPU in every burst of every process not yet dispatched (all of them right
// after loading); a burst of 0 or less counts none.
std::int64_t cpu_units_to_run();

} // namespace mlfq
