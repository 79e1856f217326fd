/*
 * Builds the answer key of a scheduling exercise from a finished run and checks a student's
 * prediction against it. cpu_schedule turns every process's timeline into one holder per unit,
 * folding processes that share a name into the first of that name through named_holder.
 * read_prediction and read_prediction_entries turn text or grid cells into the same form.
 * check_prediction compares the two unit by unit, and unit_answer and deciding_rule explain the
 * first disagreement by finding the holder's last dispatch among the run's events and reading the
 * Reason stored at the same index in run.reasons, when that vector reaches it.
 */
#include "course/prediction_check.h"

#include "report/reason_text.h"
#include "report/run_words.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace mlfq {

namespace {

// Units past the schedule's end read as idle, so schedules of different lengths compare unit by
// unit; callers pass t from 0 upwards.
std::int32_t at(const std::vector<std::int32_t>& schedule, std::int64_t t) {
    return t < static_cast<std::int64_t>(schedule.size()) ? schedule[static_cast<std::size_t>(t)]
                                                          : idle_cpu;
}

// The one rule that gave `holder` the CPU in unit t: its last dispatch up to t.
std::optional<std::size_t> last_dispatch(const RunRecord& run, std::int64_t t,
                                         std::int32_t holder) {
    // The scan stops at the first event later than t, so it relies on events being in clock order;
    // the latest dispatch of any process sharing holder's name wins, and none is returned when no
    // such dispatch happened by t.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < run.events.size() && run.events[i].clock <= t; ++i)
        if (run.events[i].kind == EventKind::dispatch &&
            named_holder(run, run.events[i].process) == holder)
            last = i;
    return last;
}

// What puts a process first under each order of a ready queue (ReadyOrder, in its
// order), with the queue and the process's number in that order (but the first).
constexpr const char* order_keys[] = {
    N_("era o primeiro da fila %d, que atende por ordem de chegada"),
    N_("tem o menor surto de CPU da fila %d, %d"),
    N_("tem o menor tempo restante da fila %d, %d"),
    N_("tem o menor tempo de CPU restante ao todo da fila %d, %d"),
    N_("tem a prioridade mais alta da fila %d (o menor número), %d"),
    N_("tem a prioridade mais alta da fila %d (o maior número), %d"),
};

// Why a dispatch under a sorted order (or without slices) chose its process, in words.
std::string order_key_words(const Reason& why) {
    // Only the reason's to_queue field picks the sentence; a value past the table falls back to
    // the first-come first-served wording.
    const std::size_t order = why.to_queue < std::size(order_keys) ? why.to_queue : 0;
    // The number as the workload gives it (the reversed priority is kept negated).
    const std::int64_t sign =
        why.to_queue == static_cast<int>(ReadyOrder::priority_reversed) ? -1 : 1;
    // The first-come sentence has one %d, so order 0 gets only the queue; every other order also
    // gets the reason's first number, negated for the reversed priority so a stored -5 reads as 5.
    const FormatArg args[] = {FormatArg(static_cast<std::int64_t>(why.queue)),
                              FormatArg(sign * why.numbers[0])};
    std::string out;
    format_into(out, tr(order_keys[order]), std::span(args, order == 0 ? 1U : 2U));
    return out;
}

// The process that `holder`, dispatched by event `dispatch`, interrupted at that moment
// because it came first in the queue's order: its name, or empty when the CPU was free.
std::string interrupted_by(const RunRecord& run, std::size_t dispatch, std::int32_t holder) {
    // Walks back from the dispatch over events of the same clock only, stopping at the first
    // earlier clock. The first in-order preemption whose reason names a process sharing holder's
    // name gives the preempted event's process; an empty result tells deciding_order the CPU was
    // free.
    const std::int64_t clock = run.events[dispatch].clock;
    for (std::size_t i = dispatch; i-- > 0 && run.events[i].clock == clock;)
        if (run.events[i].kind == EventKind::preemption && i < run.reasons.size() &&
            run.reasons[i].rule == ReasonRule::preemption_in_order &&
            named_holder(run, run.reasons[i].process) == holder)
            return holder_name(run, run.events[i].process);
    return std::string();
}

// The rule of a policy that gave `holder` the CPU in unit t, dispatched by event `last`.
std::string deciding_order(const RunRecord& run, std::int64_t t, std::int32_t holder,
                           std::size_t last) {
    // Three cases by when the dispatch happened: before t (the holder kept the CPU since), at t
    // after an in-order preemption, or at t onto a free CPU. Example: dispatched at 4 and asked
    // about unit 7, the first sentence reads with 7 and 4.
    const std::string name = holder_name(run, holder);
    const std::string key = order_key_words(run.reasons[last]);
    const std::int64_t at_clock = run.events[last].clock;
    if (at_clock != t)
        return tr_format("No tempo %d a CPU é de %s: despachado no tempo %d porque %s, e nada "
                         "o tirou da CPU desde então.",
                         t, name, at_clock, key);
    const std::string interrupted = interrupted_by(run, last, holder);
    if (!interrupted.empty())
        return tr_format("No tempo %d a CPU é de %s: interrompeu %s, pois %s.", t, name,
                         interrupted, key);
    return tr_format("No tempo %d a CPU é de %s: livre, foi para quem %s.", t, name, key);
}

} // namespace

// Idle has its own sentence. A holder with no dispatch up to t gets only its name, and a dispatch
// in order goes to deciding_order. Otherwise the queue-level rule applies: dispatched at t onto a
// free CPU, or earlier with its slice not yet over.
std::string deciding_rule(const RunRecord& run, std::int64_t t, std::int32_t holder) {
    if (holder == idle_cpu)
        return tr_format("No tempo %d a CPU fica ociosa: nenhum processo estava pronto.", t);
    const std::string name = holder_name(run, holder);
    const auto last = last_dispatch(run, t, holder);
    // run.reasons may be shorter than run.events; a dispatch past its end has no recorded reason,
    // so only the bare sentence is given.
    if (!last || *last >= run.reasons.size())
        return tr_format("No tempo %d a CPU \xc3\xa9 de %s.", t, name);
    const Reason why = run.reasons[*last];
    if (why.rule == ReasonRule::dispatch_in_order)
        return deciding_order(run, t, holder, *last);
    const std::int64_t at_clock = run.events[*last].clock;
    if (at_clock == t)
        return tr_format("No tempo %d a CPU \xc3\xa9 de %s: livre, foi para o primeiro da fila "
                         "%d, a mais alta com processos prontos.",
                         t, name, static_cast<std::int64_t>(why.queue));
    return tr_format(
        "No tempo %d a CPU \xc3\xa9 de %s: despachado no tempo %d como o primeiro "
        "da fila %d, a mais alta com processos prontos; a sua fatia ainda n\xc3\xa3o acabou.",
        t, name, at_clock, static_cast<std::int64_t>(why.queue));
}

// Takes every event whose clock equals t, in event order. A line is the process's name (when the
// event has one) and the reason's words; without reason words it is the event's screen line
// instead, with no name prefix. Identical lines are kept once, by exact string comparison.
std::vector<std::string> unit_events(const RunRecord& run, std::int64_t t) {
    std::vector<std::string> events;
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        if (run.events[i].clock != t)
            continue;
        // Who, then the reason's words; the screen's message where the run kept no reason.
        const std::int32_t who = run.events[i].process;
        std::string line = who >= 0 ? holder_name(run, who) + ": " : std::string();
        const std::string why = reason_text(run, i);
        if (why.empty()) {
            line = event_line(run, run.events[i]);
            // On a line of spaces only find_first_not_of gives npos, and min turns that into the
            // line's size, so the whole line is erased instead of erase throwing.
            line.erase(0, std::min(line.size(), line.find_first_not_of(' ')));
        } else {
            line += why;
        }
        if (std::find(events.begin(), events.end(), line) == events.end())
            events.push_back(std::move(line));
    }
    return events;
}

std::string cpu_reason(const RunRecord& run, std::int64_t t, std::int32_t holder) {
    // Each event follows the rule sentence as " text.", so the whole reads as one paragraph.
    std::string text = deciding_rule(run, t, holder);
    for (const std::string& e : unit_events(run, t))
        text += format_text(" %s.", e);
    return text;
}

std::string holder_name(const RunRecord& run, std::int32_t holder) {
    // Out-of-range positions, idle_cpu among them, give an empty name, which the page shows as an
    // idle cell.
    if (holder < 0 || static_cast<std::size_t>(holder) >= run.processes.size())
        return std::string();
    return run.processes[static_cast<std::size_t>(holder)].utf8_name;
}

// Compares the raw name with every earlier process; with processes A, B, A, position 2 maps to 0.
// Negative or out-of-range positions come back unchanged, so idle_cpu stays idle.
std::int32_t named_holder(const RunRecord& run, std::int32_t holder) {
    if (holder < 0 || static_cast<std::size_t>(holder) >= run.processes.size())
        return holder;
    const std::string& name = run.processes[static_cast<std::size_t>(holder)].name;
    for (std::int32_t i = 0; i < holder; ++i)
        if (run.processes[static_cast<std::size_t>(i)].name == name)
            return i;
    return holder;
}

std::vector<std::int32_t> cpu_schedule(const RunRecord& run) {
    // One entry per unit of total_time, idle at first; a negative total gives an empty schedule.
    std::vector<std::int32_t> schedule(
        static_cast<std::size_t>(std::max<std::int64_t>(0, run.total_time)), idle_cpu);
    for (std::size_t i = 0; i < run.processes.size(); ++i) {
        const std::int32_t holder = named_holder(run, static_cast<std::int32_t>(i));
        // Only segments whose state is a digit '1' to '8' hold the CPU; their units from..to-1 are
        // clipped to total_time and given to the name's first process.
        for (const Segment& s : run.processes[i].timeline)
            if (s.state >= '1' && s.state <= '8')
                for (std::int64_t t = s.from; t < s.to && t < run.total_time; ++t)
                    schedule[static_cast<std::size_t>(t)] = holder;
    }
    return schedule;
}

std::vector<std::string> repeated_names(const RunRecord& run) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < run.processes.size(); ++i) {
        const ProcessRecord& p = run.processes[i];
        // A process is repeated when an earlier one shares its raw name, so a name is listed at
        // its second occurrence; a process called "-" is listed even when alone. Duplicates are
        // kept out by comparing the display name.
        const bool repeated =
            named_holder(run, static_cast<std::int32_t>(i)) != static_cast<std::int32_t>(i);
        if ((repeated || p.name == idle_token) &&
            std::find(names.begin(), names.end(), p.utf8_name) == names.end())
            names.push_back(p.utf8_name);
    }
    return names;
}

namespace {

// The holder a prediction's token names: idle for "-", else the process named as the file
// writes it or as the documents show it; none when it names no process.
std::optional<std::int32_t> holder_named(const RunRecord& run, std::string_view token) {
    // "-" is tested before any name, so a process called "-" can never be named by a prediction,
    // which is why repeated_names reports it.
    if (token == idle_token)
        return idle_cpu;
    // The first process in list order whose raw or display name equals the token gives the
    // position.
    const auto named =
        std::find_if(run.processes.begin(), run.processes.end(), [&](const ProcessRecord& p) {
            return token == p.name || token == p.utf8_name;
        });
    if (named == run.processes.end())
        return std::nullopt;
    return static_cast<std::int32_t>(named - run.processes.begin());
}

} // namespace

std::variant<std::vector<std::int32_t>, UnknownName> read_prediction(const RunRecord& run,
                                                                     std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::vector<std::int32_t> units;
    // Each pass skips blanks, cuts the token up to the next blank or the text's end and resumes
    // there. Example: "A Z" with no process Z gives UnknownName{2, "Z"}, the position being the
    // units read so far plus one.
    for (std::size_t from = text.find_first_not_of(blanks); from != std::string_view::npos;
         from = text.find_first_not_of(blanks, from)) {
        // The last token has no blank after it, so npos is clamped to the text's length.
        const std::size_t end = std::min(text.find_first_of(blanks, from), text.size());
        const std::string_view token = text.substr(from, end - from);
        from = end;
        const auto holder = holder_named(run, token);
        if (!holder)
            return UnknownName{static_cast<std::int64_t>(units.size()) + 1, std::string(token)};
        units.push_back(*holder);
    }
    return units;
}

std::variant<std::vector<std::int32_t>, UnknownName>
read_prediction_entries(const RunRecord& run, const std::vector<std::string>& entries) {
    std::vector<std::int32_t> units;
    units.reserve(entries.size());
    for (const std::string& entry : entries) {
        // An empty cell is idle without a lookup; "-" goes through holder_named, which also maps
        // it to idle; a cell holding a blank is looked up whole and names no process.
        const auto holder =
            entry.empty() ? std::optional<std::int32_t>(idle_cpu) : holder_named(run, entry);
        if (!holder)
            return UnknownName{static_cast<std::int64_t>(units.size()) + 1, entry};
        units.push_back(*holder);
    }
    return units;
}

Agreement agreement(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                    std::optional<std::int64_t> window) {
    Agreement result;
    // Without a window the longer schedule's length is used; a negative window compares nothing.
    const auto units = window.value_or(static_cast<std::int64_t>(std::max(a.size(), b.size())));
    bool unbroken = true;
    for (std::int64_t t = 0; t < units; ++t) {
        // units counts every equal unit, prefix only those before the first difference. Example: a
        // = [0,1,1], b = [0,2,1] gives units 2 and prefix 1.
        const bool same = at(a, t) == at(b, t);
        result.units += same ? 1 : 0;
        unbroken = unbroken && same;
        result.prefix += unbroken ? 1 : 0;
    }
    return result;
}

UnitAnswer unit_answer(const RunRecord& run, const std::vector<std::int32_t>& schedule,
                       std::int64_t t) {
    // Past the run's end the holder is idle and the reason says the simulation has ended, rather
    // than asking deciding_rule about a unit no event reaches.
    if (t >= run.total_time)
        return {idle_cpu, tr_format("A simula\xc3\xa7\xc3\xa3o acaba no tempo %d: depois disso "
                                    "ningu\xc3\xa9m usa a CPU.",
                                    run.total_time)};
    return {at(schedule, t), deciding_rule(run, t, at(schedule, t))};
}

PredictionCheck check_prediction(const RunRecord& run,
                                 const std::vector<std::int32_t>& prediction) {
    // The schedule has max(0, total_time) units, so at(schedule, t) inside the first loop never
    // falls back to idle by running off its end.
    const std::vector<std::int32_t> schedule = cpu_schedule(run);
    PredictionCheck check;
    check.units = static_cast<std::int64_t>(std::max(schedule.size(), prediction.size()));
    // The count treats missing prediction units as idle while the verdict below treats them as
    // wrong. Example: schedule [0,1,-1] and prediction [0,1] give right_units 3 of 3 but
    // first_wrong 2.
    check.right_units = agreement(schedule, prediction).units;
    const auto said = static_cast<std::int64_t>(prediction.size());
    // Records the first wrong unit and who really holds it, then returns a copy with right still
    // false; the reason text is dropped here and rebuilt by prediction_reason.
    const auto wrong_at = [&](std::int64_t t) {
        UnitAnswer answer = unit_answer(run, schedule, t);
        check.first_wrong = t;
        check.expected = answer.holder;
        return check;
    };
    for (std::int64_t t = 0; t < run.total_time; ++t)
        if (t >= said || prediction[static_cast<std::size_t>(t)] != at(schedule, t))
            return wrong_at(t);
    // Units the prediction gives past the run's end are right only when idle.
    for (std::int64_t t = run.total_time; t < said; ++t)
        if (prediction[static_cast<std::size_t>(t)] != idle_cpu)
            return wrong_at(t);
    check.right = true;
    return check;
}

std::string prediction_reason(const RunRecord& run, const PredictionCheck& check) {
    // A right check, or one without a first wrong unit, gets the all-right sentence counted over
    // total_time.
    if (check.right || !check.first_wrong)
        return tr_format("Todas as %d unidades certas.", run.total_time);
    return unit_answer(run, cpu_schedule(run), *check.first_wrong).reason;
}

std::vector<std::string> prediction_events(const RunRecord& run, const PredictionCheck& check) {
    // Past the run's end no event can have that clock, so none is looked up.
    if (check.right || !check.first_wrong || *check.first_wrong >= run.total_time)
        return {};
    return unit_events(run, *check.first_wrong);
}

} // namespace mlfq
