// A scheduling event's reason put into words: the one place where a reason record
// (model/reason.h) becomes the sentence the JSON's "motivo", the text report's
// --motivos lines, the HTML and the page show.
#pragma once

#include "model/reason.h"
#include "report/run_record.h"

#include <span>
#include <string>

namespace mlfq {

// Appends the words of `reason` to `out`, naming processes by `processes` (indexed by file
// order, as RunRecord::processes). A reason of rule none has no words. The words are
// unaccented in Portuguese, as every document has always shown them, and in every
// language with `unaccented_words` (the text report, for a terminal); the names as they are.
void append_reason_text(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes, bool unaccented_words = false);

// The same words as the contents of a JSON string: the words escaped once a text, the
// names given escaped (`escaped_names`, indexed as `processes`), so that nothing written
// is read twice.
void append_reason_json(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes,
                        std::span<const std::string> escaped_names);

// The words of the reason of event `event` of the run; empty when the run kept none.
std::string reason_text(const RunRecord& run, std::size_t event);

} // namespace mlfq
