// Telling a run that never ends from one that is only slow.
#pragma once

#include "model/scheduler_state.h"

#include <cstdint>
#include <optional>

namespace mlfq {

// Once every process has arrived, a run that goes more than this many steps in a row
// without any work done (SchedulerState::work_done) never ends; no run that ends goes
// that long. Without arrivals still to come there is no such limit (the largest value).
//
// Why: with nothing in I/O (I/O counts down every step) and nothing arriving, a step
// without work gives the CPU to a process whose slice expires on that very tick. After
// its first such expiry a process gets fresh slices only, which expire at once only on
// a queue with quantum 1, and each expiry moves it one queue down. So each of the n live
// processes can expire without work at most N + 1 times above the lowest of the N
// queues; more steps than n * (N + 1) + 2 mean they all circle in the lowest queue with
// quantum 1, for ever. With a boost every S steps, everybody starts again from queue 1
// after at most S steps, and then either reaches a queue whose slices do work within
// n * (N + 1) + 2 steps or never does, since that count does not depend on their order.
std::int64_t endless_window();

// Why a run stops before its next step.
enum class RunStop {
    complete,   // every process terminated
    time_limit, // the clock reached the limit asked for
    never_ends, // it went without work for longer than endless_window()
};

struct RunEnd {
    RunStop stop = RunStop::complete;
    std::int64_t limit = 0; // the clock limit, or the window of steps without work
};

// Counts the steps in a row without work done, to tell when a run stops.
class WorkWatch {
public:
    // Why the run stops before its next step, if it does: every process has terminated,
    // the clock has reached `until`, or it went without work for longer than a run that
    // ends can.
    std::optional<RunEnd> stop_before_step(std::optional<std::int64_t> until) const;
    // Runs `one_step`, which runs exactly one clock step, and counts whether it did work.
    template <class Step>
    void step(Step&& one_step);

private:
    std::int64_t steps_without_work_ = 0;
};

// The one loop that runs a simulation on until it stops: report mode, the page's button
// that runs to the end and its exports of the whole run. Runs `one_step` until the run
// stops (the reason is returned) or `max_steps` have run (none returned; a negative
// count: no such limit). `watch` has seen the steps run before, if any.
template <class Step>
std::optional<RunEnd> run_until_stop(WorkWatch& watch, std::optional<std::int64_t> until,
                                     std::int64_t max_steps, Step&& one_step);

template <class Step>
void WorkWatch::step(Step&& one_step) {
    const std::int64_t work_before = scheduler.work_done;
    one_step();
    steps_without_work_ = scheduler.work_done == work_before ? steps_without_work_ + 1 : 0;
}

template <class Step>
std::optional<RunEnd> run_until_stop(WorkWatch& watch, std::optional<std::int64_t> until,
                                     std::int64_t max_steps, Step&& one_step) {
    for (;; max_steps -= max_steps > 0 ? 1 : 0) {
        if (std::optional<RunEnd> end = watch.stop_before_step(until))
            return end;
        if (max_steps == 0)
            return std::nullopt;
        watch.step(one_step);
    }
}

} // namespace mlfq
