// How an exercise states its workload and rules: the bursts of a process in order, the
// quantum of each queue.
#pragma once

#include "report/run_record.h"

#include <string>

namespace mlfq {

// A process's bursts in order as the workload tables show them: "CPU 3, IO 2, CPU 4".
std::string bursts_in_order(const ProcessRecord& p);

// The quantum of each queue as the exercises state it: " fila 1: 2; fila 2: 4." (with its
// leading blank and final full stop).
std::string queue_quanta_in_words(const RunRecord& run);

} // namespace mlfq
