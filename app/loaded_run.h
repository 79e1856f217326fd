// A workload loaded and run whole for the course's commands.
#pragma once

#include "model/scheduling_rules.h"
#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace mlfq {

// The workload's text and its run, with every reason.
struct LoadedRun {
    std::string text;
    RunRecord run;
};

// `workload_text` when given (named `file`), else the file `file`, run under `rules` up to
// `until`, at most max_checked_units units (a longer run is refused unless `until` is within
// them); or the exit status of why not, told on standard error as the other modes tell it.
std::variant<LoadedRun, int> load_and_run(const std::string& file,
                                          const std::optional<std::string>& workload_text,
                                          const SchedulingRules& rules,
                                          std::optional<std::int64_t> until);

} // namespace mlfq
