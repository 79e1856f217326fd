#include "app/chosen_seed.h"

#include "util/system_error.h"
#include "util/text_format.h"

#include <ctime>

namespace mlfq {

std::uint64_t chosen_seed(std::optional<std::uint64_t> given, const char* what) {
    if (given)
        return *given;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::uint64_t seed = (static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                                static_cast<std::uint64_t>(now.tv_nsec)) &
                               0x7FFFFFFFFFFFFFFFu;
    print_error(format_text("semente %d (use --semente %d para repetir %s)",
                            static_cast<std::int64_t>(seed), static_cast<std::int64_t>(seed),
                            what));
    return seed;
}

} // namespace mlfq
