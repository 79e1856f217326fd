/*
 * Records a scheduling run as it happens: RunRecorder observes the simulation, appends each event
 * (and, when asked, its reason) and turns each process's moves between the CPU, the I/O list and
 * the ready queues into merged timeline segments. Ranges on a ready queue or in I/O stay open in
 * open_ until the process's next event or finish() closes them, so snapshot and window close a
 * copy rather than the live record. mark and rewind save and restore all that later steps change;
 * ReasonRecords keeps reasons compactly, with the dispatches' waiting queues in one side array.
 */
#include "report/run_record.h"

#include "model/lists.h"
#include "model/scheduler_state.h"
#include "util/byte_text.h"

#include <algorithm>
#include <utility>

namespace mlfq {

// None before the first dispatch; arrival 2 and first dispatch at 5 give a wait of 3.
std::optional<std::int64_t> ProcessRecord::wait() const {
    if (!first_dispatch)
        return std::nullopt;
    return *first_dispatch - arrival;
}

std::optional<std::int64_t> ProcessRecord::turnaround() const {
    if (!end)
        return std::nullopt;
    return *end - arrival;
}

// Integer division truncates: wait_sum 7 over 3 gives 2; with none finished it gives 0 rather than
// dividing.
std::int64_t RunRecord::average_wait() const {
    return finished_count == 0 ? 0 : wait_sum / finished_count;
}

void ReasonRecords::push_back(const Reason& reason) {
    Kept kept{reason.rule,     reason.flags,   reason.queue,
              reason.to_queue, reason.process, reason.numbers};
    // For a dispatch, numbers[1] is overwritten with the offset in waiting_ where its queues begin
    // and to_queue with their count; read() undoes this.
    if (reason.rule == ReasonRule::dispatch) {
        kept.numbers[1] = static_cast<std::int64_t>(waiting_.size());
        kept.to_queue = reason.waiting_count;
        waiting_.insert(waiting_.end(), reason.waiting.begin(),
                        reason.waiting.begin() + reason.waiting_count);
    }
    kept_.push_back(kept);
}

void ReasonRecords::reserve(std::size_t count) {
    kept_.reserve(count);
}

void ReasonRecords::shrink_to(std::size_t count) {
    // The waiting queues dropped are those of the first dispatch dropped, and after.
    for (std::size_t i = count; i < kept_.size(); ++i) {
        if (kept_[i].rule == ReasonRule::dispatch) {
            waiting_.resize(static_cast<std::size_t>(kept_[i].numbers[1]));
            break;
        }
    }
    kept_.resize(std::min(count, kept_.size()));
}

Reason ReasonRecords::operator[](std::size_t i) const {
    Reason reason;
    read(i, reason);
    return reason;
}

void ReasonRecords::read(std::size_t i, Reason& reason) const {
    const Kept& kept = kept_[i];
    reason.rule = kept.rule;
    reason.flags = kept.flags;
    reason.queue = kept.queue;
    reason.to_queue = kept.to_queue;
    reason.process = kept.process;
    reason.numbers = kept.numbers;
    reason.waiting_count = 0;
    // Puts a dispatch's to_queue and numbers[1] back to zero and copies its queues out of waiting_
    // from the stored offset.
    if (kept.rule == ReasonRule::dispatch) {
        const auto from = static_cast<std::size_t>(kept.numbers[1]);
        reason.to_queue = 0;
        reason.numbers[1] = 0;
        reason.waiting_count = kept.to_queue;
        std::copy_n(waiting_.begin() + static_cast<std::ptrdiff_t>(from), kept.to_queue,
                    reason.waiting.begin());
    }
}

// True for an empty list as well, since all_of over no elements is true and the lambda calling
// front() then never runs.
bool RunRecord::one_quantum() const {
    return std::all_of(queue_quanta.begin(), queue_quanta.end(),
                       [&](std::int32_t q) { return q == queue_quanta.front(); });
}

// Built before the first step: step_ starts at the scheduler's clock and every process is read
// from not_dispatched.
RunRecorder::RunRecorder(RunRecord& record, bool reasons)
    : record_(&record), step_(scheduler.clock), reasons_(reasons) {
    record_->quantum = scheduler.quantum;
    record_->rules = scheduler.rules;
    for (int level = 0; level < scheduler.rules.queues; ++level)
        record_->queue_quanta.push_back(quantum_of(level));
    // The vector is sized by the list's length and each entry placed by file_order, so file_order
    // must run from 0 to that length minus one; at() throws otherwise.
    record_->processes.resize(static_cast<std::size_t>(length(scheduler.not_dispatched)));
    open_.resize(record_->processes.size());
    std::size_t bursts = 0;
    for (const Process* p = first(scheduler.not_dispatched); p != nullptr; p = p->next) {
        ProcessRecord& r = record_->processes.at(static_cast<std::size_t>(p->file_order));
        r.name = p->name;
        r.utf8_name = to_utf8(r.name);
        r.arrival = p->arrival;
        r.extra = p->extra;
        for (const Burst* b = first(p->bursts); b != nullptr; b = b->next) {
            r.cpu += b->cpu;
            r.io += b->io;
            r.bursts.push_back({b->cpu, b->io});
        }
        bursts += r.bursts.size();
    }
    // Each burst is at least a dispatch and its end, most also an I/O phase's end: room
    // made once for about that many events, rather than grown by copying.
    const std::size_t expected =
        std::min<std::size_t>(3 * bursts + record_->processes.size(), std::size_t{1} << 20);
    record_->events.reserve(expected);
    if (reasons_)
        record_->reasons.reserve(expected);
}

void RunRecorder::on_event(const SchedulingEvent& event) {
    // Events without a process get index -1: recorded, but no process's place changes.
    const std::int32_t index = event.process != nullptr ? event.process->file_order : -1;
    record_->events.push_back({event.kind, index, event.clock, event.queue});
    if (reasons_)
        record_->reasons.push_back(event.reason != nullptr ? *event.reason : Reason{});
    if (index < 0)
        return;
    ProcessRecord& r = record_->processes[static_cast<std::size_t>(index)];
    switch (event.kind) {
    case EventKind::dispatch:
        if (!r.first_dispatch)
            r.first_dispatch = event.clock;
        move(index, Place::cpu);
        break;
    case EventKind::arrival:
    case EventKind::slice_expired:
    case EventKind::io_end:
    case EventKind::io_end_to_queue:
    case EventKind::preemption:
        move(index, Place::ready);
        break;
    case EventKind::io_start:
        move(index, Place::io);
        break;
    case EventKind::termination:
        r.end = event.clock;
        move(index, Place::away);
        break;
    case EventKind::boost: // from queue to queue: still ready
        break;
    }
}

// A process is on a ready queue at the end of every step from the one it joined in until
// the one it leaves in; it is on the I/O list when the I/O tick begins from the first
// step whose tick comes after it started I/O to the last whose tick comes before it
// returns. The first state of a step wins: the CPU, then I/O, then ready.
void RunRecorder::move(std::int32_t index, Place place) {
    Open& o = open_[static_cast<std::size_t>(index)];
    // Once the step's I/O tick has begun, an I/O phase counts from the next step, since this tick
    // no longer sees the process on the I/O list.
    const std::int64_t tick_step = after_io_tick_ ? step_ + 1 : step_;
    // Closes the range of the previous place: ready steps end before the current step, I/O steps
    // before tick_step; a CPU range was marked tick by tick and needs nothing here.
    if (o.place == Place::ready)
        mark(index, state_ready, o.since, step_);
    else if (o.place == Place::io)
        mark(index, state_io, o.since, tick_step);
    o.place = place;
    // A process starting I/O at step 4 after the I/O tick gets since = 5; returning at step 7
    // before that step's tick, steps 5 and 6 become 'i'.
    o.since = place == Place::io ? tick_step : step_;
}

void RunRecorder::mark(std::int32_t index, char state, std::int64_t from, std::int64_t to) {
    ProcessRecord& r = record_->processes[static_cast<std::size_t>(index)];
    // Skips steps that already have a state, so the CPU's mark wins over a ready or I/O range
    // closed later that covers the same step; an empty range writes nothing.
    from = std::max(from, r.last_marked + 1);
    if (from >= to)
        return;
    r.last_marked = to - 1;
    if (state == state_ready)
        r.ready_steps += to - from;
    // Extends the last segment when it has the same state and ends where this range starts, so
    // adjoining ranges in one state become one segment.
    if (!r.timeline.empty() && r.timeline.back().state == state && r.timeline.back().to == from)
        r.timeline.back().to = to;
    else
        r.timeline.push_back({from, to, state});
}

void RunRecorder::on_cpu_tick(const SchedulerState& state) {
    if (state.running == nullptr)
        return;
    mark(state.running->file_order, static_cast<char>('1' + state.level), state.clock,
         state.clock + 1);
    record_->cpu_busy_steps += 1;
}

void RunRecorder::on_io_tick(const SchedulerState&) {
    after_io_tick_ = true;
}

void RunRecorder::on_step_end(const SchedulerState& state) {
    step_ += 1;
    after_io_tick_ = false;
    if (keep_queues_) {
        take_queue_view(state, queues_);
        queues_.clock = state.clock + 1; // the clock moves on once the step is over
    }
}

void RunRecorder::keep_queue_view() {
    keep_queues_ = true;
    take_queue_view(scheduler, queues_);
}

RunRecord RunRecorder::closed(RunRecord copy, const SchedulerState& state) const {
    // Works on a copy of the recorder pointed at the copied record, so finish() closes the open
    // ranges there and leaves this recorder and its record untouched.
    RunRecorder closing(*this);
    closing.record_ = &copy;
    closing.finish();
    copy.total_time = state.clock;
    copy.wait_sum = state.wait_sum;
    copy.finished_count = state.finished_count;
    return copy;
}

RunRecord RunRecorder::snapshot(const SchedulerState& state) const {
    return closed(*record_, state);
}

namespace {

// A process's record without its bursts and timeline: what grows with the workload and the
// run is left to the caller.
ProcessRecord figures_of(const ProcessRecord& p) {
    ProcessRecord c;
    c.name = p.name;
    c.utf8_name = p.utf8_name;
    c.arrival = p.arrival;
    c.extra = p.extra;
    c.cpu = p.cpu;
    c.io = p.io;
    c.first_dispatch = p.first_dispatch;
    c.end = p.end;
    c.ready_steps = p.ready_steps;
    c.last_marked = p.last_marked;
    return c;
}

} // namespace

RunRecord RunRecorder::window(const SchedulerState& state, std::int64_t from) const {
    const RunRecord& r = *record_;
    RunRecord copy;
    copy.file = r.file;
    copy.quantum = r.quantum;
    copy.rules = r.rules;
    copy.queue_quanta = r.queue_quanta;
    copy.processes.reserve(r.processes.size());
    for (const ProcessRecord& p : r.processes) {
        ProcessRecord& c = copy.processes.emplace_back(figures_of(p));
        // Segments are written in increasing, non-overlapping order, so partition_point finds the
        // first one ending after `from` by binary search.
        const auto kept = std::partition_point(p.timeline.begin(), p.timeline.end(),
                                               [from](const Segment& s) { return s.to <= from; });
        c.timeline.assign(kept, p.timeline.end());
    }
    // An I/O phase started in the step before `from` is marked at `from`.
    const auto events =
        std::partition_point(r.events.begin(), r.events.end(),
                             [from](const EventRecord& e) { return e.clock < from - 1; });
    copy.events.assign(events, r.events.end());
    // cpu_busy_steps and each process's figures stay those of the whole run, not of the window
    // alone.
    copy.cpu_busy_steps = r.cpu_busy_steps;
    copy.stop = r.stop;
    copy.stop_limit = r.stop_limit;
    return closed(std::move(copy), state);
}

ProcessRecord RunRecorder::figures_so_far(std::size_t index) const {
    const ProcessRecord& p = record_->processes.at(index);
    ProcessRecord c = figures_of(p);
    // A wait on a ready queue still open counts as finish() would close it.
    const Open& o = open_.at(index);
    if (o.place == Place::ready)
        c.ready_steps += std::max<std::int64_t>(0, step_ - std::max(o.since, p.last_marked + 1));
    return c;
}

RecordMark RunRecorder::mark() const {
    const RunRecord& r = *record_;
    RecordMark m;
    m.events = r.events.size();
    m.reasons = r.reasons.size();
    m.processes.reserve(r.processes.size());
    for (const ProcessRecord& p : r.processes)
        m.processes.push_back({p.first_dispatch, p.end, p.ready_steps, p.timeline.size(),
                               p.timeline.empty() ? Segment{} : p.timeline.back(), p.last_marked});
    m.total_time = r.total_time;
    m.cpu_busy_steps = r.cpu_busy_steps;
    m.wait_sum = r.wait_sum;
    m.finished_count = r.finished_count;
    m.stop = r.stop;
    m.stop_limit = r.stop_limit;
    m.open_places.reserve(open_.size());
    m.open_since.reserve(open_.size());
    for (const Open& o : open_) {
        m.open_places.push_back(static_cast<unsigned char>(o.place));
        m.open_since.push_back(o.since);
    }
    m.step = step_;
    m.after_io_tick = after_io_tick_;
    m.queues = queues_;
    return m;
}

void RunRecorder::rewind(const RecordMark& m) {
    RunRecord& r = *record_;
    // Meant for a mark taken earlier on this record: the lists only grew since, so resizing cuts
    // the later entries.
    r.events.resize(m.events);
    r.reasons.shrink_to(m.reasons);
    for (std::size_t i = 0; i < m.processes.size() && i < r.processes.size(); ++i) {
        const RecordMark::Process& from = m.processes[i];
        ProcessRecord& p = r.processes[i];
        p.first_dispatch = from.first_dispatch;
        p.end = from.end;
        p.ready_steps = from.ready_steps;
        // Cutting the timeline and then restoring its last segment undoes both new segments and
        // any growth of the old last one.
        p.timeline.resize(from.timeline_size);
        if (!p.timeline.empty())
            p.timeline.back() = from.last_segment;
        p.last_marked = from.last_marked;
    }
    r.total_time = m.total_time;
    r.cpu_busy_steps = m.cpu_busy_steps;
    r.wait_sum = m.wait_sum;
    r.finished_count = m.finished_count;
    r.stop = m.stop;
    r.stop_limit = m.stop_limit;
    for (std::size_t i = 0; i < open_.size() && i < m.open_places.size(); ++i)
        open_[i] = {static_cast<Place>(m.open_places[i]), m.open_since[i]};
    step_ = m.step;
    after_io_tick_ = m.after_io_tick;
    queues_ = m.queues;
}

RunRecorder RunRecorder::copy_into(RunRecord& record) const {
    record = *record_;
    RunRecorder copy(*this);
    copy.record_ = &record;
    copy.keep_queues_ = false;
    copy.queues_ = QueueView{};
    return copy;
}

std::size_t RecordMark::bytes() const {
    // Counts capacity rather than size, as reserved memory is what the mark holds; open_places
    // takes one byte per element.
    return sizeof(RecordMark) + processes.capacity() * sizeof(Process) + open_places.capacity() +
           open_since.capacity() * sizeof(std::int64_t) +
           queues.places.capacity() * sizeof(PlaceRow);
}

void RunRecorder::finish() {
    // Moving every process away closes each open ready or I/O range at step_; a process already
    // away writes nothing.
    for (std::size_t i = 0; i < open_.size(); ++i)
        move(static_cast<std::int32_t>(i), Place::away);
}

} // namespace mlfq
