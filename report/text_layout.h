// The layout of the text reports: their headings, their sentences kept within the width
// asked for, and the chart's legend.
#pragma once

#include "report/run_record.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

// Appends `text` as a line of its own after a blank one, as the text reports head their
// parts, wrapped to `width`. (Piece by piece: GCC 12 at -O3 sees a false overlap in
// "\n" + text + "\n".)
void append_heading(std::string& out, std::string_view text, int width);

// Appends `text` and a line break, broken between words to `width` columns, its continued
// lines beginning with `indent` blanks (wrap_lines).
void append_wrapped(std::string& out, std::string_view text, int width, std::size_t indent = 0);

// A table of text: a row of cells each, the first column left-aligned and the others
// right-aligned, each as wide as `widths` says (at least as wide as its cells), or, when
// the table goes in parts, as `narrowest` says when it is given: a cell wider than that
// (a heading) takes the blanks before it.
struct TextTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> widths, narrowest;
};

// Appends `table` with two blanks between columns; when that passes `width`, with one; when
// that still does, in parts one under the other, a blank line apart, each with the first
// column and as many of the next as fit (one blank apart where one alone does not).
void append_table(std::string& out, const TextTable& table, int width);

// What each state character means, in one line.
std::string legend(const RunRecord& run);

} // namespace mlfq
