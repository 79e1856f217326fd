/*
 * Lays out the blocks of the text reports. Headings and sentences are wrapped by
 * append_wrapped_lines with a width of at least one. Tables are written with two blanks between
 * columns, or with one, or cut into parts that each repeat the first column. append_columns writes
 * the rows of one part, and append_table picks the gap and the parts. legend builds the chart's
 * legend from the run's queue count.
 */
#include "report/text_layout.h"

#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/line_wrap.h"
#include "util/text_format.h"

#include <algorithm>

namespace mlfq {

void append_heading(std::string& out, std::string_view text, int width) {
    // The leading line break leaves a blank line between the previous part and the heading.
    out += '\n';
    append_wrapped(out, text, width);
}

void append_wrapped(std::string& out, std::string_view text, int width, std::size_t indent) {
    // A width of zero or less is taken as one, so the cast to size_t never receives a negative
    // value.
    append_wrapped_lines(out, text, static_cast<std::size_t>(std::max(width, 1)), indent);
    out += '\n';
}

namespace {

// The columns [first, last) of every row after the first column, each `widths` wide and
// `gap` blanks after the one before; a cell wider than its column takes the blanks before it,
// keeping one.
void append_columns(std::string& out, const TextTable& table,
                    const std::vector<std::size_t>& widths, std::size_t first, std::size_t last,
                    std::size_t gap) {
    for (const std::vector<std::string>& row : table.rows) {
        // The first column is written as it is, which leaves it left-aligned. `edge` tracks the
        // column where the current cell must end.
        std::string line = row[0];
        std::size_t length = utf8_length(line), edge = widths[0];
        for (std::size_t c = first; c < last; ++c) {
            edge += gap + widths[c];
            const std::size_t cell = utf8_length(row[c]);
            // Trailing blanks are dropped before each cell, so the blanks computed next are
            // counted from the last visible character.
            while (length > 0 && line.back() == ' ') {
                line.pop_back();
                --length;
            }
            const std::size_t blanks =
                std::max<std::size_t>(length > 0 ? 1 : 0, edge - std::min(edge, length + cell));
            line.append(blanks, ' ');
            line += row[c];
            length += blanks + cell;
        }
        out += line;
        out += '\n';
    }
}

} // namespace

void append_table(std::string& out, const TextTable& table, int width) {
    const std::size_t columns = table.widths.size();
    const auto limit = static_cast<std::size_t>(std::max(width, 1));
    const auto span = [&](const std::vector<std::size_t>& widths, std::size_t first,
                          std::size_t last, std::size_t gap) {
        // The width of the first column plus columns [first, last), each with its gap.
        std::size_t total = widths[0];
        for (std::size_t c = first; c < last; ++c)
            total += gap + widths[c];
        return total;
    };
    // The whole table is tried on one set of lines, first with a gap of two and then with a gap of
    // one.
    for (const std::size_t gap : {std::size_t{2}, std::size_t{1}})
        if (span(table.widths, 1, columns, gap) <= limit) {
            append_columns(out, table, table.widths, 1, columns, gap);
            return;
        }
    // In parts: at the narrowest widths, each part with as many columns as fit, one at least.
    const std::vector<std::size_t>& narrow =
        table.narrowest.empty() ? table.widths : table.narrowest;
    for (std::size_t first = 1; first < columns;) {
        // A part always takes at least one column, even when that column alone passes the limit.
        std::size_t last = first + 1;
        while (last < columns && span(narrow, first, last + 1, 2) <= limit)
            ++last;
        if (first > 1)
            out += '\n';
        append_columns(out, table, narrow, first, last,
                       span(narrow, first, last, 2) <= limit ? 2 : 1);
        first = last;
    }
}

std::string legend(const RunRecord& run) {
    // With four queues the label reads "1-4"; with one queue it reads "1".
    const std::int64_t queues = run.rules.queues; // one queue: "1", never "1-1"
    return (queues > 1 ? format_text("1-%d", queues) : std::string("1")) +
           tr_format(": na CPU (despachado da fila de mesmo número); i: em IO; .: pronto, "
                     "esperando; em branco: ainda não chegou ou já terminou");
}

} // namespace mlfq
