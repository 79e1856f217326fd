// The words of a run that every output shows: the program's title, the workload's name, each
// event's line and key, why a run stopped, its rules in a few words.
#pragma once

#include "model/scheduling_events.h"
#include "report/run_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mlfq {

// The program's title, a key of the catalogue.
inline constexpr const char* program_title = "Múltiplas filas com realimentação";

// The workload's file name as every report shows it: read as the loader reads names
// (UTF-8, else Windows-1252), with control and invisible characters as \xNN, so that no
// escape sequence reaches a terminal and every document can hold it.
std::string shown_file_name(const RunRecord& run);

// The event's name in the JSON document: "chegada", "despacho", ...
const char* event_key(EventKind kind);

// The event's message as the screens write it, after the blank that starts it there, in
// every output (the reports have always listed it so); the name as valid UTF-8.
std::string event_line(const RunRecord& run, const EventRecord& event);

// A sentence on why the run stopped before every process terminated; empty when it did
// not.
std::string stop_sentence(const RunRecord& run);

// The rules of the run in a few words: "4 filas, quantum 3 em todas, ...".
std::string rules_summary(const RunRecord& run);

// The quantum of the run's first queue.
std::int32_t run_quantum(const RunRecord& run);

// The words of the policy the rules follow ("round robin, quantum 4"), or nothing when they
// follow none (model/rule_table.h, follows_policy).
std::optional<std::string> policy_words(const SchedulingRules& rules, std::int32_t quantum);

} // namespace mlfq
