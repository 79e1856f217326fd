/*
 * Builds a printable HTML exercise sheet from a run: the rules and quantum of each queue, the
 * workload's processes with arrivals and bursts, an empty Gantt grid with one row per process, and
 * a fill-in table of per-process times ending in an averages row. Text is written with accented
 * wording bound, and names from the workload are escaped with xml_text before going into the
 * markup. The grid and the fill-in cells are left empty for the student.
 */
#include "course/worksheet.h"

#include "course/exercise_texts.h"
#include "report/document_texts.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/xml_text.h"

namespace mlfq {

namespace {

// Column numbers other than every fifth are hidden on paper by .so-leitor but kept for screen
// readers; td.marca puts a thicker border before every fifth column.
constexpr const char* style =
    R"(@page{size:A4 landscape;margin:12mm}
body{font-family:"DejaVu Sans",Verdana,sans-serif;color:#000;margin:1rem}
h1{font-size:1.25rem}h2{font-size:.9375rem;margin-top:1.125rem}
table{border-collapse:collapse}td,th{border:1px solid #000;padding:.1875rem .4375rem}
td.n{text-align:right}
table.grade td{width:.875rem;height:1.25rem;padding:0}
table.grade th.nome{width:auto;padding:0 .375rem;font-size:1em;text-align:left;border:1px solid #000}
table.grade td.marca{border-left:2px solid #000}
table.grade th{font-size:.625rem;font-weight:normal;padding:0;border:none}
table.preencher td{width:5.625rem;height:1.375rem}
th[scope=row]{font-weight:normal;text-align:left}
.so-leitor{position:absolute;width:1px;height:1px;margin:-1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap}
)";

} // namespace

std::int64_t worksheet_columns(const RunRecord& run) {
    // At least five spare columns past the run's end, rounded up to a multiple of ten. Example:
    // total_time 23 gives (23 + 14) / 10 * 10 = 30; 26 gives 40.
    return (run.total_time + 5 + 9) / 10 * 10;
}

std::string worksheet_html(const RunRecord& run) {
    const TextFormBinding accented(TextForm::accented);
    std::string out = html_document_start();
    // The file name is escaped before it reaches the title; the stylesheet goes in as it is.
    out += format_text("<title>%s</title>\n<style>\n%s</style>\n</head>\n<body>\n",
                       tr_format("Exercício: %s", xml_text(shown_file_name(run))), style);
    out += format_text("<h1>%s</h1>\n",
                       tr("Exercício de escalonamento: múltiplas filas com realimentação"));
    out +=
        format_text("<p>%s</p>\n", tr("Nome: ______________________________________ &nbsp; Data: "
                                      "____/____/______"));
    out += format_text("<h2>%s</h2>\n<p>%s.</p>\n<p>%s", tr("Regras"), xml_text(rules_summary(run)),
                       tr("Quantum de cada fila:"));
    // The quanta go inside the paragraph opened above, which the next write closes.
    out += queue_quanta_in_words(run);
    out += format_text("</p>\n<h2>%s</h2>\n<table>\n<tr><th>%s</th><th>%s</th>"
                       "<th>%s</th></tr>\n",
                       tr("Carga"), tr("Processo"), tr("Chegada"),
                       tr("Surtos, em ordem (CPU, depois IO)"));
    for (const ProcessRecord& p : run.processes) {
        // Arrival and bursts go in unescaped; only the name passes through xml_text.
        out += format_text("<tr><th scope=\"row\">%s</th><td class=\"n\">%d</td><td>%s</td></tr>\n",
                           xml_text(p.utf8_name), p.arrival, bursts_in_order(p));
    }
    const std::int64_t columns = worksheet_columns(run);
    out += format_text(
        "</table>\n<h2>%s</h2>\n<p>%s</p>\n<table class=\"grade\">\n<tr><td class=\"canto\"></td>",
        tr("Gráfico de Gantt"),
        tr("Em cada unidade de tempo, marque quem está na CPU (o número da fila "
           "de onde saiu), \"i\" em IO e \".\" esperando pronto."));
    // Every fifth column shows its number; the rest carry it only for screen readers.
    for (std::int64_t t = 0; t < columns; ++t)
        out += t % 5 == 0
                   ? format_text("<th scope=\"col\">%d</th>", t)
                   : format_text("<th scope=\"col\"><span class=\"so-leitor\">%d</span></th>", t);
    out += "</tr>\n";
    for (const ProcessRecord& p : run.processes) {
        out += format_text("<tr><th scope=\"row\" class=\"nome\">%s</th>", xml_text(p.utf8_name));
        for (std::int64_t t = 0; t < columns; ++t)
            out += t % 5 == 0 ? "<td class=\"marca\"></td>" : "<td></td>";
        out += "</tr>\n";
    }
    out += format_text(
        "</table>\n<h2>%s</h2>\n<table class=\"preencher\">\n<tr><th scope=\"col\">%s</th>"
        "<th scope=\"col\">%s</th><th scope=\"col\">%s</th><th scope=\"col\">%s</th></tr>\n",
        tr("Tabela"), tr("Processo"), tr("Primeiro despacho"), tr("Espera (resposta)"),
        tr("Turnaround"));
    for (const ProcessRecord& p : run.processes)
        out += format_text("<tr><th scope=\"row\">%s</th><td></td><td></td><td></td></tr>\n",
                           xml_text(p.utf8_name));
    // The averages row is left empty like the others, for the student to compute.
    out += format_text("<tr><th scope=\"row\">%s</th><td></td><td></td><td></td></tr>\n</table>\n"
                       "</body>\n</html>\n",
                       tr("Médias"));
    return out;
}

} // namespace mlfq
