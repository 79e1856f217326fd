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

// The token of a prediction that says the CPU is idle.
inline constexpr std::string_view idle_token = "-";

// Who holds the CPU in each unit from 0 to the run's end (a timeline digit '1'..'8').
// Processes are told apart by name, as a prediction names them: every process holds the
// CPU under the position of the first process of its name.
std::vector<std::int32_t> cpu_schedule(const RunRecord& run);

// The position of the first process named as process `holder` (idle_cpu stays).
std::int32_t named_holder(const RunRecord& run, std::int32_t holder);

// The names a prediction cannot tell apart: those of two processes or more, and a
// process named as the idle token. Each once, in the order of the processes.
std::vector<std::string> repeated_names(const RunRecord& run);

// A prediction's token that names no process: its position (1 for the first token).
struct UnknownName {
    std::int64_t position = 0;
    std::string token;
};

// Reads a prediction: whitespace-separated tokens, one per unit from 0, each a process
// name or "-" for an idle CPU.
std::variant<std::vector<std::int32_t>, UnknownName> read_prediction(const RunRecord& run,
                                                                     std::string_view text);

// The same from entries already apart, one per unit, as the page's grid gives them: a
// process name, or "" or "-" for an idle CPU. An entry is taken whole: one holding a blank
// names no process.
std::variant<std::vector<std::int32_t>, UnknownName>
read_prediction_entries(const RunRecord& run, const std::vector<std::string>& entries);

struct PredictionCheck {
    bool right = false;
    std::optional<std::int64_t> first_wrong; // none when right
    // Who really holds the CPU at the first wrong unit (idle_cpu past the end).
    std::optional<std::int32_t> expected;
    std::int64_t units = 0;       // the units compared: the run's or the prediction's, longer
    std::int64_t right_units = 0; // of those, the ones predicted right
};

// Units past a prediction's end are idle for the count of right units; for the verdict a
// prediction shorter than the run is wrong at its end, as an unfilled cell is.
PredictionCheck check_prediction(const RunRecord& run, const std::vector<std::int32_t>& prediction);

// The rule that decided the first wrong unit of `check` (deciding_rule), or that every unit
// is right; and the events of that unit in words (none past the run's end). Both in the
// form bound for the output they go to.
std::string prediction_reason(const RunRecord& run, const PredictionCheck& check);
std::vector<std::string> prediction_events(const RunRecord& run, const PredictionCheck& check);

// How many of the first `window` units two schedules agree on (each idle past its end; by
// default the longer one's length), and for how many units from 0 they agree without a
// break.
struct Agreement {
    std::int64_t units = 0;
    std::int64_t prefix = 0;
};
Agreement agreement(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                    std::optional<std::int64_t> window = {});

// The one rule that gave `holder` the CPU in unit t (or left it idle), in one short
// sentence with its accents.
std::string deciding_rule(const RunRecord& run, std::int64_t t, std::int32_t holder);

// The events of unit t in words, each once, with their reasons.
std::vector<std::string> unit_events(const RunRecord& run, std::int64_t t);

// Both in one text: the rule, then the events of t.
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
