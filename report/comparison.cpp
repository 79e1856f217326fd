/*
 * Builds four renderings of a comparison of runs: a wrapped text report, one JSON array holding
 * each run's own JSON document, a 16:9 SVG slide, and an HTML page. The text, SVG and HTML forms
 * share measure_rows for the six measure rows and column_name for each run's heading. The SVG and
 * HTML charts go through one_axis, so every chart ends at the same step. Each entry point binds a
 * TextForm for its whole body: plain for the text, accented for the others.
 */
#include "report/comparison.h"

#include "model/rule_table.h"
#include "report/document_texts.h"
#include "report/json_report.h"
#include "report/run_measures.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "report/text_gantt.h"
#include "report/text_layout.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/text_format.h"
#include "util/xml_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace mlfq {

namespace {

// The measures of a run, a row of the table: its label and each run's value.
struct Row {
    // An untranslated catalogue key, passed through tr only when drawn, so one Row serves every
    // language.
    const char* label;
    // One string per run, in the order of runs, so values[i] belongs to column i.
    std::vector<std::string> values;
};

// Whether a run of the comparison follows a classic policy: then the best average of each
// measure is marked, as the exams ask.
bool policies_compared(const std::vector<RunRecord>& runs) {
    // A single run with a policy is enough to mark the best values across all columns, including
    // runs without one.
    return std::any_of(runs.begin(), runs.end(),
                       [](const RunRecord& run) { return run.rules.policy != Policy::none; });
}

// A run's column: the policy's word, "rr 4" with its quantum, when it follows one; else
// "Regras N".
std::string column_name(const std::vector<RunRecord>& runs, std::size_t i) {
    const RunRecord& run = runs[i];
    // Runs without a policy are numbered from 1 by their place in the list.
    if (!follows_policy(run.rules))
        return tr_format("Regras %d", static_cast<std::int64_t>(i + 1));
    // The choices are indexed by the policy's numeric value less one.
    const char* word = policy_choices()[static_cast<std::size_t>(run.rules.policy) - 1].word;
    if (run.rules.policy == Policy::rr)
        return format_text("%s %d", word, run_quantum(run));
    return word;
}

// Marks the smallest of the values ("3.67"; "-" for none) with a star, every one when tied.
void mark_best(std::vector<std::string>& values) {
    // Stays empty when every value is "-", so nothing is starred; e.g. {"3.67","-","2.50"} gives
    // best 2.5.
    std::optional<double> best;
    for (const std::string& v : values)
        if (v != "-")
            best = std::min(best.value_or(std::stod(v)), std::stod(v));
    for (std::string& v : values)
        if (best && v != "-" && std::stod(v) == *best)
            v += '*';
}

std::vector<Row> measure_rows(const std::vector<RunRecord>& runs) {
    // The row order is fixed: the code below and the starring address rows by index (0 to 2 are
    // the averages).
    std::vector<Row> rows = {{N_("Resposta média"), {}},   {N_("Pronto médio"), {}},
                             {N_("Turnaround médio"), {}}, {N_("Uso da CPU"), {}},
                             {N_("Tempo total"), {}},      {N_("Completa"), {}}};
    for (const RunRecord& run : runs) {
        const Measures m = measures(run);
        rows[0].values.push_back(m.response.value_or("-"));
        rows[1].values.push_back(m.ready.value_or("-"));
        rows[2].values.push_back(m.turnaround.value_or("-"));
        // A run of 0 steps has no share of CPU to compute and shows "-"; otherwise busy steps over
        // total time, scaled by 100.
        rows[3].values.push_back(run.total_time == 0
                                     ? std::string("-")
                                     : two_decimals(run.cpu_busy_steps, run.total_time, 100) + "%");
        rows[4].values.push_back(format_text("%d", run.total_time));
        rows[5].values.emplace_back(run.stop == StopReason::complete ? tr("sim") : tr("não"));
    }
    // Only rows 0 to 2 compete: CPU use, total time and completion are never starred.
    if (policies_compared(runs)) // the exam's table: the best of each average marked
        for (std::size_t r = 0; r < 3; ++r)
            mark_best(rows[r].values);
    return rows;
}

std::int64_t longest(const std::vector<RunRecord>& runs) {
    // Starting at 1 keeps the shared axis non-empty even when every run took 0 steps.
    std::int64_t steps = 1;
    for (const RunRecord& run : runs)
        steps = std::max(steps, run.total_time);
    return steps;
}

ChartOptions one_axis(const std::vector<RunRecord>& runs, const ChartOptions& options,
                      std::size_t index) {
    ChartOptions each = options;
    // An explicit end from the caller wins; otherwise every chart runs to the longest run's end,
    // so all charts are on one scale.
    each.to = options.to.value_or(longest(runs));
    // Always overrides any title the caller gave, so each chart is named by its place in the list.
    each.title = tr_format("Regras %d", static_cast<std::int64_t>(index + 1));
    return each;
}

} // namespace

std::string comparison_text(const std::vector<RunRecord>& runs, int width) {
    // Held for the whole function, so every tr and tr_format below yields the plain form.
    const TextFormBinding plain(TextForm::plain);
    // The labels padded to one column in every language.
    std::string out;
    append_wrapped(out,
                   tr_format("%s: comparação de %d conjuntos de regras", tr(program_title),
                             static_cast<std::int64_t>(runs.size())),
                   width);
    // "%-10s: " and "%-8s  : " both put the value 12 columns in when the label fits, matching the
    // 12 passed here. With no runs the file name is blank.
    append_wrapped(out,
                   format_text("%-10s: %s", tr_format("Arquivo"),
                               runs.empty() ? std::string() : shown_file_name(runs.front())),
                   width, 12);
    // One line per rule set, numbered from 1 like the table's columns.
    for (std::size_t i = 0; i < runs.size(); ++i)
        append_wrapped(out,
                       format_text("%-8s  : %s",
                                   tr_format("Regras %d", static_cast<std::int64_t>(i + 1)),
                                   rules_summary(runs[i])),
                       width, 12);
    append_heading(out,
                   tr_format("Medidas (resposta: primeiro despacho - chegada; pronto: passos "
                             "esperando em filas de prontos; turnaround: término - chegada)"),
                   width);
    const std::vector<Row> rows = measure_rows(runs);
    // Every column as wide as the widest value, at least 8; a policy's word may widen its own.
    std::size_t widest = 8;
    // Widths are byte counts (size()), taken over every row, including starred values.
    for (const Row& row : rows)
        for (const std::string& v : row.values)
            widest = std::max(widest, v.size());
    // Every column starts at the common width; only a longer heading widens its own.
    std::vector<std::size_t> columns(runs.size(), widest);
    for (std::size_t i = 0; i < runs.size(); ++i)
        columns[i] = std::max(widest, column_name(runs, i).size());
    // The labels' column: 18 wide, or as wide as the longest label of the language.
    TextTable table;
    // The label column is at least 18 wide, widened to the longest translated label.
    table.widths.push_back(18);
    for (const Row& row : rows)
        table.widths[0] = std::max(table.widths[0], tr(row.label).size());
    table.widths.insert(table.widths.end(), columns.begin(), columns.end());
    // In parts, a column as wide as its values and a policy's word over the blank before it.
    table.narrowest.assign(columns.size() + 1, widest);
    table.narrowest[0] = 0;
    for (const Row& row : rows)
        table.narrowest[0] = std::max(table.narrowest[0], tr(row.label).size());
    // Header row: a blank cell over the labels, then one name per run.
    table.rows.emplace_back(1, std::string());
    for (std::size_t i = 0; i < runs.size(); ++i)
        table.rows.back().push_back(column_name(runs, i));
    for (const Row& row : rows) {
        table.rows.emplace_back(1, std::string(tr(row.label)));
        table.rows.back().insert(table.rows.back().end(), row.values.begin(), row.values.end());
    }
    append_table(out, table, width);
    // The footnote is printed only when mark_best ran, the same test as in measure_rows.
    if (policies_compared(runs))
        append_wrapped(out, tr_format("* a melhor média de cada medida (a menor)"), width, 2);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        append_heading(out,
                       tr_format("Gráfico de Gantt, regras %d: %s",
                                 static_cast<std::int64_t>(i + 1), rules_summary(runs[i])),
                       width);
        out += text_gantt(runs[i], width);
        // A run with nothing to say about how it stopped adds no line.
        if (const std::string stop = stop_sentence(runs[i]); !stop.empty())
            append_wrapped(out, stop, width);
    }
    return out;
}

std::string comparison_json(const std::vector<RunRecord>& runs) {
    const TextFormBinding accented(TextForm::accented);
    // With no runs the output is just "{\"comparacao\": [\n]}\n".
    std::string out = "{\"comparacao\": [\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::string document = json_report(runs[i]);
        // The trailing newline is dropped so the separator follows the document directly, e.g.
        // "{...},\n{...}\n]}\n".
        if (document.ends_with('\n'))
            document.pop_back();
        out += document;
        out += i + 1 < runs.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

// The comparison as a picture for a 16:9 slide: the charts one above another on one time
// axis, one legend under them, the measures side by side at their right.
std::string comparison_svg(const std::vector<RunRecord>& runs, bool standalone,
                           const ChartOptions& options) {
    const TextFormBinding accented(TextForm::accented);
    // Top margin, space between charts and table, and row pitch, all in px.
    constexpr double heading = 48, gap = 24, cell_height = 24;
    constexpr double big_char = 8.6;   // of the 14 px text of the measures, generously
    constexpr double small_char = 7.2; // of the 12 px text
    std::string charts;
    // The charts stack from y = heading, each one's height added, so y ends at the bottom of the
    // last.
    double charts_width = 0, y = heading;
    // The legend covers the most queues any run used, and at least one.
    int queues = 1;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ChartPart part = svg_gantt_part(runs[i], one_axis(runs, options, i));
        charts +=
            format_text("<g class=\"regras\" transform=\"translate(0 %s)\">\n", svg_number(y));
        charts += part.markup + "</g>\n";
        charts_width = std::max(charts_width, part.size.width);
        y += part.size.height;
        queues = std::max(queues, runs[i].rules.queues);
    }
    // The legend sits 8 px under the last chart.
    charts += svg_legend(queues, y + 8);
    const double charts_bottom = y + svg_legend_height(queues);

    // The measures: a label column, then a right-aligned column a run.
    const std::vector<Row> rows = measure_rows(runs);
    // Value columns are at least 8 characters, the length of "Regras 1".
    std::size_t label_chars = 0, value_chars = 8; // "Regras 1"
    for (const Row& row : rows) {
        label_chars = std::max(label_chars, utf8_length(tr(row.label)));
        for (const std::string& v : row.values)
            value_chars = std::max(value_chars, v.size());
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        value_chars = std::max(value_chars, utf8_length(column_name(runs, i)));
    // Characters times an average glyph width plus 16 px of padding; e.g. 8 characters give 8 ×
    // 8.6 + 16 = 84.8 px.
    const double label_width = static_cast<double>(label_chars) * big_char + 16;
    const double column = static_cast<double>(value_chars) * big_char + 16;
    const std::string_view notes[] = {tr("Resposta: primeiro despacho - chegada"),
                                      tr("Pronto: passos esperando em filas de prontos"),
                                      tr("Turnaround: término - chegada")};
    double notes_width = 0;
    for (std::string_view note : notes)
        notes_width = std::max(notes_width, static_cast<double>(utf8_length(note)) * small_char);
    const double table_width = label_width + column * static_cast<double>(runs.size());
    // The table starts 24 px right of the widest chart.
    const double left = charts_width + gap;
    std::string table =
        format_text("<g class=\"medidas\" font-size=\"14\">\n<text x=\"%s\" "
                    "y=\"%s\" font-size=\"16\" font-weight=\"bold\">%s</text>\n",
                    svg_number(left), svg_number(heading + 20), tr("Medidas lado a lado"));
    // Run names sit at 104 px; the rule under them at 112.
    double row_y = heading + 56;
    // Each name is right-aligned to the right edge of its column, the same x as that column's
    // values.
    for (std::size_t i = 0; i < runs.size(); ++i)
        table += format_text("<text x=\"%s\" y=\"%s\" text-anchor=\"end\" "
                             "font-weight=\"bold\">%s</text>\n",
                             svg_number(left + label_width + column * static_cast<double>(i + 1)),
                             svg_number(row_y), xml_text(column_name(runs, i)));
    table += format_text("<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\" stroke=\"#222222\"/>\n",
                         svg_number(left), svg_number(row_y + 8), svg_number(left + table_width),
                         svg_number(row_y + 8));
    for (const Row& row : rows) {
        // The first row drops 28 px to clear the rule, later rows 24 px each.
        row_y += cell_height + (&row == &rows.front() ? 4 : 0);
        table += format_text("<text x=\"%s\" y=\"%s\">%s</text>", svg_number(left),
                             svg_number(row_y), tr(row.label));
        for (std::size_t i = 0; i < row.values.size(); ++i)
            table +=
                format_text("<text x=\"%s\" y=\"%s\" text-anchor=\"end\">%s</text>",
                            svg_number(left + label_width + column * static_cast<double>(i + 1)),
                            svg_number(row_y), row.values[i]);
        table += "\n";
    }
    // A 12 px gap, then an 18 px line per note; the final row_y is the table's bottom.
    row_y += 12;
    for (std::string_view note : notes) {
        row_y += 18;
        table += format_text("<text x=\"%s\" y=\"%s\" font-size=\"12\">%s</text>\n",
                             svg_number(left), svg_number(row_y), note);
    }
    table += "</g>\n";

    // The canvas: what it holds, widened or heightened to 16:9.
    double width = left + std::max(table_width, notes_width) + 16;
    // Height is the taller of the charts with legend and the table with notes, plus an 8 px
    // margin.
    double height = std::max(charts_bottom, row_y + 8) + 8;
    // If the content is too narrow for 16:9 it is widened, otherwise heightened; e.g. 1000 × 900:
    // 9000 < 14400, so the width becomes 1600.
    if (width * 9 < height * 16)
        width = height * 16 / 9;
    else
        height = width * 9 / 16;
    // Rounded up so the integer canvas never clips the content.
    const auto w = static_cast<std::int64_t>(std::ceil(width)),
               h = static_cast<std::int64_t>(std::ceil(height));
    std::string out = standalone ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
    out += format_text("<svg %swidth=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                       "font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"12\" "
                       "role=\"img\">\n",
                       standalone ? "xmlns=\"http://www.w3.org/2000/svg\" " : "", w, h, w, h);
    // A caller's title wins; with no runs the program title stands alone.
    const std::string title = options.title.value_or(
        runs.empty() ? std::string(tr(program_title))
                     : tr_format("%s: comparação de regras", picture_heading(runs.front())));
    out += format_text("<title>%s</title>\n<desc>", xml_text(title));
    // The measures in words too, for whoever cannot see the picture.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The description lists each run's rules and all its measures, with ";" between measures
        // and "." after the last, e.g. "Regras 1 (...): label value; ... label value.".
        out += format_text("%s%s:", i == 0 ? "" : " ",
                           tr_format("Regras %d (%s)", static_cast<std::int64_t>(i + 1),
                                     xml_text(rules_summary(runs[i]))));
        for (const Row& row : rows)
            out += format_text(" %s %s%s", tr(row.label), row.values[i],
                               &row == &rows.back() ? "." : ";");
    }
    out += "</desc>\n" + svg_hatching();
    // A white background so the slide does not show through on dark viewers.
    out += format_text("<rect width=\"100%%\" height=\"100%%\" fill=\"#FFFFFF\"/>\n"
                       "<text x=\"10\" y=\"28\" font-size=\"20\" font-weight=\"bold\">%s</text>\n",
                       xml_text(title));
    out += charts + table + "</svg>\n";
    return out;
}

std::string comparison_html(const std::vector<RunRecord>& runs, const ChartOptions& options) {
    const TextFormBinding accented(TextForm::accented);
    // The page's head gets its own small stylesheet; the measures table right-aligns its numbers
    // through class n.
    std::string out = html_document_start();
    out += format_text(
        "<title>%s</title>\n<style>\nbody{font-family:\"DejaVu Sans\",Verdana,"
        "sans-serif;margin:1.5rem;color:#222}table{border-collapse:collapse}td,th{border:"
        "1px solid #bbb;padding:.1875rem .5rem}td.n{text-align:right}th{background:#eee}\n"
        "</style>\n</head>\n<body>\n",
        tr_format("%s: comparação", tr(program_title)));
    out += format_text("<h1>%s</h1>\n",
                       tr_format("%s: comparação de %d conjuntos de regras",
                                 xml_text(options.title.value_or(std::string(tr(program_title)))),
                                 static_cast<std::int64_t>(runs.size())));
    // The file name comes from the first run, as all runs load the same workload.
    if (!runs.empty())
        out += format_text("<p>%s</p>\n",
                           tr_format("Arquivo: %s", xml_text(shown_file_name(runs.front()))));
    out += "<ol>\n";
    for (const RunRecord& run : runs)
        out += format_text("<li>%s</li>\n", xml_text(rules_summary(run)));
    // The first header cell is left empty to sit over the row labels.
    out += format_text("</ol>\n<h2>%s</h2>\n<p>%s</p>\n<table>\n<tr><td></td>",
                       tr("Medidas lado a lado"),
                       tr("Resposta: primeiro despacho - chegada; pronto: passos esperando em "
                          "filas de prontos; turnaround: término - chegada."));
    for (std::size_t i = 0; i < runs.size(); ++i)
        out += format_text("<th>%s</th>", xml_text(column_name(runs, i)));
    out += "</tr>\n";
    // Builds the rows again, so starring follows the same rule as in the text and SVG.
    for (const Row& row : measure_rows(runs)) {
        out += format_text("<tr><th>%s</th>", tr(row.label));
        for (const std::string& v : row.values)
            out += format_text("<td class=\"n\">%s</td>", v);
        out += "</tr>\n";
    }
    out += "</table>\n";
    if (policies_compared(runs))
        out += format_text("<p>%s</p>\n", tr("* a melhor média de cada medida (a menor)"));
    out += format_text("<h2>%s</h2>\n", tr("Gráficos de Gantt, no mesmo eixo"));
    // Each chart is a fragment without the XML prolog, all ending at the same step through
    // one_axis.
    for (std::size_t i = 0; i < runs.size(); ++i)
        out += "<div class=\"grafico\">\n" + svg_gantt(runs[i], false, one_axis(runs, options, i)) +
               "</div>\n";
    out += "</body>\n</html>\n";
    return out;
}

} // namespace mlfq
