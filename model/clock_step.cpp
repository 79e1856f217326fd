#include "model/clock_step.h"

#include "model/lists.h"
#include "model/record_memory.h"
#include "model/scheduler_state.h"

#include <cstring>

namespace mlfq {

namespace {

// The step being run and where its events go. The rules that can be chosen are read
// here: boost and preemption are phases of their own, a quantum per queue is read by
// quantum_of, returning to one's own queue by io_returns, and keeping the rest of a slice
// (--cota) in the three slice functions below; with the classic rules none of them acts.
class ClockStep {
public:
    // With `reason`, every event's reason is kept there for the observer.
    ClockStep(SchedulingObserver& observer, Reason* reason)
        : observer_(observer), reason_(reason) {}
    void run();
    void run_textbook();

private:
    const SchedulingRules& rules() const { return scheduler.rules; }
    // The queue of the process on the CPU: the scheduler's level and the running process's
    // own (which --io-mantem-fila reads) always move together.
    void set_level(int level) {
        scheduler.level = level;
        if (scheduler.running != nullptr)
            scheduler.running->dispatch_level = level;
    }
    // One queue down, never below the lowest.
    void lower_level() {
        if (scheduler.level < rules().queues - 1)
            set_level(scheduler.level + 1);
    }
    // Where a process joins a ready queue: at its tail, first in, first out; or, under a
    // sorted order, after every process that comes no later than it. Either way the walk
    // stops no later than the tail, so a sorted queue costs no more than an append.
    void enqueue(Process* process, int level) {
        if (rules().order == ReadyOrder::arrival)
            return append(scheduler.ready[level], process);
        process->order_key = order_key(process);
        Process* at = scheduler.ready[level];
        while (at->next != nullptr && !comes_before(process, at->next))
            at = at->next;
        link_after(at, process);
    }
    // Under a sorted order: moves every process of `queue`, sorted too, into queue 1 at
    // its place, in one walk of both queues.
    void merge_in_order(Process* queue) {
        Process* at = scheduler.ready[0];
        while (!is_empty(queue)) {
            Process* process = pop_front(queue);
            while (at->next != nullptr && !comes_before(process, at->next))
                at = at->next;
            link_after(at, process);
            at = process;
        }
    }
    std::int64_t order_key(const Process* process) const;
    // Whether `a`, whose order_key is set, goes before `b` in a sorted queue: a smaller
    // number, then the earlier arrival (rule --empate-nome: the name), then the file.
    bool comes_before(const Process* a, const Process* b) const;
    // Counts one tick of the running process's slice; true when it has just run out.
    bool slice_runs_out() {
        if (rules().no_slice)
            return false;
        scheduler.slice_left -= 1;
        return scheduler.slice_left == 0;
    }
    // The slice a dispatch starts: none when no slice expires.
    std::int64_t new_slice(Process* process, int level) {
        return rules().no_slice ? 0 : take_slice(process, level);
    }
    // Rule --cota: the rest of a slice is kept when the process leaves the CPU for I/O or
    // is interrupted, given back at its next dispatch, and dropped when its slice expires
    // or a boost starts everybody afresh. An interrupted process keeps its slice even when
    // nothing is left of it; one that leaves for I/O only when something is.
    void keep_slice(Process* process, bool even_when_spent) {
        if (rules().quota && (even_when_spent || scheduler.slice_left != 0)) {
            process->has_saved_slice = true;
            process->saved_slice = scheduler.slice_left;
        }
    }
    std::int64_t take_slice(Process* process, int level) {
        const std::int64_t slice =
            process->has_saved_slice ? process->saved_slice : quantum_of(level);
        process->has_saved_slice = false;
        return slice;
    }
    static void drop_slice(Process* process) { process->has_saved_slice = false; }
    // An event at time `at` (the step's clock, or under textbook timing the end of its
    // unit).
    void report(EventKind kind, const Process* process, int queue = 0) {
        report_at(scheduler.clock, kind, process, queue);
    }
    void report_at(std::int64_t at, EventKind kind, const Process* process, int queue = 0) {
        observer_.on_event({kind, process, at, queue, reason_});
    }
    // The reason of the next event, kept only when the observer wants it.
    void because(ReasonRule rule, std::int64_t number = 0, std::int64_t second = 0, int queue = 0,
                 int to_queue = 0) {
        if (!explain_)
            return;
        reason_->rule = rule;
        reason_->flags = 0;
        reason_->queue = static_cast<std::uint8_t>(queue);
        reason_->to_queue = static_cast<std::uint8_t>(to_queue);
        reason_->process = -1;
        reason_->numbers = {number, second};
        reason_->waiting_count = 0;
    }
    // Rule --cota: the reason tells of the slice kept, or given back.
    void tell_kept_slice() {
        if (explain_)
            reason_->flags |= reason_kept_slice;
    }
    // A process joins a sorted queue at its place in the order.
    void tell_in_order() {
        if (explain_ && rules().order != ReadyOrder::arrival)
            reason_->flags |= reason_in_order;
    }
    // A surprising consequence of the timing, told in the reason the first time.
    void first_time(ReasonFlag which) {
        if (explain_ && (scheduler.explained & which) == 0) {
            scheduler.explained |= which;
            reason_->flags |= which;
        }
    }
    void note_waiting();
    void boost();
    void admit_arrivals();
    void preempt();
    void preempt_in_order();
    void expire_due_slice();
    void dispatch();
    void expire_slice(Process* process, std::int64_t at);
    void start_io(Process* process, std::int64_t at);
    void cpu_tick();
    void count_down_io(const Process* except);
    void io_tick();
    void io_returns();
    void finish_running(std::int64_t at);
    void settle_zero_length_work();
    const Process* cpu_unit();

    SchedulingObserver& observer_;
    Reason* const reason_;
    const bool explain_ = reason_ != nullptr;
};

// The current CPU burst: the first that is not spent (one whose I/O has just ended stays
// first until the process's next tick).
const Burst* current_burst(const Process* process) {
    const Burst* burst = first(process->bursts);
    while (burst != nullptr && burst->cpu == 0 && burst->io == 0)
        burst = burst->next;
    return burst;
}

std::int64_t ClockStep::order_key(const Process* process) const {
    const Burst* burst = current_burst(process);
    switch (rules().order) {
    case ReadyOrder::arrival:
        return 0;
    case ReadyOrder::burst:
        return burst != nullptr ? burst->length : 0;
    case ReadyOrder::remaining:
        return burst != nullptr ? burst->cpu : 0;
    case ReadyOrder::total: {
        std::int64_t total = 0;
        for (; burst != nullptr; burst = burst->next)
            total += burst->cpu;
        return total;
    }
    case ReadyOrder::priority:
        return process->extra;
    case ReadyOrder::priority_reversed:
        return -static_cast<std::int64_t>(process->extra);
    }
    return 0;
}

bool ClockStep::comes_before(const Process* a, const Process* b) const {
    if (a->order_key != b->order_key)
        return a->order_key < b->order_key;
    if (rules().ties_by_name) {
        const int names = std::strcmp(a->name, b->name);
        if (names != 0)
            return names < 0;
    } else if (a->arrival != b->arrival) {
        return a->arrival < b->arrival;
    }
    return a->file_order < b->file_order;
}

// Who else is waiting where, for a dispatch: the first few of every non-empty queue and
// the rest counted up to a bound.
void ClockStep::note_waiting() {
    for (int level = 0; level < rules().queues; ++level) {
        const Process* p = first(scheduler.ready[level]);
        if (p == nullptr)
            continue;
        WaitingQueue& queue = reason_->waiting[reason_->waiting_count++];
        queue = WaitingQueue{};
        queue.queue = static_cast<std::uint8_t>(level + 1);
        for (; p != nullptr && queue.shown < waiting_names_shown; p = p->next)
            queue.processes[queue.shown++] = p->file_order;
        for (; p != nullptr && queue.more < waiting_counted; p = p->next)
            ++queue.more;
        queue.more_than = p != nullptr;
    }
}

// Rule --boost: every S steps all processes go back to queue 1, queue by queue in queue
// order; the running one keeps the CPU and its slice. Kept slices end here.
void ClockStep::boost() {
    const std::int64_t period = rules().boost;
    if (period <= 0 || scheduler.clock <= 0 || scheduler.clock % period != 0)
        return;
    bool anyone = scheduler.running != nullptr || !is_empty(scheduler.io_queue);
    for (int level = 0; level < rules().queues; ++level)
        anyone = anyone || !is_empty(scheduler.ready[level]);
    for (int level = 1; level < rules().queues; ++level) { // splice the whole queue: O(queue 1)
        Process* queue = scheduler.ready[level];
        if (is_empty(queue))
            continue;
        if (rules().order != ReadyOrder::arrival) {
            merge_in_order(queue);
            continue;
        }
        last_node(scheduler.ready[0])->next = queue->next;
        queue->next = nullptr;
    }
    const auto restart = [](Process* p) {
        p->dispatch_level = 0;
        drop_slice(p);
    };
    for (Process* p = first(scheduler.ready[0]); p != nullptr; p = p->next)
        restart(p);
    for (Process* p = first(scheduler.io_queue); p != nullptr; p = p->next)
        restart(p);
    set_level(0);
    because(ReasonRule::boost, period);
    if (anyone)
        report(EventKind::boost, nullptr);
}

// Moves every process whose arrival time is now from not_dispatched to ready[0].
void ClockStep::admit_arrivals() {
    Process* pending = scheduler.not_dispatched;
    while (!is_empty(pending) && first(pending)->arrival == scheduler.clock) {
        Process* process = first(pending);
        because(ReasonRule::arrival, process->arrival);
        tell_in_order();
        report(EventKind::arrival, process);
        process->first_dispatch = -1;
        scheduler.work_done += 1;
        enqueue(pop_front(pending), 0);
    }
}

// Rule --preempcao: a process waiting on a queue of higher priority than the running
// one's interrupts it; it goes back to the front of its queue, the one place where a
// process joins a queue anywhere but at its tail.
void ClockStep::preempt() {
    Process* process = scheduler.running;
    if (!rules().preemption || process == nullptr)
        return;
    for (int level = 0; level < scheduler.level; ++level) {
        if (is_empty(scheduler.ready[level]))
            continue;
        because(ReasonRule::preemption, scheduler.slice_left, 0, level + 1, scheduler.level + 1);
        if (rules().quota)
            tell_kept_slice();
        keep_slice(process, true);
        if (rules().order == ReadyOrder::arrival)
            push_front(scheduler.ready[scheduler.level], process);
        else
            enqueue(process, scheduler.level);
        scheduler.running = nullptr;
        report(EventKind::preemption, process, scheduler.level + 1);
        return;
    }
}

// Rule --preempcao-chegada: the first process of the running one's queue interrupts it
// when it comes before it in the queue's order (a tie does not); the interrupted process
// goes back to its place in that order.
void ClockStep::preempt_in_order() {
    Process* process = scheduler.running;
    if (!rules().newcomer_preempts || process == nullptr || scheduler.expiry_due)
        return;
    const Process* waiting = first(scheduler.ready[scheduler.level]);
    if (waiting == nullptr)
        return;
    process->order_key = order_key(process);
    if (waiting->order_key >= process->order_key)
        return;
    because(ReasonRule::preemption_in_order, waiting->order_key, process->order_key,
            scheduler.level + 1, static_cast<int>(rules().order));
    if (explain_)
        reason_->process = waiting->file_order;
    if (rules().quota)
        tell_kept_slice();
    keep_slice(process, true);
    scheduler.running = nullptr;
    enqueue(process, scheduler.level);
    report(EventKind::preemption, process, scheduler.level + 1);
}

// Rule --novos-antes: the slice that ran out at the end of the last step ends now, after
// the arrivals of this moment have joined the queue.
void ClockStep::expire_due_slice() {
    if (!scheduler.expiry_due)
        return;
    scheduler.expiry_due = false;
    expire_slice(scheduler.running, scheduler.clock);
}

// Gives an idle CPU to the first process of the highest non-empty ready queue. A new
// slice starts whenever the CPU is idle, even when nothing is ready.
void ClockStep::dispatch() {
    if (scheduler.running != nullptr)
        return;
    for (int level = 0; level < rules().queues; ++level) {
        if (is_empty(scheduler.ready[level]))
            continue;
        Process* process = pop_front(scheduler.ready[level]);
        scheduler.running = process;
        set_level(level);
        const bool kept = process->has_saved_slice;
        scheduler.slice_left = new_slice(process, level);
        if (explain_ && (rules().no_slice || rules().order != ReadyOrder::arrival)) {
            because(ReasonRule::dispatch_in_order, order_key(process), 0, level + 1,
                    static_cast<int>(rules().order));
            reason_->process = process->file_order;
        } else if (explain_) { // who else waits costs a walk of the queues: only when asked for
            because(ReasonRule::dispatch, scheduler.slice_left, 0, level + 1);
            reason_->process = process->file_order;
            if (kept)
                tell_kept_slice();
            note_waiting();
        }
        if (process->first_dispatch < 0)
            process->first_dispatch = scheduler.clock;
        report(EventKind::dispatch, process, level + 1);
        return;
    }
    scheduler.slice_left = rules().no_slice ? 0 : quantum_of(0);
}

// The running process leaves the CPU for the tail of the next lower ready queue.
void ClockStep::expire_slice(Process* process, std::int64_t at) {
    const int from = scheduler.level;
    lower_level();
    because(ReasonRule::slice_expired, quantum_of(from), 0, from + 1, scheduler.level + 1);
    if (!rules().textbook)
        first_time(surprise_expiry_tick);
    enqueue(process, scheduler.level);
    drop_slice(process);
    report_at(at, EventKind::slice_expired, process, scheduler.level + 1);
    scheduler.running = nullptr;
}

void ClockStep::start_io(Process* process, std::int64_t at) {
    because(ReasonRule::io_start, first(process->bursts)->io, scheduler.slice_left);
    if (rules().quota && scheduler.slice_left != 0)
        tell_kept_slice();
    if (!rules().textbook)
        first_time(surprise_io_start_tick);
    keep_slice(process, false);
    push_front(scheduler.io_queue, process);
    scheduler.work_done += 1;
    report_at(at, EventKind::io_start, process);
    scheduler.running = nullptr;
}

// One unit of CPU time for the running process. The slice expires on the tick that
// brings it to zero, and that tick does not advance the burst; a spent burst is removed
// first, even on that tick.
void ClockStep::cpu_tick() {
    Process* process = scheduler.running;
    if (process == nullptr || is_empty(process->bursts))
        return;
    const bool slice_ran_out = slice_runs_out();
    Burst* burst = first(process->bursts);
    if (burst->cpu == 0 && burst->io == 0) {
        release(pop_front(process->bursts));
        scheduler.work_done += 1;
        if (is_empty(process->bursts))
            return; // nothing left: the process terminates at the end of this step
        burst = first(process->bursts);
    }
    if (slice_ran_out) {
        expire_slice(process, scheduler.clock);
    } else if (burst->cpu > 0) {
        burst->cpu -= 1;
        scheduler.work_done += 1;
    } else if (burst->io > 0) {
        start_io(process, scheduler.clock);
    }
    // Otherwise the burst just uncovered is spent too; it goes on the next tick.
}

// One unit of I/O time for every process in I/O, side by side, but `except`.
void ClockStep::count_down_io(const Process* except) {
    for (Process* process = first(scheduler.io_queue); process != nullptr;
         process = process->next) {
        Burst* burst = first(process->bursts);
        if (process != except && burst != nullptr && burst->io > 0) {
            burst->io -= 1;
            scheduler.work_done += 1;
        }
    }
}

// One unit of I/O time for every process in I/O; then the processes whose I/O has ended
// go back to the ready queues.
void ClockStep::io_tick() {
    count_down_io(nullptr);
    io_returns();
}

// Every process whose I/O has ended joins ready[0] (rule --io-mantem-fila: the queue it
// was dispatched from), scanning again from the front after each move, so that the most
// recent entrant goes first.
void ClockStep::io_returns() {
    int returned = 0;
    Process* at = scheduler.io_queue;
    while (at->next != nullptr) {
        Process* process = at->next;
        const Burst* burst = first(process->bursts);
        if (burst == nullptr || burst->io != 0) {
            at = process;
            continue;
        }
        const int level = rules().io_keeps_queue ? process->dispatch_level : 0;
        because(rules().io_keeps_queue ? ReasonRule::io_return_own : ReasonRule::io_return, 0, 0, 0,
                level + 1);
        tell_in_order();
        if (returned++ > 0)
            first_time(surprise_io_newest_first);
        report(rules().io_keeps_queue ? EventKind::io_end_to_queue : EventKind::io_end, process,
               level + 1);
        enqueue(unlink_after(at), level);
        at = scheduler.io_queue;
    }
}

// Records the running process, whose bursts are all spent, and releases it; `at` is the
// time it terminates.
void ClockStep::finish_running(std::int64_t at) {
    Process* process = scheduler.running;
    const std::int64_t wait = process->first_dispatch - process->arrival;
    append_finished(process->name, process->arrival, wait, at - process->arrival);
    because(ReasonRule::termination, wait, at - process->arrival);
    if (explain_ && rules().policy != Policy::none && rules().policy != Policy::mlfq)
        reason_->flags |= reason_response_named;
    if (!rules().textbook)
        first_time(surprise_termination_tick);
    report_at(at, EventKind::termination, process);
    scheduler.wait_sum += wait;
    scheduler.finished_count += 1;
    scheduler.work_done += 1;
    release(process->bursts);
    release(process);
    scheduler.running = nullptr;
}

void ClockStep::run() {
    boost();
    admit_arrivals();
    preempt();
    preempt_in_order();
    dispatch();
    observer_.on_cpu_tick(scheduler);
    cpu_tick();
    observer_.on_io_tick(scheduler);
    io_tick();
    if (scheduler.running != nullptr && is_empty(scheduler.running->bursts))
        finish_running(scheduler.clock);
    observer_.on_step_end(scheduler);
    scheduler.clock += 1;
}

// Textbook timing: zero-length work takes no time. Whoever holds the CPU drops its spent
// bursts at once; with none left it terminates now, with an I/O phase next it starts it
// now; either way the CPU goes to the next ready process at once, until the process on
// the CPU has CPU time to run or nothing is ready.
void ClockStep::settle_zero_length_work() {
    for (;;) {
        dispatch();
        Process* process = scheduler.running;
        if (process == nullptr)
            return;
        while (!is_empty(process->bursts) && first(process->bursts)->cpu == 0 &&
               first(process->bursts)->io == 0) {
            release(pop_front(process->bursts));
            scheduler.work_done += 1;
        }
        if (is_empty(process->bursts))
            finish_running(scheduler.clock);
        else if (first(process->bursts)->cpu == 0)
            start_io(process, scheduler.clock);
        else
            return;
    }
}

// Textbook timing: the running process runs the unit from t to t + 1; what the unit
// completes happens at t + 1. A burst whose CPU time ends with I/O to follow starts it
// (I/O wins over the slice, which then only lowers the queue it returns to); a burst
// that ends without I/O is removed, and the last one terminates the process; a slice
// that has run out moves the process one queue down. Returns the process when it started
// an I/O phase.
const Process* ClockStep::cpu_unit() {
    Process* process = scheduler.running;
    const std::int64_t end = scheduler.clock + 1;
    const bool slice_ran_out = slice_runs_out();
    Burst* burst = first(process->bursts);
    burst->cpu -= 1;
    scheduler.work_done += 1;
    if (burst->cpu == 0 && burst->io > 0) {
        if (slice_ran_out)
            lower_level();
        start_io(process, end);
        return process;
    }
    if (burst->cpu == 0) {
        release(pop_front(process->bursts));
        if (is_empty(process->bursts)) {
            finish_running(end);
            return nullptr;
        }
    }
    if (slice_ran_out && rules().newcomers_first)
        scheduler.expiry_due = true; // it joins the queue in the next step, after arrivals
    else if (slice_ran_out)
        expire_slice(process, end);
    return nullptr;
}

// Step t under textbook timing is the unit of time from t to t + 1.
void ClockStep::run_textbook() {
    boost();
    admit_arrivals();
    io_returns();
    expire_due_slice();
    preempt();
    preempt_in_order();
    settle_zero_length_work();
    // Only the I/O phases under way during this unit count it down: one started at t + 1
    // by the unit below does not.
    const Process* started_at_end = nullptr;
    if (scheduler.running != nullptr) {
        observer_.on_cpu_tick(scheduler);
        started_at_end = cpu_unit();
    }
    observer_.on_io_tick(scheduler);
    count_down_io(started_at_end);
    observer_.on_step_end(scheduler);
    scheduler.clock += 1;
}

} // namespace

namespace {

void run_step(SchedulingObserver& observer, Reason* reason) {
    ClockStep clock_step(observer, reason);
    if (scheduler.rules.textbook)
        clock_step.run_textbook();
    else
        clock_step.run();
}

} // namespace

void step(SchedulingObserver& observer) {
    if (!observer.wants_reasons())
        return run_step(observer, nullptr); // no reason made, not even an empty one
    Reason reason;
    run_step(observer, &reason);
}

} // namespace mlfq
