// The rules of the scheduler that can be chosen; the defaults are the classic ones:
// four queues, one quantum for all of them, no preemption, no boost, a process back
// from I/O joins queue 1, and every dispatch starts a new slice.
#pragma once

#include <array>
#include <cstdint>

namespace mlfq {

inline constexpr int max_ready_levels = 8;
inline constexpr int classic_ready_levels = 4;
// The longest boost period: a run that never ends is told only after a whole period
// without work, and report mode keeps every step of it (see the README).
inline constexpr std::int64_t max_boost_period = 100000;

// The order of the processes inside a ready queue. The classic one is first in, first
// out; the others keep each queue sorted by a number of the process, smallest first, and
// break ties by the earlier arrival, then by the place in the workload file.
enum class ReadyOrder : std::uint8_t {
    arrival,          // first in, first out
    burst,            // the length of the current CPU burst, as loaded
    remaining,        // what remains of the current CPU burst
    total,            // the CPU time that remains in all bursts
    priority,         // the static priority, the workload's `extra` (lower first)
    priority_reversed // the same read the other way round (higher first)
};

// The classic policies, each a set of the rules below (model/rule_table.cpp); `none`:
// no policy was named, and the rules are what their own options say.
enum class Policy : std::uint8_t { none, fcfs, sjf, srtf, rr, priority, priority_preemptive, mlfq };

struct SchedulingRules {
    int queues = classic_ready_levels; // 1 to max_ready_levels
    // The quantum of each queue, when given; otherwise every queue uses the workload's.
    bool quantum_per_queue = false;
    std::array<std::int32_t, max_ready_levels> queue_quantum{};
    int quantum_values = 0; // how many were given; the rest take the last (finish_rules)
    // A process on a queue of higher priority interrupts the running one.
    bool preemption = false;
    // Every `boost` steps every process goes back to queue 1; 0: never.
    std::int64_t boost = 0;
    // A process back from I/O joins the queue it was last dispatched from.
    bool io_keeps_queue = false;
    // A process that leaves the CPU for I/O or is interrupted keeps the rest of its slice.
    bool quota = false;
    // Textbook timing: step t is the unit of time from t to t + 1 (model/clock_step.cpp,
    // run_textbook).
    bool textbook = false;
    // The policy named, if any: its rules are set below and in the fields above.
    Policy policy = Policy::none;
    ReadyOrder order = ReadyOrder::arrival;
    // A process that becomes ready and comes before the running one in the queue's order
    // interrupts it.
    bool newcomer_preempts = false;
    // No slice expires: a process keeps the CPU until it leaves for I/O or terminates.
    bool no_slice = false;
    // Under textbook timing: a process arriving (or back from I/O) at the moment a slice
    // expires joins the queue before the process whose slice expired.
    bool newcomers_first = false;
    // Ties in a sorted queue broken by the name instead of the arrival.
    bool ties_by_name = false;

    bool operator==(const SchedulingRules&) const = default;
};

} // namespace mlfq
