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

std::string header(const RunRecord& run) {
    // The labels padded to one column in every language.
    return format_text("%s\n"
                       "%-10s: %s\n"
                       "%-10s: %d\n"
                       "%-10s: %s\n"
                       "%-10s: %d\n",
                       tr_format("%s: relatório da simulação", tr(program_title)),
                       tr_format("Arquivo"), shown_file_name(run), tr_format("Quantum"),
                       run.quantum, tr_format("Regras"), rules_summary(run), tr_format("Processos"),
                       static_cast<std::int64_t>(run.processes.size()));
}

// The events under a line with the clock of their step; steps without events left out.
void append_events(std::string& out, const RunRecord& run, bool reasons) {
    append_heading(out, tr_format("Eventos"));
    std::optional<std::int64_t> step;
    for (const EventRecord& e : run.events) {
        if (step != e.clock) {
            step = e.clock;
            out += tr_format("Tempo %d", e.clock) + "\n";
        }
        out += ' '; // the message's own leading blank makes two
        out += event_line(run, e);
        out += '\n';
        if (const std::size_t i = static_cast<std::size_t>(&e - run.events.data());
            reasons && i < run.reasons.size()) {
            out += "    " + tr_format("porque") + " ";
            append_reason_text(out, run.reasons[i], run.processes);
            out += '\n';
        }
    }
    if (run.events.empty())
        out += tr_format("(nenhum evento)") + "\n";
}

// The table of processes, the name left-aligned and the numbers right-aligned.
void append_table(std::string& out, const RunRecord& run) {
    std::vector<ProcessCells> rows = {{tr_format("Nome"), tr_format("Chegada"), tr_format("Extra"),
                                       tr_format("Despacho"), tr_format("Espera"),
                                       tr_format("Término"), tr_format("Turnaround"), "CPU",
                                       tr_format("IO"), tr_format("Pronto")}};
    for (const ProcessRecord& p : run.processes)
        rows.push_back(process_cells(p));
    std::array<std::size_t, process_columns> widths{};
    for (const ProcessCells& row : rows) {
        for (std::size_t c = 0; c < process_columns; ++c)
            widths[c] = std::max(widths[c], utf8_length(row[c]));
    }
    append_heading(out,
                   tr_format("Processos (Despacho: primeiro despacho; Término: passo do término; "
                             "Pronto: passos esperando)"));
    for (const ProcessCells& row : rows) {
        out += row[0];
        out.append(widths[0] - utf8_length(row[0]), ' ');
        for (std::size_t c = 1; c < process_columns; ++c) {
            out.append(2 + widths[c] - utf8_length(row[c]), ' ');
            out += row[c];
        }
        out += '\n';
    }
}

void append_averages(std::string& out, const RunRecord& run) {
    append_heading(out, tr_format("Médias"));
    for (const LabelledValue& item : averages(run))
        out += format_text("%-22s: %s\n", tr(item.label), item.value);
}

} // namespace

std::string text_report(const RunRecord& run, int width, bool reasons) {
    const TextFormBinding plain(TextForm::plain);
    std::string out = header(run);
    append_events(out, run, reasons);
    append_table(out, run);
    append_averages(out, run);
    append_heading(out, tr_format("Gráfico de Gantt (um caractere por passo)"));
    out += text_gantt(run, width);
    if (const std::string stop = stop_sentence(run); !stop.empty())
        append_heading(out, stop);
    return out;
}

} // namespace mlfq
