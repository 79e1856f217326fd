#include "model/endless_run.h"

#include "model/lists.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"

#include <limits>

namespace mlfq {

std::int64_t endless_window() {
    if (!is_empty(scheduler.not_dispatched))
        return std::numeric_limits<std::int64_t>::max();
    // Every process has arrived: each is running, ready, in I/O or terminated.
    const std::int64_t live = scheduler.process_count - scheduler.finished_count;
    const std::int64_t boost = scheduler.rules.boost > 0 ? scheduler.rules.boost : 0;
    return boost + live * (scheduler.rules.queues + 1) + 2;
}

std::optional<RunEnd> WorkWatch::stop_before_step(std::optional<std::int64_t> until) const {
    if (simulation_complete())
        return RunEnd{RunStop::complete, 0};
    if (until && scheduler.clock >= *until)
        return RunEnd{RunStop::time_limit, *until};
    // Counted afresh each time: the window only shrinks as processes terminate, and a
    // termination is work done.
    if (const std::int64_t window = endless_window(); steps_without_work_ > window)
        return RunEnd{RunStop::never_ends, window};
    return std::nullopt;
}

} // namespace mlfq
