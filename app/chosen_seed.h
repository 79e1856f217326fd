// The seed of the commands that make things from one (--gerar, --exercicios).
#pragma once

#include <cstdint>
#include <optional>

namespace mlfq {

// `given`, or one from the clock, below 2^63 as every seed --semente takes; a seed from
// the clock is told on standard error, so that `what` ("esta carga", "este conjunto") can
// be made again.
std::uint64_t chosen_seed(std::optional<std::uint64_t> given, const char* what);

} // namespace mlfq
