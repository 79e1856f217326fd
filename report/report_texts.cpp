/*
 * Builds the texts the reports share: the shown file name, event lines, the stop sentence, the
 * HTML start, the heading and rules summary, the process table cells, and the averages. Most words
 * go through the catalogue (tr, tr_format, tr_document), so they follow the language in force.
 * rules_summary and document_format can drop accents. two_decimals is the one rounding behind both
 * measures and averages.
 */
#include "report/report_texts.h"

#include "model/event_text.h"
#include "model/rule_table.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/unaccented.h"

namespace mlfq {

std::string shown_file_name(const RunRecord& run) {
    return printable_text(to_utf8(run.file));
}

// Both I/O end kinds share the key "fim_io"; a value outside the switch gives an empty key.
const char* event_key(EventKind kind) {
    switch (kind) {
    case EventKind::arrival:
        return "chegada";
    case EventKind::dispatch:
        return "despacho";
    case EventKind::slice_expired:
        return "fim_de_fatia";
    case EventKind::io_start:
        return "inicio_io";
    case EventKind::io_end:
    case EventKind::io_end_to_queue:
        return "fim_io";
    case EventKind::termination:
        return "termino";
    case EventKind::preemption:
        return "preempcao";
    case EventKind::boost:
        return "boost";
    }
    return "";
}

std::string event_line(const RunRecord& run, const EventRecord& event) {
    // An event with no process (process below 0) is named by an empty string.
    const char* name =
        event.process >= 0
            ? run.processes[static_cast<std::size_t>(event.process)].utf8_name.c_str()
            : "";
    std::string text = event_text(event.kind, name, event.clock, event.queue);
    // Only leading newlines and trailing spaces are trimmed, so "\nA chegou  " becomes "A chegou".
    // For "\n ", start is 1 and end is 0, so the check below returns an empty line.
    const std::size_t start = text.find_first_not_of('\n');
    const std::size_t end = text.find_last_not_of(' ');
    if (start == std::string::npos || end == std::string::npos || end < start)
        return {};
    text.erase(end + 1);
    text.erase(0, start);
    return text;
}

// A complete run has no sentence. The other cases report total_time as the stop clock, and the
// endless case also reports stop_limit.
std::string stop_sentence(const RunRecord& run) {
    switch (run.stop) {
    case StopReason::complete:
        return {};
    case StopReason::time_limit:
        return tr_document(N_("A simulação parou no tempo %d, o limite pedido com --ate, antes "
                              "de todos os processos terminarem."),
                           run.total_time);
    case StopReason::never_ends:
        return tr_document(N_("A simulação parou no tempo %d sem terminar: esta carga nunca "
                              "termina. Todos já tinham chegado e passaram-se mais de %d passos "
                              "sem trabalho nenhum (nenhuma unidade de CPU ou de IO, nenhum surto "
                              "removido), o que nenhuma carga que termina faz: numa fila de "
                              "quantum 1 a fatia acaba no primeiro tique, sem progresso."),
                           run.total_time, run.stop_limit);
    }
    return {};
}

std::string document_format(std::string_view portuguese) {
    // In Portuguese the key itself is shown, unaccented; other languages get the translation as it
    // is.
    return language() == Language::pt ? unaccented(portuguese) : std::string(tr(portuguese));
}

const char* html_language() {
    switch (language()) {
    case Language::pt:
        break;
    case Language::en:
        return "en";
    case Language::es:
        return "es";
    }
    // Portuguese leaves the switch and gets "pt-BR", as any unlisted value would.
    return "pt-BR";
}

std::string html_document_start() {
    return format_text("<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"utf-8\">\n",
                       html_language());
}

std::optional<std::string> policy_words(const SchedulingRules& rules, std::int32_t quantum) {
    if (!follows_policy(rules))
        return std::nullopt;
    // Policy values count from 1 and the choice table from 0, hence the minus one.
    const RuleChoice& policy = policy_choices()[static_cast<std::size_t>(rules.policy) - 1];
    // Round robin alone names its quantum; any other policy uses the table's words.
    if (rules.policy == Policy::rr)
        return tr_format("round robin, quantum %d", quantum);
    return std::string(tr(policy.words));
}

std::string picture_heading(const RunRecord& run) {
    if (const auto policy = policy_words(run.rules, run_quantum(run));
        policy && run.rules.policy != Policy::mlfq)
        return tr_format("%s: %s", *policy, shown_file_name(run));
    // Outside a non-MLFQ policy, the title carries either the single quantum or the list of
    // quanta, e.g. "2, 4, 8".
    if (run.one_quantum())
        return tr_format("%s: %s, quantum %d", tr(program_title), shown_file_name(run),
                         run.quantum);
    std::string quanta;
    for (std::size_t i = 0; i < run.queue_quanta.size(); ++i) {
        if (i > 0)
            quanta += ", ";
        quanta += format_text("%d", run.queue_quanta[i]);
    }
    return tr_format("%s: %s, quantum por fila %s", tr(program_title), shown_file_name(run),
                     quanta);
}

std::int32_t run_quantum(const RunRecord& run) {
    // When per-queue quanta were recorded, the first queue's quantum stands for the run.
    return run.queue_quanta.empty() ? run.quantum : run.queue_quanta.front();
}

std::string rules_summary(const RunRecord& run, bool accents) {
    const auto queues = static_cast<std::int64_t>(run.rules.queues);
    std::string text;
    // Under a policy: its name, then what is switched on beyond it.
    const auto policy = policy_words(run.rules, run_quantum(run));
    // base holds the policy's own rules, or default rules without a policy, so the summary names
    // only the rules that differ from it.
    const SchedulingRules base = policy ? policy_rules(run.rules.policy) : SchedulingRules{};
    if (policy) {
        text = *policy;
    } else if (run.one_quantum()) {
        const std::int64_t quantum =
            run.queue_quanta.empty() ? run.quantum : run.queue_quanta.front();
        // The count picks the singular or plural form, and the quanta are joined without spaces:
        // "3 filas, quantum 2,4,8 por fila".
        text = queues == 1 ? tr_format("%d fila, quantum %d em todas", queues, quantum)
                           : tr_format("%d filas, quantum %d em todas", queues, quantum);
    } else {
        std::string quanta;
        for (std::size_t i = 0; i < run.queue_quanta.size(); ++i) {
            if (i > 0)
                quanta += ',';
            quanta += format_text("%d", run.queue_quanta[i]);
        }
        text = queues == 1 ? tr_format("%d fila, quantum %s por fila", queues, quanta)
                           : tr_format("%d filas, quantum %s por fila", queues, quanta);
    }
    bool any = false;
    for (const RuleSpec& rule : rule_table()) {
        const std::int64_t value = rule.get(run.rules);
        if (rule.value == RuleValue::choice) {
            // A choice value of 0 means none; a value k names choices[k-1]. Only choice rules
            // without words of their own are told this way.
            const char* words =
                value == 0 ? nullptr : rule.choices[static_cast<std::size_t>(value - 1)].words;
            if (rule.words == nullptr && words != nullptr && value != rule.get(base)) {
                text += ", ";
                text += tr(words);
                any = true;
            }
            continue;
        }
        // Other rules are skipped when they have no words, are switched off (0), or match the
        // base.
        if (rule.words == nullptr || value == 0 || value == rule.get(base))
            continue;
        any = true;
        text += ", ";
        const FormatArg number(value); // the words of a period hold its %d
        // The span has one element only for a period, so only a period's words receive the number.
        format_into(text, tr(rule.words),
                    std::span(&number, rule.value == RuleValue::period ? 1 : 0));
    }
    // This sentence is added only without a policy and when no rule was named.
    if (!any && !policy)
        text += tr(", sem preempção nem boost");
    return accents ? text : unaccented(text);
}

void append_heading(std::string& out, std::string_view text) {
    out += '\n';
    out += text;
    out += '\n';
}

// The last burst's I/O is not shown: bursts {5,3},{2,0} give "CPU 5, IO 3, CPU 2".
std::string bursts_in_order(const ProcessRecord& p) {
    std::string bursts;
    for (std::size_t b = 0; b < p.bursts.size(); ++b) {
        bursts += format_text("%sCPU %d", b == 0 ? "" : ", ", p.bursts[b][0]);
        if (b + 1 < p.bursts.size())
            bursts += tr_format(", IO %d", p.bursts[b][1]);
    }
    return bursts;
}

std::string queue_quanta_in_words(const RunRecord& run) {
    std::string out;
    // Each entry starts with a space, and the last ends with a period: {2,4} gives " fila 1: 2;
    // fila 2: 4."
    for (std::size_t q = 0; q < run.queue_quanta.size(); ++q)
        out += tr_format(" fila %d: %d", static_cast<std::int64_t>(q + 1), run.queue_quanta[q]) +
               (q + 1 < run.queue_quanta.size() ? ";" : ".");
    return out;
}

std::string legend(const RunRecord& run) {
    const std::int64_t queues = run.rules.queues; // one queue: "1", never "1-1"
    // With three queues the legend begins "1-3", and with one queue it begins "1".
    return (queues > 1 ? format_text("1-%d", queues) : std::string("1")) +
           tr_screen(": na CPU (despachado da fila de mesmo número); i: em IO; .: pronto, "
                     "esperando; em branco: ainda não chegou ou já terminou");
}

namespace {

std::string number_or_dash(const std::optional<std::int64_t>& value) {
    return value ? format_text("%d", *value) : "-";
}

} // namespace

ProcessCells process_cells(const ProcessRecord& p) {
    // The cells follow the process table's columns; values that do not exist yet show as "-".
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
    // With no finished process there is nothing to divide by, so the measures stay empty.
    if (run.finished_count == 0)
        return {};
    std::int64_t response = 0, ready = 0, turnaround = 0;
    for (const ProcessRecord& p : run.processes) {
        // Only processes with an end count, and their sums are divided by finished_count.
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
    // There are three cases: nothing finished; a classic policy, whose "wait" is the ready time;
    // or MLFQ and custom rules, which show the integer and exact wait together with response,
    // ready time and turnaround.
    if (run.finished_count == 0) {
        items.push_back(
            {N_("Tempo médio de espera"), std::string(tr("0 (nenhum processo terminou)"))});
    } else if (run.rules.policy != Policy::mlfq && policy_words(run.rules, run_quantum(run))) {
        // Under a classic policy, the textbooks' measures by the textbooks' names.
        const Measures m = measures(run);
        items.push_back({N_("Tempo médio de espera"),
                         tr_format("%s (tempo nas filas de prontos, como nos livros)", *m.ready)});
        items.push_back(
            {N_("Resposta média"), tr_format("%s (primeiro despacho - chegada)", *m.response)});
        items.push_back({N_("Turnaround médio"), tr_format("%s (%d processos terminados)",
                                                           *m.turnaround, run.finished_count)});
    } else {
        const Measures m = measures(run);
        items.push_back({N_("Tempo médio de espera"),
                         format_text("%d (%s)", run.average_wait(),
                                     two_decimals(run.wait_sum, run.finished_count))});
        items.push_back({N_("Resposta média"),
                         tr_format("%s (primeiro despacho - chegada: o que a tela chama de espera)",
                                   *m.response)});
        items.push_back(
            {N_("Pronto médio"),
             tr_document(N_("%s (passos esperando nas filas de prontos, da chegada ao término)"),
                         *m.ready)});
        items.push_back({N_("Turnaround médio"), tr_format("%s (%d processos terminados)",
                                                           *m.turnaround, run.finished_count)});
    }
    // A run of zero steps shows "-" to avoid dividing by zero. With 30 busy steps out of 40,
    // two_decimals gives (300000+20)/40 = 7500, which prints as "75.00".
    items.push_back(
        {N_("Uso da CPU"), run.total_time == 0
                               ? std::string(tr("- (nenhum passo)"))
                               : tr_format("%s%% (%d de %d passos)",
                                           two_decimals(run.cpu_busy_steps, run.total_time, 100),
                                           run.cpu_busy_steps, run.total_time)});
    return items;
}

// The result is n*scale/d rounded half up to hundredths, and d must not be 0. For 2/3: (200+1)/3 =
// 67, which prints as "0.67".
std::string two_decimals(std::int64_t n, std::int64_t d, std::int64_t scale) {
    // The product is taken in 128 bits so that n*scale*100 cannot overflow 64 bits; __extension__
    // keeps pedantic builds from warning about __int128.
    __extension__ using wide = __int128;
    const wide hundredths = (wide{n} * scale * 100 + d / 2) / d;
    const auto whole = static_cast<std::int64_t>(hundredths / 100);
    const auto cents = static_cast<std::int64_t>(hundredths % 100);
    return format_text("%d.%02d", whole, cents);
}

} // namespace mlfq
