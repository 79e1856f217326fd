#include "course/misconceptions.h"

#include "model/rule_table.h"
#include "report/run_aside.h"
#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

namespace {

using Quanta = std::span<const std::int32_t>;

bool several_queues(const SchedulingRules& r, Quanta) {
    return r.queues > 1;
}

bool quanta_differ(const SchedulingRules&, Quanta quanta) {
    return std::adjacent_find(quanta.begin(), quanta.end(), std::not_equal_to<>()) != quanta.end();
}

constexpr Misconception table[] = {
    {N_("esquece o boost: ningu\xc3\xa9m volta para a fila 1 de tempos em tempos"),
     [](const SchedulingRules& r, Quanta) { return r.boost > 0; },
     [](SchedulingRules& r, Quanta) { r.boost = 0; }},
    {N_("sem preemp\xc3\xa7\xc3\xa3o: quem chega a uma fila mais alta espera o processo na CPU "
        "acabar a fatia"),
     [](const SchedulingRules& r, Quanta q) { return r.preemption && several_queues(r, q); },
     [](SchedulingRules& r, Quanta) { r.preemption = false; }},
    {N_("com preemp\xc3\xa7\xc3\xa3o: quem chega a uma fila mais alta interrompe o processo na "
        "CPU"),
     [](const SchedulingRules& r, Quanta q) { return !r.preemption && several_queues(r, q); },
     [](SchedulingRules& r, Quanta) { r.preemption = true; }},
    {N_("quem volta do IO entra na fila 1, e n\xc3\xa3o na fila de onde saiu"),
     [](const SchedulingRules& r, Quanta q) { return r.io_keeps_queue && several_queues(r, q); },
     [](SchedulingRules& r, Quanta) { r.io_keeps_queue = false; }},
    {N_("quem volta do IO entra na fila de onde saiu, e n\xc3\xa3o na fila 1"),
     [](const SchedulingRules& r, Quanta q) { return !r.io_keeps_queue && several_queues(r, q); },
     [](SchedulingRules& r, Quanta) { r.io_keeps_queue = true; }},
    {N_("quem sai para IO ou \xc3\xa9 interrompido guarda o resto da fatia, em vez de ganhar uma "
        "fatia nova"),
     [](const SchedulingRules& r, Quanta) { return !r.quota; },
     [](SchedulingRules& r, Quanta) { r.quota = true; }},
    {N_("quem sai para IO ou \xc3\xa9 interrompido ganha uma fatia nova, em vez de guardar o resto "
        "da sua"),
     [](const SchedulingRules& r, Quanta) { return r.quota; },
     [](SchedulingRules& r, Quanta) { r.quota = false; }},
    {N_("conta o tempo como os livros: o passo t \xc3\xa9 a unidade de t a t + 1, e o que acontece "
        "nela vem em outra ordem"),
     [](const SchedulingRules& r, Quanta) { return !r.textbook; },
     [](SchedulingRules& r, Quanta) { r.textbook = true; }},
    {N_("conta o tempo como o simulador sem --tempo-livro, e n\xc3\xa3o como os livros"),
     [](const SchedulingRules& r, Quanta) { return r.textbook; },
     [](SchedulingRules& r, Quanta) { r.textbook = false; }},
    {N_("ningu\xc3\xa9m desce de fila: uma fila s\xc3\xb3, um rod\xc3\xadzio (round robin)"),
     several_queues,
     [](SchedulingRules& r, Quanta) {
         r.queues = 1;
         r.quantum_values = std::min(r.quantum_values, 1);
     }},
    {N_("o mesmo quantum em todas as filas, o da fila 1"), quanta_differ,
     [](SchedulingRules& r, Quanta quanta) {
         r.quantum_per_queue = true;
         r.queue_quantum.fill(quanta.empty() ? 0 : quanta.front());
         r.quantum_values = 1;
     }},
};

} // namespace

std::span<const Misconception> misconception_table() {
    return table;
}

SchedulingRules misconceived_rules(const Misconception& row, const SchedulingRules& rules,
                                   std::span<const std::int32_t> quanta) {
    SchedulingRules changed = rules;
    row.change(changed, quanta);
    (void)finish_rules(changed); // never more quanta than queues: a change only removes some
    return changed;
}

std::vector<MisconceivedRun> misconceived_runs(std::string_view workload_text,
                                               const RunRecord& right,
                                               std::optional<std::int64_t> until) {
    std::vector<MisconceivedRun> runs;
    const std::vector<std::int32_t> right_schedule = cpu_schedule(right);
    for (const Misconception& row : table) {
        if (!row.applies(right.rules, right.queue_quanta))
            continue;
        MisconceivedRun run{&row, misconceived_rules(row, right.rules, right.queue_quanta), {}};
        auto record = run_aside(workload_text, right.file, run.rules, until);
        if (const RunRecord* made = std::get_if<RunRecord>(&record))
            run.schedule = cpu_schedule(*made);
        else
            continue; // it loaded under the right rules, and the rules do not change loading
        if (run.schedule != right_schedule)
            runs.push_back(std::move(run));
    }
    return runs;
}

std::optional<Diagnosis> diagnose(const std::vector<MisconceivedRun>& runs,
                                  const std::vector<std::int32_t>& right_schedule,
                                  const std::vector<std::int32_t>& prediction) {
    // Every schedule is held to the prediction over the same units. A prediction that stops
    // before the run ends says nothing of the units past its end: only the units it
    // predicts are compared (else its missing units would read as an idle CPU, the mark
    // of a schedule that ends sooner). One that covers the whole run is compared over the
    // longest of them all, so that a schedule that only ends sooner or later than another
    // is told apart by the idle units past its end.
    std::size_t window = prediction.size();
    if (prediction.size() >= right_schedule.size())
        for (const MisconceivedRun& run : runs)
            window = std::max(window, run.schedule.size());
    const auto units = static_cast<std::int64_t>(window);
    const Agreement right = agreement(right_schedule, prediction, units);
    const MisconceivedRun* best = nullptr;
    Agreement best_agreement;
    for (const MisconceivedRun& run : runs) {
        const Agreement a = agreement(run.schedule, prediction, units);
        if (best == nullptr || a.units > best_agreement.units ||
            (a.units == best_agreement.units && a.prefix > best_agreement.prefix)) {
            best = &run;
            best_agreement = a;
        }
    }
    if (best == nullptr || best_agreement.units <= right.units)
        return std::nullopt;
    return Diagnosis{best->row, rules_command_line(best->rules), best_agreement.units};
}

} // namespace mlfq
