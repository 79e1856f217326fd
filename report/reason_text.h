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
// order, as RunRecord::processes), in the form bound for the output. A reason of rule none
// has no words. The Portuguese words are unaccented in every output, as every document has
// always shown them (their keys are written so); the names as they are.
void append_reason_text(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes);

// The same words as the contents of a JSON string: the words escaped once a text, the
// names given escaped (`escaped_names`, indexed as `processes`), so that nothing written
// is read twice.
void append_reason_json(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes,
                        std::span<const std::string> escaped_names);

// The reasons' texts of the language and form bound now, cut for JSON strings: a
// document that writes many reasons finds them once, and hands them to the overload below.
struct CutTexts;
CutTexts& json_reason_words();
void append_reason_json(std::string& out, const Reason& reason,
                        std::span<const ProcessRecord> processes,
                        std::span<const std::string> escaped_names, CutTexts& words);

// The words of the reason of event `event` of the run; empty when the run kept none.
std::string reason_text(const RunRecord& run, std::size_t event);

} // namespace mlfq
