/*
 * Builds the whole plain-text report of a run in a fixed order. First comes a header with the
 * file, quantum, rules and process count. Then come the events grouped by clock step, each with
 * its reason when reasons are asked for, followed by the process table, the averages and the text
 * Gantt chart. The stop sentence closes the report when there is one. Every part appends to one
 * string through the layout helpers, wrapped to the given width, while text_report keeps the plain
 * text form bound.
 */
#include "report/text_report.h"

#include "report/reason_text.h"
#include "report/run_measures.h"
#include "report/run_words.h"
#include "report/text_gantt.h"
#include "report/text_layout.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mlfq {

namespace {

// The labels padded to one column in every language; a value continued under its start.
constexpr std::size_t header_indent = 12;

// Each label is padded to ten columns and followed by ": ", so the value starts at column 12.
// Continued lines of a long file name or rules summary are indented by header_indent to match.
std::string header(const RunRecord& run, int width) {
    std::string out;
    append_wrapped(out, tr_format("%s: relatório da simulação", tr(program_title)), width);
    append_wrapped(out, format_text("%-10s: %s", tr_format("Arquivo"), shown_file_name(run)), width,
                   header_indent);
    // The quantum and the process count are single numbers, so they are appended without wrapping.
    out += format_text("%-10s: %d\n", tr_format("Quantum"), run.quantum);
    append_wrapped(out, format_text("%-10s: %s", tr_format("Regras"), rules_summary(run)), width,
                   header_indent);
    out += format_text("%-10s: %d\n", tr_format("Processos"),
                       static_cast<std::int64_t>(run.processes.size()));
    return out;
}

// The events under a line with the clock of their step; steps without events left out.
void append_events(std::string& out, const RunRecord& run, bool reasons, int width) {
    append_heading(out, tr_format("Eventos"), width);
    // The step starts out empty, so the first event always opens a "Tempo" line, even at clock 0.
    std::optional<std::int64_t> step;
    for (const EventRecord& e : run.events) {
        // A new clock line is opened whenever the clock differs from the previous event's. Events
        // that are not grouped by clock would therefore show the same clock more than once.
        if (step != e.clock) {
            step = e.clock;
            out += tr_format("Tempo %d", e.clock) + "\n";
        }
        out += ' '; // the message's own leading blank makes two
        out += event_line(run, e);
        out += '\n';
        // The reason for the i-th event is run.reasons[i], where i is found from the event's place
        // in run.events. Events past the end of reasons get no reason line.
        if (const std::size_t i = static_cast<std::size_t>(&e - run.events.data());
            reasons && i < run.reasons.size()) {
            // The reason starts four blanks in and its continued lines six, so they sit under the
            // event's text.
            std::string reason = "    " + tr_format("porque") + " ";
            append_reason_text(reason, run.reasons[i], run.processes);
            append_wrapped(out, reason, width, 6);
        }
    }
    if (run.events.empty())
        out += tr_format("(nenhum evento)") + "\n";
}

// The table of processes, the name left-aligned and the numbers right-aligned.
void append_table(std::string& out, const RunRecord& run, int width) {
    // These headings must stay in the same order as the cells that process_cells returns.
    const ProcessCells head = {
        tr_format("Nome"),   tr_format("Chegada"), tr_format("Extra"),      tr_format("Despacho"),
        tr_format("Espera"), tr_format("Término"), tr_format("Turnaround"), "CPU",
        tr_format("IO"),     tr_format("Pronto")};
    TextTable table;
    table.rows.emplace_back(head.begin(), head.end());
    for (const ProcessRecord& p : run.processes) {
        const ProcessCells cells = process_cells(p);
        table.rows.emplace_back(cells.begin(), cells.end());
    }
    // Each column is as wide as its widest cell, heading included, counted in UTF-8 characters.
    table.widths.assign(process_columns, 0);
    for (const std::vector<std::string>& row : table.rows)
        for (std::size_t c = 0; c < process_columns; ++c)
            table.widths[c] = std::max(table.widths[c], utf8_length(row[c]));
    append_heading(out,
                   tr_format("Processos (Despacho: primeiro despacho; Término: passo do término; "
                             "Pronto: passos esperando)"),
                   width);
    // This calls the layout's append_table, chosen by its TextTable argument, not this function
    // again.
    append_table(out, table, width);
}

void append_averages(std::string& out, const RunRecord& run, int width) {
    append_heading(out, tr_format("Médias"), width);
    // Labels are padded to 22 columns plus ": ", so continued lines of a value start at column 24.
    for (const LabelledValue& item : averages(run))
        append_wrapped(out, format_text("%-22s: %s", tr(item.label), item.value), width, 24);
}

} // namespace

std::string text_report(const RunRecord& run, int width, bool reasons) {
    // Every text looked up until the report returns comes in the plain form, including those of
    // text_gantt.
    const TextFormBinding plain(TextForm::plain);
    std::string out = header(run, width);
    append_events(out, run, reasons, width);
    append_table(out, run, width);
    append_averages(out, run, width);
    append_heading(out, tr_format("Gráfico de Gantt (um caractere por passo)"), width);
    out += text_gantt(run, width);
    // A run with an empty stop sentence gets no closing heading.
    if (const std::string stop = stop_sentence(run); !stop.empty())
        append_heading(out, stop, width);
    return out;
}

} // namespace mlfq
