// Why a scheduling event happened, as data: the rule that decided it, its numbers, the
// queues involved and, for a dispatch, who else was waiting. The clock step fills it in;
// report/reason_text.h puts it into words. Processes are named by their position in the
// workload (Process::file_order), which outlives the process's release.
#pragma once

#include "model/scheduling_rules.h"

#include <array>
#include <cstdint>

namespace mlfq {

// The rule that decided an event, with what its numbers and queues mean.
enum class ReasonRule : std::uint8_t {
    none,
    boost,         // numbers[0]: the period
    arrival,       // numbers[0]: the arrival time
    preemption,    // queue: the higher queue a process waited on; to_queue: the interrupted
                   // one's own, whose front it goes back to; numbers[0]: the slice kept
    dispatch,      // queue: the queue it came from; process; numbers[0]: the slice it runs
                   // with; waiting: who else waits
    slice_expired, // numbers[0]: the quantum; queue: the queue it ran from; to_queue: the one
                   // it goes down to (the same: it was already on the lowest)
    io_start,      // numbers[0]: the I/O time; numbers[1]: the slice kept
    io_return,     // back from I/O to queue 1
    io_return_own, // back from I/O to to_queue, the one it was dispatched from
    termination,   // numbers[0]: its wait; numbers[1]: its turnaround
    // Under a sorted order (SchedulingRules::order) or without slices: the CPU went to the
    // first of the queue; process: it; numbers[0]: its number in the order; to_queue: the
    // ReadyOrder.
    dispatch_in_order,
    // Rule --preempcao-chegada: a process that came before the running one in the order
    // interrupted it; process: the one that came first; numbers: its number and the
    // running one's; to_queue: the ReadyOrder; queue: the queue it went back to.
    preemption_in_order,
};

enum ReasonFlag : std::uint8_t {
    // The consequences of the timing that surprise people, each told the first time it
    // decides something in a run (also the bits of SchedulerState::explained).
    surprise_expiry_tick = 1,      // the slice's last tick does not advance the burst
    surprise_io_start_tick = 2,    // starting I/O takes a tick
    surprise_termination_tick = 4, // terminating takes a tick
    surprise_io_newest_first = 8,  // I/O phases ending together rejoin newest first
    // Rule --cota: the rest of the slice is kept (preemption, I/O start; its value in the
    // numbers) or given back (dispatch).
    reason_kept_slice = 16,
    // An arrival or a return from I/O under a sorted order (SchedulingRules::order): it
    // joins the queue at its place in that order, not at its tail.
    reason_in_order = 32,
    // A termination under a classic policy: its first number is named the response time,
    // as the textbooks name it (their waiting time is the time spent ready).
    reason_response_named = 64,
};

// A dispatch names the first few processes of every non-empty queue and counts the rest
// up to a bound, so that a long queue costs no more than that.
inline constexpr int waiting_names_shown = 3;
inline constexpr int waiting_counted = 100;

struct WaitingQueue {
    std::array<std::int32_t, waiting_names_shown> processes{}; // by file order
    std::uint8_t queue = 0;                                    // numbered from 1
    std::uint8_t shown = 0; // how many of `processes` are in use, 1 to 3
    std::uint8_t more = 0;  // the rest, counted up to waiting_counted
    bool more_than = false; // the count stopped at the bound: there are more still
};

struct Reason {
    ReasonRule rule = ReasonRule::none;
    std::uint8_t flags = 0; // ReasonFlag bits
    // Ready queues numbered from 1, where the rule names them.
    std::uint8_t queue = 0;
    std::uint8_t to_queue = 0;
    std::int32_t process = -1; // the process a dispatch names, by file order
    std::array<std::int64_t, 2> numbers{};
    std::uint8_t waiting_count = 0; // queues in use in `waiting`
    std::array<WaitingQueue, max_ready_levels> waiting{};

    bool has(ReasonFlag flag) const { return (flags & flag) != 0; }
};

} // namespace mlfq
