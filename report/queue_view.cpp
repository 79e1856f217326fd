/*
 * Copies the scheduler's live lists into a QueueView: the clock, the quantum of the level in
 * force, the slice left and the average wait, then one row for each listed process. The rows
 * follow the queues table's order: the running process, each ready level from level 0 up, the I/O
 * list, then the processes not dispatched.
 */
#include "report/queue_view.h"

#include "model/lists.h"

namespace mlfq {

namespace {

PlaceRow place_row(const Process* p, PlaceKind place, int queue) {
    PlaceRow row{p->file_order, place, static_cast<std::uint8_t>(queue), 0, 0, 0};
    // Only the first burst counts down, so its cpu and io are the amounts left; the loop counts it
    // and every burst after it. A process with no bursts keeps zeros.
    if (const Burst* b = first(p->bursts); b != nullptr) {
        row.cpu_left = b->cpu;
        row.io_left = b->io;
        for (; b != nullptr; b = b->next)
            row.bursts_left += 1;
    }
    return row;
}

} // namespace

void take_queue_view(const SchedulerState& state, QueueView& view) {
    view.clock = state.clock;
    view.quantum = quantum_of(state.level);
    view.slice_left = state.slice_left;
    view.average_wait = average_wait(state);
    view.places.clear();
    if (state.running != nullptr)
        view.places.push_back(place_row(state.running, PlaceKind::cpu, state.level + 1));
    for (int level = 0; level < state.rules.queues; ++level) {
        for (const Process* p = first(state.ready[level]); p != nullptr; p = p->next)
            view.places.push_back(place_row(p, PlaceKind::ready, level + 1));
    }
    for (const Process* p = first(state.io_queue); p != nullptr; p = p->next)
        view.places.push_back(place_row(p, PlaceKind::io, 0));
    for (const Process* p = first(state.not_dispatched); p != nullptr; p = p->next)
        view.places.push_back(place_row(p, PlaceKind::not_arrived, 0));
}

} // namespace mlfq
