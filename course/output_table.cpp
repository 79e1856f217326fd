/*
 * Holds the one table of report outputs and looks rows up in it by option. Each row pairs the
 * option's names, help text and allowed file endings with the functions that render a single run,
 * stream it to a sink, or render a comparison of runs. A null function marks a form that the row
 * does not offer. The static_assert ties the table's size to OutputIndex, so indexing by that enum
 * reaches a row.
 */
#include "course/output_table.h"

#include "course/worksheet.h"
#include "report/comparison.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/svg_gantt.h"
#include "report/text_report.h"
#include "util/catalogue.h"

namespace mlfq {

namespace {

// The endings a file name may have; the HTML rows accept two.
constexpr const char* svg_endings[] = {".svg"};
constexpr const char* html_endings[] = {".html", ".htm"};

// The rows stand in OutputIndex order (text, json, svg, html, worksheet). The assert below checks
// only their count, so reordering the rows means reordering the enum too. Only json streams a
// single run, json and html need the reasons, and the worksheet row offers no comparison.
constexpr OutputKind outputs[] = {
    {"relatorio",
     'r',
     nullptr,
     N_("relatório em texto na saída padrão"),
     {},
     nullptr,
     false,
     [](const RunRecord& run, const RenderSettings& s) {
         return text_report(run, s.width, s.reasons);
     },
     nullptr,
     [](const std::vector<RunRecord>& runs, const RenderSettings& s) {
         return comparison_text(runs, s.width);
     }},
    {"json",
     0,
     nullptr,
     N_("o mesmo relatório em JSON na saída padrão"),
     {},
     nullptr,
     true,
     [](const RunRecord& run, const RenderSettings&) { return json_report(run); },
     write_json_report,
     [](const std::vector<RunRecord>& runs, const RenderSettings&) {
         return comparison_json(runs);
     }},
    {"svg", 0, N_("ARQ"), N_("grava o gráfico de Gantt em SVG em ARQ"), svg_endings,
     N_("um nome de arquivo terminado em .svg, ou - para a saída padrão"), false,
     [](const RunRecord& run, const RenderSettings& s) { return svg_gantt(run, true, s.chart); },
     nullptr,
     [](const std::vector<RunRecord>& runs, const RenderSettings& s) {
         return comparison_svg(runs, true, s.chart);
     }},
    {"html", 0, N_("ARQ"), N_("grava o relatório inteiro em uma página HTML em ARQ"), html_endings,
     N_("um nome de arquivo terminado em .html ou .htm, ou - para a saída padrão"), true,
     [](const RunRecord& run, const RenderSettings& s) { return html_report(run, s.chart); },
     nullptr,
     [](const std::vector<RunRecord>& runs, const RenderSettings& s) {
         return comparison_html(runs, s.chart);
     }},
    {"exercicio", 0, N_("ARQ"), N_("folha de exercício sem respostas em ARQ; até 5000 células"),
     html_endings, N_("um nome de arquivo terminado em .html ou .htm, ou - para a saída padrão"),
     false, [](const RunRecord& run, const RenderSettings&) { return worksheet_html(run); },
     nullptr, nullptr},
};

// Adding a row without a new enumerator, or an enumerator without a row, stops the build here.
static_assert(std::size(outputs) == static_cast<std::size_t>(OutputIndex::count));

} // namespace

std::span<const OutputKind> output_table() {
    return outputs;
}

// Linear search with an exact, case-sensitive comparison. The pointer points into the static
// table, so it stays valid for the whole program.
const OutputKind* output_named(std::string_view option) {
    for (const OutputKind& output : outputs) {
        if (option == output.option)
            return &output;
    }
    return nullptr;
}

} // namespace mlfq
