// The answer key of an exercise and the check of a student's prediction of it: who holds
// the CPU in each unit of time, and where and why a prediction first goes wrong.
#pragma once

#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mlfq {

// Who holds the CPU in a unit: a process's position in RunRecord::processes, or idle.
inline constexpr std::int32_t idle_cpu = -1;

// Who holds the CPU in each unit from 0 to the run's end (a timeline digit '1'..'8').
std::vector<std::int32_t> cpu_schedule(const RunRecord& run);

// A prediction's token that names no process: its position (1 for the first token).
struct UnknownName {
    std::int64_t position = 0;
    std::string token;
};

// Reads a prediction: whitespace-separated tokens, one per unit from 0, each a process
// name or "-" for an idle CPU.
std::variant<std::vector<std::int32_t>, UnknownName> read_prediction(const RunRecord& run,
                                                                     std::string_view text);

struct PredictionCheck {
    bool right = false;
    std::optional<std::int64_t> first_wrong; // none when right
    // Who really holds the CPU at the first wrong unit (idle_cpu past the end).
    std::optional<std::int32_t> expected;
    std::string reason;           // why, with its accents, as the page shows it
    std::int64_t units = 0;       // the units compared: the run's or the prediction's, longer
    std::int64_t right_units = 0; // of those, the ones predicted right
};

// Units past a prediction's end are idle for the count of right units; for the verdict a
// prediction shorter than the run is wrong at its end, as an unfilled cell is.
PredictionCheck check_prediction(const RunRecord& run, const std::vector<std::int32_t>& prediction);

// How many of the first `window` units two schedules agree on (each idle past its end; by
// default the longer one's length), and for how many units from 0 they agree without a
// break.
struct Agreement {
    std::int64_t units = 0;
    std::int64_t prefix = 0;
};
Agreement agreement(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                    std::optional<std::int64_t> window = {});

// Why `holder` holds the CPU in unit t (or why it is idle), as the page tells it: its last
// dispatch up to t and every event of t, with their reasons.
std::string cpu_reason(const RunRecord& run, std::int64_t t, std::int32_t holder);

// Who holds the CPU in unit t of the run with `schedule` (cpu_schedule), and why, as a
// wrong prediction there is told: past the run's end nobody, because the run has ended.
struct UnitAnswer {
    std::int32_t holder = idle_cpu;
    std::string reason;
};
UnitAnswer unit_answer(const RunRecord& run, const std::vector<std::int32_t>& schedule,
                       std::int64_t t);

// The name of a unit's holder as the page shows it: the process's name, or empty for idle.
std::string holder_name(const RunRecord& run, std::int32_t holder);

} // namespace mlfq
