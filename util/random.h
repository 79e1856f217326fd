// Numbers from a seed, the same on every machine: workloads and exercise sets are named by
// their seed, so the standard library's distributions (which differ between libraries)
// are not used.
#pragma once

#include <cstdint>

namespace mlfq {

// SplitMix64 (Steele, Lea and Flood).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();

    // A number from `low` to `high`, both included (the slight bias of % is fine here);
    // `low` <= `high`.
    std::int64_t between(std::int64_t low, std::int64_t high);

private:
    std::uint64_t state_;
};

} // namespace mlfq
