// A whole run of workload text under given rules, made beside whatever run is live: the
// one scheduler is set aside, used, released and put back as it was.
#pragma once

#include "model/scheduling_rules.h"
#include "model/workload_parser.h"
#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mlfq {

// The run with every event's reason, or what is wrong with the text. `file` names the
// workload in the documents; `until` stops the run at that clock, as --ate does.
std::variant<RunRecord, WorkloadError> run_aside(std::string_view workload_text,
                                                 const std::string& file,
                                                 const SchedulingRules& rules,
                                                 std::optional<std::int64_t> until = {});

} // namespace mlfq
