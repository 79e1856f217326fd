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

// Which misconception a wrong prediction follows, named only when it is the student's.
// Over the units compared, a misconception is apart from the prediction where it says
// another holder, and explains the prediction's wrong units where it says the same; it is
// named when it agrees on more units than the right schedule does, explains at least as
// many wrong units as it is apart, and is apart no more than a student slips: at most
// `slipped_units`, or one unit in `slipped_share` of a long run. Of those, the one
// apart the least (ties: the most wrong units explained, the longest agreement from unit
// 0, then table order); every other with the same schedule over those units is named with
// it. (Measured on a simulated class: docs/diagnosis.md.)
//
// The units compared: a prediction that covers the right run, or that ends where a
// misconception's run ends with nothing but idle units after, says the run is over: it
// is read idle past its end and compared over the longest of the three. Any other
// prediction that stops early says nothing past its end and is compared over its own
// units only.
struct NamedMisconception {
    const Misconception* row = nullptr;
    std::string options; // its rules as command-line words
};
struct Diagnosis {
    const Misconception* row = nullptr;
    std::string options;
    std::vector<NamedMisconception> equals; // the others explaining it as well
    std::int64_t units = 0;                 // the units compared
    std::int64_t agreeing_units = 0;        // of those, where it says what the prediction says
    std::int64_t wrong = 0;                 // of those, the prediction's wrong units
    std::int64_t explained = 0;             // of those, the ones it explains
};

inline constexpr std::int64_t slipped_units = 5;
inline constexpr std::int64_t slipped_share = 10;

// How a misconceived schedule fits a prediction, over the units the rule above compares.
struct MisconceptionFit {
    std::int64_t units = 0;
    std::int64_t agreeing = 0;  // units where the misconception says what the prediction says
    std::int64_t right = 0;     // units where the right schedule does
    std::int64_t wrong = 0;     // units where the prediction is wrong
    std::int64_t explained = 0; // of those, the ones where the misconception agrees
    std::int64_t prefix = 0;    // agreeing units from 0 without a break
    std::int64_t apart() const { return units - agreeing; }
    bool names() const;
};
MisconceptionFit misconception_fit(const std::vector<std::int32_t>& misconceived,
                                   const std::vector<std::int32_t>& right_schedule,
                                   const std::vector<std::int32_t>& prediction);

std::optional<Diagnosis> diagnose(const std::vector<MisconceivedRun>& runs,
                                  const std::vector<std::int32_t>& right_schedule,
                                  const std::vector<std::int32_t>& prediction);

} // namespace mlfq
