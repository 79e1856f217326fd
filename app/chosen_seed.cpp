/*
 * Returns the given seed, or else one made from the real-time clock in nanoseconds and kept below
 * 2^63; a clock seed is printed on standard error with the --semente that repeats the workload or
 * exercise set.
 */
#include "app/chosen_seed.h"

#include "util/catalogue.h"
#include "util/system_error.h"
#include "util/text_format.h"

#include <ctime>

namespace mlfq {

std::uint64_t chosen_seed(std::optional<std::uint64_t> given, SeedOf what) {
    if (given)
        return *given;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Seconds times 10^9 plus nanoseconds; the mask clears the top bit, so the signed copy printed
    // below is never negative.
    const std::uint64_t seed = (static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                                static_cast<std::uint64_t>(now.tv_nsec)) &
                               0x7FFFFFFFFFFFFFFFu;
    const auto shown = static_cast<std::int64_t>(seed);
    print_error(
        what == SeedOf::workload
            ? tr_format("semente %d (use --semente %d para repetir esta carga)", shown, shown)
            : tr_format("semente %d (use --semente %d para repetir este conjunto)", shown, shown));
    return seed;
}

} // namespace mlfq
