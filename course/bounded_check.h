// The check of a prediction with every size it can reach bounded before the run: the
// prediction's length, and the run's length, which the schedules compared take memory
// for (a few bytes a unit of time, for the run and each misconceived run).
#pragma once

#include "course/prediction_report.h"
#include "model/scheduling_rules.h"
#include "util/exit_status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mlfq {

// The most units of time a prediction is checked over: a hundred thousand times an
// exercise's length. A longer run is checked in a stretch, with --ate.
inline constexpr std::int64_t max_checked_units = 1000000;

// Why a check was not made: its message, and the exit status that says it.
struct CheckRefused {
    ExitStatus status;
    std::string message;
};

// The run compared with, and the prediction checked against it.
struct CheckedRun {
    RunRecord run;
    CheckedPrediction checked;
};

using BoundedCheck = std::variant<CheckedRun, UnknownName, CheckRefused>;

// The prediction in `prediction_text` checked against the run of `workload_text` under
// `rules` (named `file` in the documents), stopped at `until` as --ate does. A name the
// workload does not have is told before the run; a prediction or a run longer than
// max_checked_units units is refused before its memory is taken.
BoundedCheck check_within_bounds(std::string_view workload_text, const std::string& file,
                                 const SchedulingRules& rules, std::string_view prediction_text,
                                 std::optional<std::int64_t> until);

// The same for a prediction's entries already apart (read_prediction_entries).
BoundedCheck check_within_bounds(std::string_view workload_text, const std::string& file,
                                 const SchedulingRules& rules,
                                 const std::vector<std::string>& prediction_entries,
                                 std::optional<std::int64_t> until);

// The run a check compares with, stopped at `until`, or why it is not made: longer than
// max_checked_units units and no --ate within them, or a workload that does not load.
std::variant<RunRecord, CheckRefused> bounded_check_run(std::string_view workload_text,
                                                        const std::string& file,
                                                        const SchedulingRules& rules,
                                                        std::optional<std::int64_t> until);

} // namespace mlfq
