// The seed of the commands that make things from one (--gerar, --exercicios).
#pragma once

#include <cstdint>
#include <optional>

namespace mlfq {

// What the seed makes, for the message that tells how to make it again.
enum class SeedOf { workload, exercise_set };

// `given`, or one from the clock, below 2^63 as every seed --semente takes; a seed from
// the clock is told on standard error, so that `what` can be made again.

std::uint64_t chosen_seed(std::optional<std::uint64_t> given, SeedOf what);

} // namespace mlfq
