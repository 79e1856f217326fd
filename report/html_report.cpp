/*
 * Writes the single-run HTML page: head with inline style, title, file summary, rules, an optional
 * stop sentence, the process table, averages, the Gantt chart and the numbered event list. The
 * helpers append to one string in that fixed order. The table and chart each sit in a scrollable
 * region labelled by the id of the heading just before it.
 */
#include "report/html_report.h"

#include "report/document_texts.h"
#include "report/reason_text.h"
#include "report/run_measures.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/xml_text.h"

#include <optional>

namespace mlfq {

namespace {

// Inlined in the page's head, so the page needs no other file.
constexpr const char* style =
    R"(body{font-family:"DejaVu Sans",Verdana,sans-serif;margin:1.5rem;color:#222}
h1{font-size:1.375rem}h2{font-size:1.0625rem;margin-top:1.75rem}
table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:.1875rem .5rem}
td.n{text-align:right}th{background:#eee}
th[scope=row]{background:none;font-weight:normal;text-align:left}
ol.eventos{font-family:"DejaVu Sans Mono",monospace;font-size:.8125rem}
.parou{font-weight:bold}
.motivo{font-family:"DejaVu Sans",Verdana,sans-serif;font-size:.75rem;color:#555}
.rolagem{max-width:100%;overflow-x:auto}.rolagem:focus-visible{outline:3px solid #1A1A1A}
@media (max-width:40em){body{margin:.5rem}}
)";

// Wide content (the table, the chart) scrolls in a box of its own on a narrow screen,
// named by its heading and reached by the keyboard, while the page keeps its width.
constexpr const char* scroll_box_start =
    "<div class=\"rolagem\" role=\"region\" tabindex=\"0\" aria-labelledby=\"%s\">\n";
// Closes the region opened by scroll_box_start; every use pairs the two.
constexpr const char* scroll_box_end = "</div>\n";

void append_table(std::string& out, const RunRecord& run) {
    out += format_text("<h2 id=\"processos\">%s</h2>\n", tr("Processos"));
    // The region's aria-labelledby names the id "processos" given to the heading just above.
    out += format_text(scroll_box_start, "processos");
    out += format_text("<table>\n<tr><th>%s</th><th>%s</th><th>%s</th>"
                       "<th>%s</th><th>%s</th><th>%s</th>"
                       "<th>%s</th><th>CPU</th><th>%s</th><th>%s</th></tr>\n",
                       tr("Nome"), tr("Chegada"), tr("Extra"), tr("Primeiro despacho"),
                       tr("Espera (resposta)"), tr("Término"), tr("Turnaround"), tr("IO"),
                       tr("Pronto (passos esperando)"));
    // One row per process, in the order the run record holds them.
    for (const ProcessRecord& p : run.processes) {
        const ProcessCells cells = process_cells(p);
        // Only the name is escaped; the other cells are passed in as they come from process_cells.
        out += format_text("<tr><th scope=\"row\">%s</th>", xml_text(cells[0]));
        // Columns 1 to process_columns − 1 are numeric and right-aligned by class n.
        for (std::size_t c = 1; c < process_columns; ++c)
            out += format_text("<td class=\"n\">%s</td>", cells[c]);
        out += "</tr>\n";
    }
    out += "</table>\n";
    out += scroll_box_end;
}

void append_averages(std::string& out, const RunRecord& run) {
    out += format_text("<h2>%s</h2>\n<ul>\n", tr("Médias"));
    for (const LabelledValue& item : averages(run))
        out += format_text("<li>%s: %s</li>\n", tr(item.label), item.value);
    out += "</ul>\n";
}

void append_events(std::string& out, const RunRecord& run) {
    out += format_text("<h2>%s</h2>\n", tr("Eventos"));
    // An empty run gets a sentence instead of an empty list.
    if (run.events.empty()) {
        out += format_text("<p>%s</p>\n", tr("Nenhum evento."));
        return;
    }
    out += "<ol class=\"eventos\">\n";
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        out += format_text("<li>%s", xml_text(event_line(run, run.events[i])));
        // There may be fewer reasons than events; the events past the last reason get no reason
        // line.
        if (i < run.reasons.size())
            out +=
                format_text("<br><span class=\"motivo\">%s</span>", xml_text(reason_text(run, i)));
        out += "</li>\n";
    }
    out += "</ol>\n";
}

} // namespace

std::string html_report(const RunRecord& run, const ChartOptions& options) {
    // Held for the whole page, so every translated string is in the accented form.
    const TextFormBinding accented(TextForm::accented);
    std::string out = html_document_start();
    out += format_text("<title>%s: %s</title>\n<style>\n%s</style>\n</head>\n<body>\n",
                       tr(program_title), xml_text(shown_file_name(run)), style);
    // A caller's title replaces the program title only in the h1; the page's title element keeps
    // the program title.
    out += format_text("<h1>%s</h1>\n<p>%s</p>\n",
                       xml_text(options.title.value_or(std::string(tr(program_title)))),
                       tr_format("Arquivo: %s &middot; quantum %d &middot; %d processos "
                                 "&middot; tempo total %d",
                                 xml_text(shown_file_name(run)), run.quantum,
                                 static_cast<std::int64_t>(run.processes.size()), run.total_time));
    out += format_text("<p>%s</p>\n", tr_format("Regras: %s", xml_text(rules_summary(run))));
    // The stop sentence appears only when it is non-empty, in bold through class parou.
    if (const std::string stop = stop_sentence(run); !stop.empty())
        out += format_text("<p class=\"parou\">%s</p>\n", xml_text(stop));
    append_table(out, run);
    append_averages(out, run);
    out += format_text("<h2 id=\"grafico\">%s</h2>\n", tr("Gráfico de Gantt"));
    // Same pattern as the table: the region is labelled by the heading with id "grafico".
    out += format_text(scroll_box_start, "grafico");
    // Embedded without the XML prolog, as part of the page.
    out += svg_gantt(run, false, options);
    out += scroll_box_end;
    append_events(out, run);
    out += "</body>\n</html>\n";
    return out;
}

} // namespace mlfq
