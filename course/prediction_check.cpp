#include "course/prediction_check.h"

#include "report/reason_text.h"
#include "report/report_texts.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>

namespace mlfq {

namespace {

std::int32_t at(const std::vector<std::int32_t>& schedule, std::int64_t t) {
    return t < static_cast<std::int64_t>(schedule.size()) ? schedule[static_cast<std::size_t>(t)]
                                                          : idle_cpu;
}

// What an event is called in the check's sentences.
std::string_view event_word(EventKind kind) {
    switch (kind) {
    case EventKind::arrival:
        return tr("chegada");
    case EventKind::dispatch:
        return tr("despacho");
    case EventKind::slice_expired:
        return tr("fim_de_fatia");
    case EventKind::io_start:
        return tr("inicio_io");
    case EventKind::io_end:
    case EventKind::io_end_to_queue:
        return tr("fim_io");
    case EventKind::termination:
        return tr("termino");
    case EventKind::preemption:
        return tr("preempcao");
    case EventKind::boost:
        return tr("boost");
    }
    return {};
}

} // namespace

std::string cpu_reason(const RunRecord& run, std::int64_t t, std::int32_t holder) {
    if (holder == idle_cpu)
        return tr_format("No tempo %d a CPU fica ociosa: nenhum processo estava pronto "
                         "(chegadas e IO ainda por vir).",
                         t);
    const std::string name = holder_name(run, holder);
    std::string text = tr_format("No tempo %d quem tem a CPU \xc3\xa9 %s", t, name);
    std::optional<std::size_t> last;
    std::string events;
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        const EventRecord& e = run.events[i];
        const std::string why = reason_text(run, i);
        if (e.kind == EventKind::dispatch && e.process == holder && e.clock <= t)
            last = i;
        if (e.clock != t)
            continue;
        events += events.empty() ? "" : " | ";
        events += e.process >= 0
                      ? tr_format("%s de %s", event_word(e.kind), holder_name(run, e.process))
                      : std::string(event_word(e.kind));
        events += format_text(": %s", why);
    }
    if (last)
        text += tr_format(", despachado no tempo %d porque %s", run.events[*last].clock,
                          reason_text(run, *last));
    text += events.empty() ? std::string(".") : tr_format(". Eventos do tempo %d: %s", t, events);
    return text;
}

std::string holder_name(const RunRecord& run, std::int32_t holder) {
    if (holder < 0 || static_cast<std::size_t>(holder) >= run.processes.size())
        return std::string();
    return run.processes[static_cast<std::size_t>(holder)].utf8_name;
}

std::vector<std::int32_t> cpu_schedule(const RunRecord& run) {
    std::vector<std::int32_t> schedule(
        static_cast<std::size_t>(std::max<std::int64_t>(0, run.total_time)), idle_cpu);
    for (std::size_t i = 0; i < run.processes.size(); ++i)
        for (const Segment& s : run.processes[i].timeline)
            if (s.state >= '1' && s.state <= '8')
                for (std::int64_t t = s.from; t < s.to && t < run.total_time; ++t)
                    schedule[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(i);
    return schedule;
}

std::variant<std::vector<std::int32_t>, UnknownName> read_prediction(const RunRecord& run,
                                                                     std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::vector<std::int32_t> units;
    for (std::size_t from = text.find_first_not_of(blanks); from != std::string_view::npos;
         from = text.find_first_not_of(blanks, from)) {
        const std::size_t end = std::min(text.find_first_of(blanks, from), text.size());
        const std::string_view token = text.substr(from, end - from);
        from = end;
        if (token == "-") {
            units.push_back(idle_cpu);
            continue;
        }
        // Named as the file writes it, or as the documents show it.
        const auto named =
            std::find_if(run.processes.begin(), run.processes.end(), [&](const ProcessRecord& p) {
                return token == p.name || token == p.utf8_name;
            });
        if (named == run.processes.end())
            return UnknownName{static_cast<std::int64_t>(units.size()) + 1, std::string(token)};
        units.push_back(static_cast<std::int32_t>(named - run.processes.begin()));
    }
    return units;
}

Agreement agreement(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                    std::optional<std::int64_t> window) {
    Agreement result;
    const auto units = window.value_or(static_cast<std::int64_t>(std::max(a.size(), b.size())));
    bool unbroken = true;
    for (std::int64_t t = 0; t < units; ++t) {
        const bool same = at(a, t) == at(b, t);
        result.units += same ? 1 : 0;
        unbroken = unbroken && same;
        result.prefix += unbroken ? 1 : 0;
    }
    return result;
}

UnitAnswer unit_answer(const RunRecord& run, const std::vector<std::int32_t>& schedule,
                       std::int64_t t) {
    if (t >= run.total_time)
        return {idle_cpu, tr_format("A simula\xc3\xa7\xc3\xa3o acaba no tempo %d: depois disso "
                                    "ningu\xc3\xa9m usa a CPU.",
                                    run.total_time)};
    return {at(schedule, t), cpu_reason(run, t, at(schedule, t))};
}

PredictionCheck check_prediction(const RunRecord& run,
                                 const std::vector<std::int32_t>& prediction) {
    const std::vector<std::int32_t> schedule = cpu_schedule(run);
    PredictionCheck check;
    check.units = static_cast<std::int64_t>(std::max(schedule.size(), prediction.size()));
    check.right_units = agreement(schedule, prediction).units;
    const auto said = static_cast<std::int64_t>(prediction.size());
    const auto wrong_at = [&](std::int64_t t) {
        UnitAnswer answer = unit_answer(run, schedule, t);
        check.first_wrong = t;
        check.expected = answer.holder;
        check.reason = std::move(answer.reason);
        return check;
    };
    for (std::int64_t t = 0; t < run.total_time; ++t)
        if (t >= said || prediction[static_cast<std::size_t>(t)] != at(schedule, t))
            return wrong_at(t);
    for (std::int64_t t = run.total_time; t < said; ++t)
        if (prediction[static_cast<std::size_t>(t)] != idle_cpu)
            return wrong_at(t);
    check.right = true;
    check.reason = tr_format("Todas as %d unidades certas.", run.total_time);
    return check;
}

} // namespace mlfq
