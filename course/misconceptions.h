// The commonest wrong ideas about the rules in force, each a change of those rules: a
// prediction that follows one of them is told which, by running the workload under it.
#pragma once

#include "course/prediction_check.h"
#include "model/scheduling_rules.h"
#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

struct Misconception {
    const char* sentence; // what the student believes, with its accents
    // Whether it can change anything under these rules (`quanta`: each queue's quantum).
    bool (*applies)(const SchedulingRules& rules, std::span<const std::int32_t> quanta);
    // The rules the student believes in force.
    void (*change)(SchedulingRules& rules, std::span<const std::int32_t> quanta);
};

// In the order a tie is broken by.
std::span<const Misconception> misconception_table();

// The rules of misconception `row` in place of `rules` (finished, as the command line
// would give them).
SchedulingRules misconceived_rules(const Misconception& row, const SchedulingRules& rules,
                                   std::span<const std::int32_t> quanta);

// A misconception's run beside the right one.
struct MisconceivedRun {
    const Misconception* row = nullptr;
    SchedulingRules rules;
    std::vector<std::int32_t> schedule;
};

// The runs of the workload under every misconception that applies to the right run's
// rules and whose schedule differs from the right one, in table order. `workload_text`
// is the text the right run was made from, under `right.rules`.
std::vector<MisconceivedRun> misconceived_runs(std::string_view workload_text,
                                               const RunRecord& right,
                                               std::optional<std::int64_t> until = {});

// Which misconception a wrong prediction follows: the one agreeing with it on the most
// units (ties: the longest agreement from unit 0, then table order), when it agrees on
// more units than the right schedule does. Every schedule is compared over the same
// units: those of a prediction shorter than the right schedule; else as many as the
// longest schedule or the prediction has.
struct Diagnosis {
    const Misconception* row = nullptr;
    std::string options; // the misconception's rules as command-line words
    std::int64_t agreeing_units = 0;
};
std::optional<Diagnosis> diagnose(const std::vector<MisconceivedRun>& runs,
                                  const std::vector<std::int32_t>& right_schedule,
                                  const std::vector<std::int32_t>& prediction);

} // namespace mlfq
