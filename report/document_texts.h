// What the pictures and pages share: how a chart is drawn, the start of a page in the
// current language, a picture's usual title.
#pragma once

#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mlfq {

// How the pictures are drawn: the chart's title in place of the usual one, and a window of
// steps [from, to) of a long run (to: the run's end when not given).
struct ChartOptions {
    std::optional<std::string> title;
    std::int64_t from = 0;
    std::optional<std::int64_t> to;
    // The queue's number written in each stretch on the CPU wide enough for it, so that the
    // queue is not told by colour alone (the page's live chart; the files keep their bytes).
    bool queue_numbers = false;
};

// The language tag of the pages in the current language ("pt-BR", "en", "es"), and the
// start of a page up to its <head>'s charset, with that tag.
const char* html_language();
std::string html_document_start();

// The usual title of a picture: the file and the quantum, or the quantum of each queue when
// they differ.
std::string picture_heading(const RunRecord& run);

} // namespace mlfq
