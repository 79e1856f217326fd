// The course's commands: checking a student's prediction, and writing exercise sets with
// their answer keys and a question bank. Each returns the exit status.
#pragma once

#include "app/class_correction.h"
#include "model/scheduling_rules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mlfq {

// mlfq --corrigir ARQ [regras] [arquivo]: the prediction in ARQ against the run of the
// workload (`workload_text` when given, named `file`; else the file `file`), as text (with
// the events of the first wrong unit when `reasons`) or, with `json`, as the page's
// verificar returns it; 0 whenever the check ran. A class's predictions go to
// run_class_correction.
int run_correction(const CorrectionRequest& request);

// mlfq --exercicios N --pasta DIR [--semente S] [--nivel 1|2|3] [--moodle ARQ.xml] [regras]:
// N exercises under `rules` into `folder` (made when missing), the bank also into
// `moodle_file` when given. Without a seed one comes from the clock and is told.
int run_exercise_set(std::int64_t count, const std::string& folder,
                     std::optional<std::uint64_t> seed, int level, const SchedulingRules& rules,
                     const std::optional<std::string>& moodle_file);

} // namespace mlfq
