/*
 * Turns a run's record into the strings the reports show: a process's table row, the averages over
 * terminated processes, and the labelled list of averages, which picks between the textbooks'
 * measures and the status screen's according to the run's policy. All fractions go through
 * two_decimals, which rounds half up in 128-bit arithmetic.
 */
#include "report/run_measures.h"

#include "model/rule_table.h"
#include "report/run_words.h"

#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

namespace {

// Absent values (not yet dispatched, or not terminated) show as "-".
std::string number_or_dash(const std::optional<std::int64_t>& value) {
    return value ? format_text("%d", *value) : "-";
}

} // namespace

ProcessCells process_cells(const ProcessRecord& p) {
    return {p.utf8_name,
            format_text("%d", p.arrival),
            format_text("%d", p.extra),
            number_or_dash(p.first_dispatch),
            number_or_dash(p.wait()),
            number_or_dash(p.end),
            number_or_dash(p.turnaround()),
            format_text("%d", p.cpu),
            format_text("%d", p.io),
            format_text("%d", p.ready_steps)};
}

Measures measures(const RunRecord& run) {
    // With no terminated process every measure stays empty, which also keeps two_decimals from
    // dividing by zero.
    if (run.finished_count == 0)
        return {};
    std::int64_t response = 0, ready = 0, turnaround = 0;
    for (const ProcessRecord& p : run.processes) {
        // Only terminated processes count, matching finished_count as the divisor; a terminated
        // process has an end, so the turnaround dereference below holds.
        if (!p.end)
            continue;
        response += p.wait().value_or(0);
        ready += p.ready_steps;
        turnaround += *p.turnaround();
    }
    return {two_decimals(response, run.finished_count), two_decimals(ready, run.finished_count),
            two_decimals(turnaround, run.finished_count)};
}

std::vector<LabelledValue> averages(const RunRecord& run) {
    std::vector<LabelledValue> items;
    // Textbook measures apply only to a policy other than mlfq whose rules also match a classic
    // policy, since policy_words gives none otherwise.
    const bool textbook_measures =
        run.rules.policy != Policy::mlfq && policy_words(run.rules, run_quantum(run));
    // "Tempo médio de espera" is the time on the ready queues under a classic policy, and
    // otherwise the status screen's average (first dispatch - arrival): one Portuguese
    // label, two ideas that English and Spanish name apart (the key with a context).
    const char* const wait_label =
        textbook_measures ? N_("Tempo médio de espera") : N_("tela\004Tempo médio de espera");
    if (run.finished_count == 0) {
        items.push_back({wait_label, std::string(tr("0 (nenhum processo terminou)"))});
    } else if (textbook_measures) {
        // Under a classic policy, the textbooks' measures by the textbooks' names.
        const Measures m = measures(run);
        items.push_back(
            {wait_label, tr_format("%s (tempo nas filas de prontos, como nos livros)", *m.ready)});
        items.push_back(
            {N_("Resposta média"), tr_format("%s (primeiro despacho - chegada)", *m.response)});
        items.push_back({N_("Turnaround médio"), tr_format("%s (%d processos terminados)",
                                                           *m.turnaround, run.finished_count)});
    } else {
        const Measures m = measures(run);
        // The status-screen wait is shown truncated and then with two decimals: wait_sum 7 over 3
        // terminated gives "2 (2.33)".
        items.push_back({wait_label, format_text("%d (%s)", run.average_wait(),
                                                 two_decimals(run.wait_sum, run.finished_count))});
        items.push_back({N_("Resposta média"),
                         tr_format("%s (primeiro despacho - chegada: o que a tela chama de espera)",
                                   *m.response)});
        items.push_back(
            {N_("Pronto médio"),
             tr_format("%s (passos esperando nas filas de prontos, da chegada ao termino)",
                       *m.ready)});
        items.push_back({N_("Turnaround médio"), tr_format("%s (%d processos terminados)",
                                                           *m.turnaround, run.finished_count)});
    }
    // CPU use is scaled by 100 to a percentage, e.g. 5 busy of 8 steps gives "62.50"; with no
    // steps run it shows a dash instead of dividing by zero.
    items.push_back(
        {N_("Uso da CPU"), run.total_time == 0
                               ? std::string(tr("- (nenhum passo)"))
                               : tr_format("%s%% (%d de %d passos)",
                                           two_decimals(run.cpu_busy_steps, run.total_time, 100),
                                           run.cpu_busy_steps, run.total_time)});
    return items;
}

std::string two_decimals(std::int64_t n, std::int64_t d, std::int64_t scale) {
    __extension__ using wide = __int128;
    // Adding d/2 before the integer division rounds half up, and 128 bits keep n * scale * 100
    // from overflowing; for n = 12, d = 5: (1200 + 2) / 5 = 240, shown "2.40".
    const wide hundredths = (wide{n} * scale * 100 + d / 2) / d;
    const auto whole = static_cast<std::int64_t>(hundredths / 100);
    const auto cents = static_cast<std::int64_t>(hundredths % 100);
    return format_text("%d.%02d", whole, cents);
}

} // namespace mlfq
