/*
 * Builds random workload text from a SplitMix64 seeded with `seed`: a first line from 2 to 5, then
 * for each process a header line and its bursts.
 */
#include "app/workload_generator.h"

#include "util/random.h"
#include "util/text_format.h"

namespace mlfq {

std::string generate_workload(std::int64_t processes, std::uint64_t seed) {
    SplitMix64 random(seed);
    std::string text = format_text("%d\n", random.between(2, 5));
    std::int64_t arrival = 0;
    for (std::int64_t i = 1; i <= processes; ++i) {
        // The first process arrives at 0 and each later one 0 to 3 units after the previous one,
        // so arrival times never decrease.
        if (i > 1)
            arrival += random.between(0, 3);
        const std::int64_t bursts = random.between(1, 5);
        text += format_text("P%d %d %d %d\n", i, arrival, random.between(0, 9), bursts);
        for (std::int64_t b = 1; b < bursts; ++b)
            text += format_text("%d %d\n", random.between(1, 8), random.between(1, 6));
        text += format_text("%d\n", random.between(1, 8));
    }
    return text;
}

} // namespace mlfq
