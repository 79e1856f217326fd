// The numbers of a run as the tables and averages of every report show them.
#pragma once

#include "report/run_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mlfq {

// n * scale / d with two decimals, rounded half up ("2.40"); d > 0, n >= 0.
std::string two_decimals(std::int64_t n, std::int64_t d, std::int64_t scale = 1);

// A process's row of the table: name (UTF-8), arrival, extra, first dispatch, wait,
// termination, turnaround, CPU, I/O and steps ready, "-" where a value does not exist.
inline constexpr std::size_t process_columns = 10;
using ProcessCells = std::array<std::string, process_columns>;
ProcessCells process_cells(const ProcessRecord& p);

// The averages over the terminated processes, with two decimals ("2.40"), or none before
// any terminated: response time (first dispatch - arrival), time waiting on ready queues
// (steps in state '.'), turnaround (the clock of the terminating step - arrival).
struct Measures {
    std::optional<std::string> response, ready, turnaround;
};
Measures measures(const RunRecord& run);

struct LabelledValue {
    const char* label;
    std::string value;
};

// The averages of the run: waiting time (as the status screen shows it, and with two
// decimals), turnaround of the terminated processes, CPU use. The labels are keys of the
// catalogue, the values in the bound form.
std::vector<LabelledValue> averages(const RunRecord& run);

} // namespace mlfq
