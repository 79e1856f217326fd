/*
 * Builds and tears down the simulator's one state. Loaded processes go onto not_dispatched in
 * arrival order with their bursts appended, terminated ones are recorded on finished, and
 * release_state frees every list and head node. insert_by_arrival walks from not_dispatched's head
 * node, so that node must exist before loading.
 */
#include "model/scheduler_state.h"

#include "model/lists.h"
#include "model/record_memory.h"

#include <algorithm>

namespace mlfq {

SchedulerState scheduler;

namespace {

// Copies `name` into a record's name field, cut to 19 characters: never past the field.
void copy_name(char (&field)[name_capacity], std::string_view name) {
    const std::size_t length = std::min(name.size(), name_max_length);
    std::copy_n(name.data(), length, field);
    field[length] = '\0';
}

} // namespace

std::int32_t quantum_of(int level) {
    // Each level has its own quantum only when per-queue quanta were given; otherwise every level
    // uses the workload's quantum.
    return scheduler.rules.quantum_per_queue
               ? scheduler.rules.queue_quantum[static_cast<std::size_t>(level)]
               : scheduler.quantum;
}

void init_queues() {
    for (Process*& queue : scheduler.ready)
        queue = new_process_node();
    scheduler.io_queue = new_process_node();
    scheduler.running = nullptr;
}

Process* insert_by_arrival(std::string_view name, std::int32_t arrival, std::int32_t extra) {
    Process* process = new_process_node();
    scheduler.process_count += 1;
    copy_name(process->name, name);
    process->arrival = arrival;
    process->extra = extra;
    Process* at = scheduler.not_dispatched;
    // Using <= places a new process after every equal arrival, so ties keep file order: with
    // arrivals 0, 2, 2, a new 2 goes last.
    while (at->next != nullptr && at->next->arrival <= arrival)
        at = at->next;
    link_after(at, process);
    return process;
}

void append_burst(Process* process, std::int32_t cpu, std::int32_t io) {
    Burst* burst = new_burst_node();
    burst->cpu = cpu;
    burst->io = io;
    // length keeps the burst as loaded, while cpu may be counted down.
    burst->length = cpu;
    append(process->bursts, burst);
}

void append_finished(std::string_view name, std::int32_t arrival, std::int64_t wait,
                     std::int64_t turnaround) {
    FinishedProcess* record = new_finished_node();
    copy_name(record->name, name);
    record->arrival = arrival;
    record->wait = wait;
    record->turnaround = turnaround;
    append(scheduler.finished, record);
}

void release_state(SchedulerState& state) {
    release_list(state.not_dispatched);
    for (Process* queue : state.ready)
        release_list(queue);
    release_list(state.io_queue);
    if (state.running != nullptr) {
        state.running->next = nullptr; // off every list: released alone
        release_list(state.running);
    }
    release_list(state.finished);
    // All head pointers become null, so init_queues must run again before the state is used.
    state = SchedulerState{};
}

void reset_scheduler() {
    release_state(scheduler);
}

} // namespace mlfq
