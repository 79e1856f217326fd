/*
 * Turns a RunRecord into the short texts every report shares: the shown file name, each event's
 * JSON key and line, why a run stopped early, and its rules in a few words. rules_summary starts
 * from policy_words and run_quantum, then walks rule_table and adds each rule that differs from
 * what the followed policy implies. The texts go through tr and tr_format, so the current text
 * form decides their accents.
 */
#include "report/run_words.h"

#include "model/event_text.h"
#include "model/rule_table.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

namespace mlfq {

std::string shown_file_name(const RunRecord& run) {
    return printable_text(to_utf8(run.file));
}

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
    // Both I/O-end kinds share the one key "fim_io".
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
    // The line as the screens write it, but on the page, which writes every text accented.
    const TextFormBinding screen(text_form() == TextForm::page ? TextForm::page : TextForm::plain);
    const char* name =
        event.process >= 0
            ? run.processes[static_cast<std::size_t>(event.process)].utf8_name.c_str()
            : "";
    return " " + event_sentence(event.kind, name, event.clock, event.queue);
}

std::string stop_sentence(const RunRecord& run) {
    switch (run.stop) {
    case StopReason::complete:
        return {};
    case StopReason::time_limit:
        return tr_format("A simulacao parou no tempo %d, o limite pedido com --ate, antes de "
                         "todos os processos terminarem.",
                         run.total_time);
    case StopReason::never_ends:
        return tr_format("A simulacao parou no tempo %d sem terminar: esta carga nunca "
                         "termina. Todos ja tinham chegado e passaram-se mais de %d passos "
                         "sem trabalho nenhum (nenhuma unidade de CPU ou de IO, nenhum surto "
                         "removido), o que nenhuma carga que termina faz: numa fila de "
                         "quantum 1 a fatia acaba no primeiro tique, sem progresso.",
                         run.total_time, run.stop_limit);
    }
    return {};
}

std::optional<std::string> policy_words(const SchedulingRules& rules, std::int32_t quantum) {
    if (!follows_policy(rules))
        return std::nullopt;
    // Entries of policy_choices are read at the policy's value minus one, so value 1 reads entry
    // 0.
    const RuleChoice& policy = policy_choices()[static_cast<std::size_t>(rules.policy) - 1];
    // Only round robin's words carry a number, the quantum passed in. Every other policy's words
    // come from its table entry.
    if (rules.policy == Policy::rr)
        return tr_format("round robin, quantum %d", quantum);
    return std::string(tr(policy.words));
}

std::int32_t run_quantum(const RunRecord& run) {
    // Falls back to run.quantum when no per-queue quanta were recorded.
    return run.queue_quanta.empty() ? run.quantum : run.queue_quanta.front();
}

std::string rules_summary(const RunRecord& run) {
    const auto queues = static_cast<std::int64_t>(run.rules.queues);
    std::string text;
    // Under a policy: its name, then what is switched on beyond it.
    const auto policy = policy_words(run.rules, run_quantum(run));
    // Rules equal to this base are the policy's own, so they are not repeated. Without a policy,
    // default SchedulingRules is the base.
    const SchedulingRules base = policy ? policy_rules(run.rules.policy) : SchedulingRules{};
    if (policy) {
        text = *policy;
    } else if (run.one_quantum()) {
        const std::int64_t quantum =
            run.queue_quanta.empty() ? run.quantum : run.queue_quanta.front();
        text = tr_plural(queues, "%d fila, quantum %d em todas", "%d filas, quantum %d em todas",
                         queues, quantum);
    } else {
        std::string quanta;
        for (std::size_t i = 0; i < run.queue_quanta.size(); ++i) {
            if (i > 0)
                quanta += ',';
            // Differing quanta are joined without spaces. Quanta 1, 2 and 4 give "3 filas, quantum
            // 1,2,4 por fila".
            quanta += format_text("%d", run.queue_quanta[i]);
        }
        text = tr_plural(queues, "%d fila, quantum %s por fila", "%d filas, quantum %s por fila",
                         queues, quanta);
    }
    bool any = false;
    for (const RuleSpec& rule : rule_table()) {
        const std::int64_t value = rule.get(run.rules);
        if (rule.value == RuleValue::choice) {
            const char* words =
                value == 0 ? nullptr : rule.choices[static_cast<std::size_t>(value - 1)].words;
            if (rule.words == nullptr && words != nullptr && value != rule.get(base)) {
                text += ", ";
                text += tr(words);
                any = true;
            }
            continue;
        }
        // Numeric rules are shown only when they have words, are non-zero and differ from the
        // base.
        if (rule.words == nullptr || value == 0 || value == rule.get(base))
            continue;
        any = true;
        text += ", ";
        const FormatArg number(value); // the words of a period hold its %d
        format_into(text, tr(rule.words),
                    std::span(&number, rule.value == RuleValue::period ? 1 : 0));
    }
    // With 4 queues, quantum 3 in each, no policy and no rule set, the result is "4 filas, quantum
    // 3 em todas, sem preempção nem boost".
    if (!any && !policy)
        text += tr(", sem preempção nem boost");
    return text;
}

} // namespace mlfq
