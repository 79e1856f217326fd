// A whole run, recorded as it happens: every event and, for every process, what it did
// in each step, merged into segments.
#pragma once

#include "model/endless_run.h"
#include "model/scheduling_events.h"
#include "model/scheduling_rules.h"
#include "report/queue_view.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// What a process did in one step:
//   '1'..'8' it held the CPU when the step's CPU tick began (the digit: the ready queue
//            it was dispatched from, level + 1 at that moment);
//   'i'      otherwise, it was on the I/O list when the step's I/O tick began;
//   '.'      otherwise, it was on a ready queue at the end of the step (it waited).
// A step in none of these (not arrived yet, or terminated) has no state.
inline constexpr char state_io = 'i';
inline constexpr char state_ready = '.';

// Steps [from, to) in one state.
struct Segment {
    std::int64_t from = 0;
    std::int64_t to = 0;
    char state = state_ready;
    bool operator==(const Segment&) const = default;
};

struct ProcessRecord {
    std::string name;      // the bytes of the workload file
    std::string utf8_name; // the same as valid UTF-8 (Windows-1252 when not UTF-8)
    std::int32_t arrival = 0;
    std::int32_t extra = 0;
    std::int64_t cpu = 0; // totals as loaded
    std::int64_t io = 0;
    std::vector<std::array<std::int32_t, 2>> bursts; // CPU and I/O of each burst, as loaded
    std::optional<std::int64_t> first_dispatch;
    std::optional<std::int64_t> end; // the clock of the step in which it terminated
    std::int64_t ready_steps = 0;    // steps in state '.'
    std::vector<Segment> timeline;
    std::int64_t last_marked = -1; // the last step given a state

    // "espera", as the status screen and the listing of terminated processes count it:
    // the steps from its arrival to its first dispatch (not its time on the ready queues
    // after that, which ready_steps counts); none before the first dispatch.
    std::optional<std::int64_t> wait() const;
    // "resposta", the response time: from its arrival to the first time it holds the CPU.
    // It is the same number as the wait above, named as the textbooks name it.
    std::optional<std::int64_t> response() const { return wait(); }
    // From its arrival to the clock of the step in which it terminated; none before.
    std::optional<std::int64_t> turnaround() const;
};

// The events' reasons as records, 24 bytes each, and a dispatch's waiting queues end to
// end in a second array: no allocation per event, and nothing put into words until an
// output asks (report/reason_text.h).
class ReasonRecords {
public:
    void push_back(const Reason& reason);
    std::size_t size() const { return kept_.size(); }
    Reason operator[](std::size_t i) const;
    // The same into `reason`, which only what reason i uses is written to: a writer that
    // reads every reason in turn keeps one, rather than clearing a whole Reason each time.
    void read(std::size_t i, Reason& reason) const;
    // The waiting queues of every dispatch kept, all told.
    std::size_t waiting_queues() const { return waiting_.size(); }
    void reserve(std::size_t count);
    // Keeps the first `count` reasons (at most size()).
    void shrink_to(std::size_t count);

private:
    // A Reason without its waiting queues. A dispatch uses neither numbers[1] nor
    // to_queue: there they hold where its queues start in waiting_ and how many there are.
    struct Kept {
        ReasonRule rule;
        std::uint8_t flags;
        std::uint8_t queue;
        std::uint8_t to_queue;
        std::int32_t process;
        std::array<std::int64_t, 2> numbers;
    };
    std::vector<Kept> kept_;
    std::vector<WaitingQueue> waiting_;
};

struct EventRecord {
    EventKind kind;
    std::int32_t process; // position in RunRecord::processes
    std::int64_t clock;
    int queue;
};

// Why the run stopped (model/endless_run.h).
using StopReason = RunStop;

struct RunRecord {
    std::string file; // as given
    std::int32_t quantum = 0;
    SchedulingRules rules;
    std::vector<std::int32_t> queue_quanta; // the quantum in force on each queue
    std::vector<ProcessRecord> processes;   // in file order
    std::vector<EventRecord> events;        // in the order they happened
    ReasonRecords reasons;                  // each event's reason, when they were asked for
    std::int64_t total_time = 0;            // the clock after the last step
    std::int64_t cpu_busy_steps = 0;        // steps in which a process held the CPU
    std::int64_t wait_sum = 0;
    std::int64_t finished_count = 0;
    StopReason stop = StopReason::complete;
    std::int64_t stop_limit = 0; // the limit, or the steps without work, that stopped it

    // What the status screen shows: wait_sum / finished_count, truncated; 0 before any.
    std::int64_t average_wait() const;
    // Whether every queue in use has the same quantum (also when none is recorded).
    bool one_quantum() const;
};

// Where a recording stood after some step: what RunRecorder::rewind needs to put the
// record and its recorder back there after more steps. The lists of a record only grow,
// but a timeline's last segment may grow too, so it is kept whole.
class RecordMark {
private:
    friend class RunRecorder;
    struct Process {
        std::optional<std::int64_t> first_dispatch;
        std::optional<std::int64_t> end;
        std::int64_t ready_steps = 0;
        std::size_t timeline_size = 0;
        Segment last_segment;
        std::int64_t last_marked = -1;
    };
    std::size_t events = 0;
    std::size_t reasons = 0;
    std::vector<Process> processes;
    std::int64_t total_time = 0;
    std::int64_t cpu_busy_steps = 0;
    std::int64_t wait_sum = 0;
    std::int64_t finished_count = 0;
    StopReason stop = StopReason::complete;
    std::int64_t stop_limit = 0;
    std::vector<unsigned char> open_places;
    std::vector<std::int64_t> open_since;
    std::int64_t step = 0;
    bool after_io_tick = false;
    QueueView queues;

public:
    // The memory it takes.
    std::size_t bytes() const;
};

// Records a run into a RunRecord. Made after the simulation is set up and before the
// first step, so that it knows every process; told when the run stops (finish).
//
// Its cost grows with the events and the timeline's segments, never with the processes
// times the steps: the CPU tick marks the one process on the CPU, and a process's time in
// I/O or on a ready queue is a range opened by the event that put it there and closed by
// the event that took it away (or by finish), written as one segment.
class RunRecorder final : public SchedulingObserver {
public:
    // With `reasons`, every event's reason is kept too (RunRecord::reasons).
    explicit RunRecorder(RunRecord& record, bool reasons = false);
    bool wants_reasons() const override { return reasons_; }

    void on_event(const SchedulingEvent& event) override;
    void on_cpu_tick(const SchedulerState& state) override;
    void on_io_tick(const SchedulerState& state) override;
    void on_step_end(const SchedulerState& state) override;
    // Closes every open range at the end of the last step run.
    void finish();
    // From now on, the lists as they stand at the end of each step are kept too (the page
    // shows them): queue_view() is the state now, then after the last step run.
    void keep_queue_view();
    const QueueView& queue_view() const { return queues_; }
    // The run so far, as if it stopped now (at the end of the last step run), while the
    // recording goes on: for a chart drawn between steps.
    RunRecord snapshot(const SchedulerState& state) const;
    // The same, with only what a chart of the steps from `from` on draws: each process's
    // segments that end after `from`, the events from the step before it on, no reasons
    // nor bursts. Its cost grows with the processes and that window, not with the run.
    RunRecord window(const SchedulerState& state, std::int64_t from) const;
    // One process's record as snapshot() gives it (its place in file order), without its
    // timeline: its figures so far, at a cost that does not grow with the run.
    ProcessRecord figures_so_far(std::size_t index) const;

    // Where the recording stands now, for rewind.
    RecordMark mark() const;
    // Puts the record and this recorder back where mark() was taken, on this record.
    void rewind(const RecordMark& mark);
    // A recorder that goes on from where this one stands, writing into `record`: a copy
    // of this one's record, taken now, keeping no view of the lists.
    RunRecorder copy_into(RunRecord& record) const;

private:
    enum class Place : unsigned char { away, ready, io, cpu };
    struct Open {
        Place place = Place::away;
        std::int64_t since = 0; // the first step of the range
    };

    // Steps [from, to) in `state`, less those that already have a state.
    void mark(std::int32_t index, char state, std::int64_t from, std::int64_t to);
    // Where a process is from now on; the range of where it was is written.
    void move(std::int32_t index, Place place);
    // Closes `copy` (a copy of the record, or of part of it) as finish() would close the
    // record now, with the totals of `state`.
    RunRecord closed(RunRecord copy, const SchedulerState& state) const;

    RunRecord* record_;
    std::vector<Open> open_;
    std::int64_t step_ = 0;      // the clock of the step being run
    bool after_io_tick_ = false; // the step's I/O tick has begun
    bool reasons_ = false;
    bool keep_queues_ = false;
    QueueView queues_;
};

} // namespace mlfq
