/*
 * Runs report mode. run_report makes an empty record, a recorder over it and a fresh watch, then
 * hands them to record_to_end. record_to_end steps the simulation until run_until_stop ends the
 * run, finishes the recorder, and copies the scheduler's clock, wait sum and finished count into
 * the record.
 */
#include "report/report_run.h"

#include "model/clock_step.h"
#include "model/observer_pair.h"
#include "model/scheduler_state.h"

namespace mlfq {

RunRecord run_report(std::string file, std::optional<std::int64_t> until, SchedulingObserver* also,
                     bool reasons) {
    RunRecord record;
    record.file = std::move(file);
    RunRecorder recorder(record, reasons);
    WorkWatch watch;
    record_to_end(record, recorder, watch, until, also);
    return record;
}

void record_to_end(RunRecord& record, RunRecorder& recorder, WorkWatch& watch,
                   std::optional<std::int64_t> until, SchedulingObserver* also) {
    ObserverPair observers(recorder, also);
    // Alone, the recorder is told directly: a run tells it of every step and event.
    SchedulingObserver& told = also != nullptr ? static_cast<SchedulingObserver&>(observers)
                                               : static_cast<SchedulingObserver&>(recorder);
    // The stop reason and its limit are written only when run_until_stop returns a RunEnd;
    // otherwise the record's stop fields keep their values.
    if (const std::optional<RunEnd> end =
            run_until_stop(watch, until, -1, [&told] { step(told); })) {
        record.stop = end->stop;
        record.stop_limit = end->limit;
    }
    recorder.finish();
    record.total_time = scheduler.clock;
    record.wait_sum = scheduler.wait_sum;
    record.finished_count = scheduler.finished_count;
}

} // namespace mlfq
