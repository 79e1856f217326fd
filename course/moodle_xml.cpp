/*
 * Writes an exercise set as Moodle quiz XML: a category question, then one embedded-answers
 * question per exercise. Each question asks numeric times for each process and, at up to four
 * units, which process holds the CPU; its general feedback is the Gantt chart and every event with
 * its reason. Each exercise's misconceived runs are computed once. They set the units asked, which
 * are where a misconception first leaves the right schedule, and they let a wrong choice's
 * feedback name the misconception it follows. Text gets three escapes: question_html outside the
 * answers, cloze_text inside them, and cdata around the whole HTML.
 */
#include "course/moodle_xml.h"
#include "report/reason_text.h"

#include "course/exercise_texts.h"
#include "course/misconceptions.h"
#include "course/prediction_check.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/xml_text.h"

#include <algorithm>

namespace mlfq {

namespace {

// How many units of each exercise are asked about.
constexpr std::size_t decisive_units = 4;

// HTML inside a CDATA section: the one sequence that would end it is split across two.
std::string cdata(std::string_view html) {
    // A CDATA section cannot hold "]]>", so each one is cut after its "]]": the section is closed
    // and a new one is opened before the ">". Example: "a]]>b" becomes
    // <![CDATA[a]]]]><![CDATA[>b]]>, which a parser reads back as "a]]>b".
    std::string out = "<![CDATA[";
    // `from` moves two past each match, so each search starts later than the last one and the loop
    // ends.
    for (std::size_t from = 0;;) {
        const std::size_t end = html.find("]]>", from);
        if (end == std::string_view::npos) {
            out.append(html.substr(from));
            break;
        }
        out.append(html.substr(from, end + 2 - from));
        out += "]]><![CDATA[";
        from = end + 2;
    }
    return out + "]]>";
}

// HTML text outside the embedded answers: braces as entities, so that none opens one.
std::string question_html(std::string_view text) {
    // Escaped first, then the braces are replaced, since in a question's text a "{" would start an
    // embedded answer. A name such as "P{1}" is shown but never parsed.
    std::string out;
    for (char c : xml_text(text)) {
        if (c == '{')
            out += "&#123;";
        else if (c == '}')
            out += "&#125;";
        else
            out += c;
    }
    return out;
}

// One row per process, in record order. The name goes through question_html so that a brace in it
// opens no answer.
std::string workload_table(const RunRecord& run) {
    std::string out =
        format_text("<table border=\"1\"><tr><th>%s</th><th>%s</th>"
                    "<th>%s</th></tr>\n",
                    tr("Processo"), tr("Chegada"), tr("Surtos, em ordem (CPU, depois IO)"));
    for (const ProcessRecord& p : run.processes) {
        out += format_text("<tr><td>%s</td><td>%d</td><td>%s</td></tr>\n",
                           question_html(p.utf8_name), p.arrival, bursts_in_order(p));
    }
    return out + "</table>\n";
}

// Gives the rules summary, each queue's quantum, and which counting of time applies.
// run.rules.textbook picks the book convention (unit t runs from t to t + 1) over the simulator's
// step order, so the student counts times the way the answers were computed.
std::string rules_in_words(const RunRecord& run) {
    std::string out = "<p>" + tr_format("Regras: %s", question_html(rules_summary(run))) + ".";
    out += format_text(" %s", tr("Quantum de cada fila:"));
    out += queue_quanta_in_words(run);
    out += format_text(" %s",
                       run.rules.textbook
                           ? tr("Tempo contado como nos livros: a unidade t vai de t a t + 1, "
                                "o que ela completa acontece em t + 1, e uma fatia de Q d\xc3\xa1 "
                                "Q unidades de CPU.")
                           : tr("Tempo contado como no simulador: em cada passo, chegadas, "
                                "despacho, um tique de CPU e um de IO, nessa ordem; uma fatia de "
                                "Q tiques avan\xc3\xa7"
                                "a o surto Q - 1 vezes, e come\xc3\xa7"
                                "ar um IO ou terminar gasta um tique."));
    return out + "</p>\n";
}

// The idle CPU's choice: its word, or a longer one when a process has that name.
std::string idle_choice(const RunRecord& run) {
    // Example: if a process has the idle word as its name, both choices would read the same, so
    // the idle one takes the longer label instead.
    const std::string_view word = tr("ningu\xc3\xa9m");
    for (const ProcessRecord& p : run.processes)
        if (p.utf8_name == word)
            return std::string(tr("ningu\xc3\xa9m (CPU ociosa)"));
    return std::string(word);
}

// The reason of the first event of `kind` for process `index`.
std::string event_reason(const RunRecord& run, std::int32_t index, EventKind kind) {
    // The loop is bounded by both the events and their reasons, so an event with no recorded
    // reason is never reached. That case, like no matching event, gives an empty text.
    for (std::size_t i = 0; i < run.events.size() && i < run.reasons.size(); ++i)
        if (run.events[i].process == index && run.events[i].kind == kind)
            return tr_format("No tempo %d: %s.", run.events[i].clock, reason_text(run, i));
    return std::string();
}

// The units where a misconception first parts from the right schedule, earliest first.
std::vector<std::int64_t> decisive(const std::vector<std::int32_t>& right,
                                   const std::vector<MisconceivedRun>& runs) {
    // For each misconceived run, the length of its agreement with the right schedule from unit 0
    // is the first unit where they part; a run that agrees over the whole right schedule adds
    // none. The units are sorted, duplicates are merged and only the earliest decisive_units are
    // kept. Example: prefixes 9, 3, 7, 12, 15 and 20 over a 20-unit right schedule give 3, 7, 9,
    // 12 (20 is dropped, 15 is cut).
    std::vector<std::int64_t> units;
    for (const MisconceivedRun& m : runs) {
        const std::int64_t t = agreement(right, m.schedule).prefix;
        if (t < static_cast<std::int64_t>(right.size()))
            units.push_back(t);
    }
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    if (units.size() > decisive_units)
        units.resize(decisive_units);
    return units;
}

// Writes one MULTICHOICE answer of weight 1 over every distinct process name, plus the idle CPU
// last. Every option carries the reason for the right holder. A wrong option also names the first
// run, in the order of `runs`, that puts it at unit t; a schedule shorter than t counts as idle
// there. `t` must lie inside `right`, as decisive ensures.
std::string holder_choice(const RunRecord& run, std::int64_t t,
                          const std::vector<std::int32_t>& right,
                          const std::vector<MisconceivedRun>& runs) {
    const std::int32_t holder = right[static_cast<std::size_t>(t)];
    const std::string why = cpu_reason(run, t, holder);
    std::string choices;
    // The bound is inclusive: index run.processes.size() is the extra option that stands for the
    // idle CPU.
    for (std::int32_t option = 0; option <= static_cast<std::int32_t>(run.processes.size());
         ++option) {
        const std::int32_t who =
            option == static_cast<std::int32_t>(run.processes.size()) ? idle_cpu : option;
        if (who != idle_cpu && named_holder(run, who) != who)
            continue; // a name given twice is one choice
        std::string feedback =
            who == holder ? tr_format("Certo. %s", why) : tr_format("N\xc3\xa3o. %s", why);
        for (const MisconceivedRun& m : runs)
            if (who != holder && (t < static_cast<std::int64_t>(m.schedule.size())
                                      ? m.schedule[static_cast<std::size_t>(t)]
                                      : idle_cpu) == who) {
                feedback +=
                    tr_format(" (Esta resposta segue o equ\xc3\xadvoco: %s.)", tr(m.row->sentence));
                break;
            }
        // In Cloze syntax, "~" separates answers, "=" marks the right one and "#" starts its
        // feedback; both texts go through cloze_text.
        choices += choices.empty() ? "" : "~";
        choices += who == holder ? "=" : "";
        choices += cloze_text(who == idle_cpu ? idle_choice(run) : holder_name(run, who));
        choices += '#';
        choices += cloze_text(feedback);
    }
    return "<li>" + tr_format("No tempo %d, quem tem a CPU?", t) +
           format_text(" {1:MULTICHOICE:%s}</li>\n", choices);
}

// Who holds the CPU at the units that tell the misconceptions apart.
std::string decisive_choices(const RunRecord& run, const std::vector<MisconceivedRun>& runs) {
    // Empty when no unit tells a misconception apart, so the question then has no list.
    const std::vector<std::int32_t> right = cpu_schedule(run);
    const std::vector<std::int64_t> units = decisive(right, runs);
    if (units.empty())
        return {};
    std::string out = "<ul>\n";
    for (std::int64_t t : units)
        out += holder_choice(run, t, right, runs);
    return out + "</ul>\n";
}

// Under a classic policy the numbers asked are the waiting time in the ready queue and the
// turnaround. A process with no turnaround is left out, since there is no value to grade. Each
// answer is NUMERICAL with tolerance 0, so only the exact value earns the mark.
std::string policy_question_text(const RunRecord& run, const std::string& policy,
                                 const std::vector<MisconceivedRun>& runs) {
    std::string out = format_text(
        "<p>%s</p>\n", tr_format("Escalonamento: %s. O tempo começa em 0.", question_html(policy)));
    out += rules_in_words(run) + workload_table(run);
    out += format_text("<p>%s</p>\n<ul>\n",
                       tr("Para cada processo, o tempo de espera (na fila de prontos) e o "
                          "turnaround (término - chegada):"));
    for (std::size_t i = 0; i < run.processes.size(); ++i) {
        const ProcessRecord& p = run.processes[i];
        if (!p.turnaround())
            continue;
        out += format_text(
            "<li>%s {1:NUMERICAL:=%d:0#%s}", tr_format("%s: espera", question_html(p.utf8_name)),
            p.ready_steps,
            cloze_text(tr_format("Esperou %d unidades na fila de prontos (turnaround %d, CPU %d, "
                                 "IO %d).",
                                 p.ready_steps, *p.turnaround(), p.cpu, p.io)));
        out += format_text(
            ", %s {1:NUMERICAL:=%d:0#%s}</li>\n", tr("turnaround"), *p.turnaround(),
            cloze_text(tr_format("Termina no tempo %d e chegou no tempo %d. ", *p.end, p.arrival) +
                       event_reason(run, static_cast<std::int32_t>(i), EventKind::termination)));
    }
    return out + "</ul>\n" + decisive_choices(run, runs);
}

// Picks the classic-policy question when policy_words names the rules and the policy is not mlfq.
// Otherwise it asks for each process's first dispatch and turnaround, each only when the run has
// it, with the reason of the first dispatch or termination event as feedback. The CPU-holder list
// is then appended, as in decisive_choices.
std::string question_text(const Exercise& e, const std::vector<MisconceivedRun>& runs) {
    const RunRecord& run = e.run;
    // Under a classic policy the exam's questions: each process's waiting time (in the
    // ready queue) and turnaround.
    const auto policy = policy_words(run.rules, run_quantum(run));
    if (policy && run.rules.policy != Policy::mlfq)
        return policy_question_text(run, *policy, runs);
    std::string out =
        format_text("<p>%s</p>\n",
                    tr("Escalonamento com m\xc3\xbaltiplas filas com realimenta\xc3\xa7\xc3\xa3o. "
                       "O tempo come\xc3\xa7"
                       "a em 0."));
    out += rules_in_words(run) + workload_table(run);
    out += format_text("<p>%s</p>\n<ul>\n",
                       tr("Para cada processo, o tempo do primeiro despacho e o turnaround "
                          "(t\xc3\xa9rmino - chegada):"));
    for (std::size_t i = 0; i < run.processes.size(); ++i) {
        const ProcessRecord& p = run.processes[i];
        const auto index = static_cast<std::int32_t>(i);
        if (p.first_dispatch)
            out += format_text("<li>%s {1:NUMERICAL:=%d:0#%s}",
                               tr_format("%s: primeiro despacho", question_html(p.utf8_name)),
                               *p.first_dispatch,
                               cloze_text(event_reason(run, index, EventKind::dispatch)));
        if (p.turnaround())
            out += format_text(", %s {1:NUMERICAL:=%d:0#%s}", tr("turnaround"), *p.turnaround(),
                               cloze_text(tr_format("Termina no tempo %d e chegou no tempo %d. ",
                                                    *p.end, p.arrival) +
                                          event_reason(run, index, EventKind::termination)));
        out += "</li>\n";
    }
    out += "</ul>\n";
    const std::vector<std::int32_t> right = cpu_schedule(run);
    const std::vector<std::int64_t> units = decisive(right, runs);
    if (!units.empty()) {
        out += "<ul>\n";
        for (std::int64_t t : units)
            out += holder_choice(run, t, right, runs);
        out += "</ul>\n";
    }
    return out;
}

// Shown after answering: the Gantt chart, then every event in order, with its reason where one was
// recorded. Braces need no entity here, since the general feedback holds no embedded answers.
std::string general_feedback(const RunRecord& run) {
    std::string out = svg_gantt(run, false);
    out += "<ol>\n";
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        out += format_text("<li>%s", xml_text(event_line(run, run.events[i])));
        if (i < run.reasons.size())
            out += format_text(": %s", xml_text(reason_text(run, i)));
        out += "</li>\n";
    }
    return out + "</ol>\n";
}

} // namespace

std::string cloze_text(std::string_view text) {
    // Moodle reads an embedded answer's text by decoding its entities, then turning \} and
    // \# into } and #, and shows the result as HTML. So the text is HTML-escaped, that
    // HTML's own entities are escaped once more for the decoding, and of the syntax's
    // characters } and # take the backslash, ~ an entity; a backslash, a brace and the
    // marks of a right answer (= or %) go as entities, so that nothing before a } # or ~
    // keeps it from ending the answer and no text reads as a grade.
    std::string out;
    const std::string html = xml_text(text);
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        // An "&" right before "#" opens a numeric reference that xml_text wrote, such as &#39;.
        // Its "&" becomes &amp; below but the "#" stays bare, so the text decodes to &#39; and the
        // page shows the apostrophe. A backslash before this "#" would break the reference.
        if (c == '#' && i > 0 && html[i - 1] == '&') { // a character's number: &#39;
            out += c;
            continue;
        }
        switch (c) {
        // Escaped a second time, so that the one decoding Moodle does leaves the HTML entity that
        // xml_text wrote.
        case '&':
            out += "&amp;";
            break;
        case '}':
        case '#':
            out += '\\';
            out += c;
            break;
        case '~':
            out += "&#126;";
            break;
        // An entity twice over: after decoding it is still &#123;, which the page shows as a brace
        // without opening another answer.
        case '{':
            out += "&amp;#123;";
            break;
        case '\\':
            out += "&amp;#92;";
            break;
        case '=':
            out += "&#61;";
            break;
        case '%':
            out += "&#37;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Builds the whole quiz in one string. `accented` lives until the function returns, so every text
// below is made while it is bound. Each exercise's misconceived runs are made once, from its
// workload text and its right run.
std::string moodle_question_bank(const std::vector<Exercise>& set, const std::string& category) {
    const TextFormBinding accented(TextForm::accented);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                      "<question type=\"category\">\n<category><text>";
    // The category path under the course's top.
    out += xml_text("$course$/top/" + category);
    out += "</text></category>\n</question>\n";
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Exercise& e = set[i];
        const std::vector<MisconceivedRun> runs = misconceived_runs(e.workload, e.run);
        out += "<question type=\"cloze\">\n<name><text>";
        // The question's name: the run's file and the seed.
        out +=
            xml_text(tr_format("%s (semente %d)", e.run.file, static_cast<std::int64_t>(e.seed)));
        out += "</text></name>\n<questiontext format=\"html\"><text>";
        out += cdata(question_text(e, runs));
        out += "</text></questiontext>\n<generalfeedback format=\"html\"><text>";
        out += cdata(general_feedback(e.run));
        // Moodle takes off this share of the mark for each wrong try in modes that allow retries.
        out += "</text></generalfeedback>\n<penalty>0.3333333</penalty>\n<hidden>0</hidden>\n"
               "</question>\n";
    }
    return out + "</quiz>\n";
}

} // namespace mlfq
