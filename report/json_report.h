// The run as a JSON document: the file, the totals, every process in file order with
// its timeline, and every event in order.
#pragma once

#include "report/run_record.h"
#include "util/text_sink.h"

#include <string>

namespace mlfq {

std::string json_report(const RunRecord& run);

// The same bytes, handed to `sink` as they are made.
void write_json_report(const RunRecord& run, TextSink& sink);

} // namespace mlfq
