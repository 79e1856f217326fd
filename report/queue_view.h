// Where every process not yet terminated stands between two steps, in the order the page's
// queues table lists them (on the CPU, each ready queue, I/O, not arrived yet), with the
// figures of the status screen: what the page shows of the live lists, kept by the
// recorder at the end of every step so that the page's views need not read the lists.
#pragma once

#include "model/scheduler_state.h"

#include <cstdint>
#include <vector>

namespace mlfq {

enum class PlaceKind : std::uint8_t { cpu, ready, io, not_arrived };

// One row of the queues table. The bursts left are the last `bursts_left` bursts as loaded
// (ProcessRecord::bursts), the first of them with `cpu_left` and `io_left` in place of
// its own: a process spends its bursts from the first, counting down the first alone.
struct PlaceRow {
    std::int32_t process = 0; // position in the workload
    PlaceKind place = PlaceKind::not_arrived;
    std::uint8_t queue = 0; // the ready queue from 1, or 0: none
    std::int32_t bursts_left = 0;
    std::int32_t cpu_left = 0;
    std::int32_t io_left = 0;
    bool operator==(const PlaceRow&) const = default;
};

struct QueueView {
    std::int64_t clock = 0;
    std::int32_t quantum = 0; // of the ready queue in force
    std::int64_t slice_left = 0;
    std::int64_t average_wait = 0;
    std::vector<PlaceRow> places; // empty once every process has terminated
};

// `view` made to show `state` (its rows' memory reused).
void take_queue_view(const SchedulerState& state, QueueView& view);

} // namespace mlfq
