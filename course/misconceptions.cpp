/*
 * Holds the table of known misconceptions. Each row is a sentence, a test of whether the row
 * applies to the rules and quanta in force, and a change that turns the right rules into
 * misconceived ones. misconceived_runs reruns a workload under each applicable row and keeps the
 * rows whose CPU schedule differs from the right one. misconception_fit scores a predicted
 * schedule against one such schedule and the right one. diagnose picks the row that fits best and
 * lists the rows it cannot be told from.
 */
#include "course/misconceptions.h"

#include "model/rule_table.h"
#include "report/run_aside.h"
#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

namespace {

using Quanta = std::span<const std::int32_t>;

// It takes the unused Quanta so that it has the applies signature and can sit in the table
// directly, as the single-queue row does.
bool several_queues(const SchedulingRules& r, Quanta) {
    return r.queues > 1;
}

// A queue kept in an order other than first in, first out.
bool sorted(const SchedulingRules& r) {
    return r.order != ReadyOrder::arrival;
}

bool quanta_differ(const SchedulingRules&, Quanta quanta) {
    // Finds the first neighbouring pair that differ: {2,2,4} is true, while {3,3} or no quanta is
    // false.
    return std::adjacent_find(quanta.begin(), quanta.end(), std::not_equal_to<>()) != quanta.end();
}

// Rows are referenced by index (Exercise::alike_pairs), so reordering them changes what stored
// indices mean. On a full tie, diagnose keeps the earlier row.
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
     [](const SchedulingRules& r, Quanta) { return !r.quota && !r.no_slice; },
     [](SchedulingRules& r, Quanta) { r.quota = true; }},
    {N_("quem sai para IO ou \xc3\xa9 interrompido ganha uma fatia nova, em vez de guardar o resto "
        "da sua"),
     [](const SchedulingRules& r, Quanta) { return r.quota && !r.no_slice; },
     [](SchedulingRules& r, Quanta) { r.quota = false; }},
    {N_("conta o tempo como os livros: o passo t \xc3\xa9 a unidade de t a t + 1, e o que acontece "
        "nela vem em outra ordem"),
     [](const SchedulingRules& r, Quanta) { return !r.textbook; },
     [](SchedulingRules& r, Quanta) { r.textbook = true; }},
    {N_("conta o tempo como o simulador: em cada passo chegadas, despacho e um tique de CPU, "
        "nessa ordem, e n\xc3\xa3o como os livros"),
     [](const SchedulingRules& r, Quanta) { return r.textbook; },
     [](SchedulingRules& r, Quanta) { r.textbook = false; }},
    {N_("ningu\xc3\xa9m desce de fila: uma fila s\xc3\xb3, um rod\xc3\xadzio (round robin)"),
     several_queues,
     [](SchedulingRules& r, Quanta) {
         r.queues = 1;
         // One queue leaves at most one quantum value; min keeps a count of zero at zero.
         r.quantum_values = std::min(r.quantum_values, 1);
     }},
    {N_("o mesmo quantum em todas as filas, o da fila 1"), quanta_differ,
     [](SchedulingRules& r, Quanta quanta) {
         r.quantum_per_queue = true;
         // This row applies only when two quanta differ, so the quanta are never empty here and
         // every queue gets the first queue's quantum.
         r.queue_quantum.fill(quanta.empty() ? 0 : quanta.front());
         r.quantum_values = 1;
     }},
    // The classic policies' confusions, each a change of one of their switches.
    {N_("com preempção: quem fica pronto com um surto mais curto (ou prioridade mais "
        "alta) interrompe o processo na CPU, como no SRTF"),
     [](const SchedulingRules& r, Quanta) { return sorted(r) && !r.newcomer_preempts; },
     [](SchedulingRules& r, Quanta) {
         r.newcomer_preempts = true;
         if (r.order == ReadyOrder::burst) // preempting by the burst is by what remains of it
             r.order = ReadyOrder::remaining;
     }},
    {N_("sem preempção: quem fica pronto com menos a rodar (ou prioridade mais alta) "
        "espera o processo na CPU terminar o surto, como no SJF"),
     [](const SchedulingRules& r, Quanta) { return sorted(r) && r.newcomer_preempts; },
     [](SchedulingRules& r, Quanta) {
         // This mirrors the previous row: an order by what remains of the burst goes back to an
         // order by the whole burst.
         r.newcomer_preempts = false;
         if (r.order == ReadyOrder::remaining)
             r.order = ReadyOrder::burst;
     }},
    {N_("ordena pelo tempo de CPU de todos os surtos somados, e não pelo surto atual"),
     [](const SchedulingRules& r, Quanta) {
         // It applies only to orders by the current burst, because the change replaces them with
         // the total.
         return r.order == ReadyOrder::burst || r.order == ReadyOrder::remaining;
     },
     [](SchedulingRules& r, Quanta) { r.order = ReadyOrder::total; }},
    {N_("no round robin, quem gastou a fatia volta para a fila antes de quem chega no mesmo "
        "instante"),
     [](const SchedulingRules& r, Quanta) { return r.newcomers_first && !r.no_slice; },
     [](SchedulingRules& r, Quanta) { r.newcomers_first = false; }},
    {N_("lê a prioridade ao contrário: o maior número primeiro"),
     [](const SchedulingRules& r, Quanta) { return r.order == ReadyOrder::priority; },
     [](SchedulingRules& r, Quanta) { r.order = ReadyOrder::priority_reversed; }},
    {N_("lê a prioridade ao contrário: o menor número primeiro"),
     [](const SchedulingRules& r, Quanta) { return r.order == ReadyOrder::priority_reversed; },
     [](SchedulingRules& r, Quanta) { r.order = ReadyOrder::priority; }},
    {N_("desempata pelo nome, e não pela chegada"),
     [](const SchedulingRules& r, Quanta) { return sorted(r) && !r.ties_by_name; },
     [](SchedulingRules& r, Quanta) { r.ties_by_name = true; }},
};

} // namespace

std::span<const Misconception> misconception_table() {
    return table;
}

SchedulingRules misconceived_rules(const Misconception& row, const SchedulingRules& rules,
                                   std::span<const std::int32_t> quanta) {
    // The row changes a copy, so the caller's rules stay as they are.
    SchedulingRules changed = rules;
    row.change(changed, quanta);
    (void)finish_rules(changed); // never more quanta than queues: a change only removes some
    return changed;
}

std::vector<MisconceivedRun> misconceived_runs(std::string_view workload_text,
                                               const RunRecord& right,
                                               std::optional<std::int64_t> until) {
    std::vector<MisconceivedRun> runs;
    // The right schedule is computed once and compared with each row's schedule.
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
        // A row whose schedule equals the right one cannot be told apart on this workload, so it
        // is left out.
        if (run.schedule != right_schedule)
            runs.push_back(std::move(run));
    }
    return runs;
}

MisconceptionFit misconception_fit(const std::vector<std::int32_t>& misconceived,
                                   const std::vector<std::int32_t>& right_schedule,
                                   const std::vector<std::int32_t>& prediction) {
    const std::size_t said = prediction.size();
    const std::size_t ends = misconceived.size();
    // The student is taken to state the end of the run when the prediction is as long as the right
    // schedule, or when it runs past the misconceived schedule's end with only idle after it.
    const bool says_the_end =
        said >= right_schedule.size() ||
        (said >= ends &&
         std::all_of(prediction.begin() + static_cast<std::ptrdiff_t>(ends), prediction.end(),
                     [](std::int32_t p) { return p == idle_cpu; }));
    // Example: the right schedule has 10 units and the misconceived one 12. A 5-unit prediction
    // compares 5 units. A 10-unit prediction compares 12, reading idle past each schedule's end,
    // so a longer schedule counts against the fit.
    const std::size_t window = says_the_end ? std::max({said, ends, right_schedule.size()}) : said;
    const auto at = [](const std::vector<std::int32_t>& s, std::size_t t) {
        return t < s.size() ? s[t] : idle_cpu;
    };
    MisconceptionFit fit;
    fit.units = static_cast<std::int64_t>(window);
    bool unbroken = true;
    for (std::size_t t = 0; t < window; ++t) {
        const std::int32_t p = at(prediction, t);
        const bool agrees = at(misconceived, t) == p;
        const bool wrong = at(right_schedule, t) != p;
        fit.agreeing += agrees ? 1 : 0;
        fit.right += wrong ? 0 : 1;
        fit.wrong += wrong ? 1 : 0;
        // explained counts units that are wrong and agree with the misconception; prefix counts
        // units up to the first disagreement with it.
        fit.explained += wrong && agrees ? 1 : 0;
        unbroken = unbroken && agrees;
        fit.prefix += unbroken ? 1 : 0;
    }
    return fit;
}

bool MisconceptionFit::names() const {
    // A row is named when its schedule agrees with more units than the right schedule does, and
    // apart() stays within both the explained units and the larger of slipped_units and units /
    // slipped_share, a bound that grows with the window.
    return agreeing > right && apart() <= explained &&
           apart() <= std::max(slipped_units, units / slipped_share);
}

std::optional<Diagnosis> diagnose(const std::vector<MisconceivedRun>& runs,
                                  const std::vector<std::int32_t>& right_schedule,
                                  const std::vector<std::int32_t>& prediction) {
    std::vector<MisconceptionFit> fits;
    fits.reserve(runs.size());
    const MisconceivedRun* best = nullptr;
    MisconceptionFit best_fit;
    for (const MisconceivedRun& run : runs) {
        const MisconceptionFit f = misconception_fit(run.schedule, right_schedule, prediction);
        // Every fit is kept in the order of runs so that the second pass can reuse it by index.
        fits.push_back(f);
        if (!f.names())
            continue;
        // The best row has the smallest apart(), then the most explained units, then the longest
        // prefix; ties leave the earlier row in place.
        if (best == nullptr || f.apart() < best_fit.apart() ||
            (f.apart() == best_fit.apart() &&
             (f.explained > best_fit.explained ||
              (f.explained == best_fit.explained && f.prefix > best_fit.prefix)))) {
            best = &run;
            best_fit = f;
        }
    }
    // There is no diagnosis when no row names the prediction, including when runs is empty.
    if (best == nullptr)
        return std::nullopt;
    Diagnosis d{best->row,
                rules_command_line(best->rules),
                {},
                best_fit.units,
                best_fit.agreeing,
                best_fit.wrong,
                best_fit.explained};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const MisconceivedRun& other = runs[i];
        // Other rows are listed as equal only if they name the prediction with the same apart()
        // and their schedule agrees with the best row's over the longer of the two windows.
        if (&other == best || !fits[i].names() || fits[i].apart() != best_fit.apart())
            continue;
        const auto units = static_cast<std::int64_t>(std::max(fits[i].units, best_fit.units));
        if (agreement(other.schedule, best->schedule, units).units == units)
            d.equals.push_back({other.row, rules_command_line(other.rules)});
    }
    return d;
}

} // namespace mlfq
