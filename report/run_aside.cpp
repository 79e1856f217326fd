/*
 * Runs a workload to its end under given rules beside the live run. The global scheduler state is
 * swapped for an empty one, used for the set-up and the recorded run, reset, then restored.
 */
#include "report/run_aside.h"

#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "report/report_run.h"

#include <utility>

namespace mlfq {

std::variant<RunRecord, WorkloadError> run_aside(std::string_view workload_text,
                                                 const std::string& file,
                                                 const SchedulingRules& rules,
                                                 std::optional<std::int64_t> until) {
    // The live run's lists stay where they are: only the pointers to them move aside.
    const SchedulerState saved = std::exchange(scheduler, SchedulerState{});
    std::variant<RunRecord, WorkloadError> result;
    if (std::optional<WorkloadError> error = set_up_simulation(workload_text, rules))
        result = std::move(*error);
    else
        result = run_report(file, until, nullptr, true);
    // Reset while the aside run's state is current, before the saved one is put back.
    reset_scheduler();
    scheduler = saved;
    return result;
}

} // namespace mlfq
