/*
 * Sums the CPU units of every burst of every process in the not-dispatched list, skipping each
 * list's head node; with no process list it gives 0.
 */
#include "model/workload_size.h"

#include "model/scheduler_state.h"

namespace mlfq {

std::int64_t cpu_units_to_run() {
    std::int64_t units = 0;
    if (scheduler.not_dispatched == nullptr)
        return 0;
    for (const Process* p = scheduler.not_dispatched->next; p != nullptr; p = p->next)
        for (const Burst* b = p->bursts != nullptr ? p->bursts->next : nullptr; b != nullptr;
             b = b->next)
            units += b->cpu > 0 ? b->cpu : 0;
    return units;
}

} // namespace mlfq
