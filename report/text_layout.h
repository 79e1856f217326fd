// The layout of the text reports: their headings and the chart's legend.
#pragma once

#include "report/run_record.h"

#include <string>
#include <string_view>

namespace mlfq {

// Appends `text` as a line of its own after a blank one, as the text reports head their
// parts. (Piece by piece: GCC 12 at -O3 sees a false overlap in "\n" + text + "\n".)
void append_heading(std::string& out, std::string_view text);

// What each state character means, in one line.
std::string legend(const RunRecord& run);

} // namespace mlfq
