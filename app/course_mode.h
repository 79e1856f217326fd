// The course's commands: checking a student's prediction, and writing exercise sets with
// their answer keys and a question bank. Each returns the exit status.
#pragma once

#include "model/scheduling_rules.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mlfq {

// mlfq --corrigir ARQ [regras] [arquivo]: the prediction in `prediction_file` against the
// run of the workload (`workload_text` when given, named `file`; else the file `file`),
// as text or, with `json`, as the page's verificar returns it. 0 whenever the check ran.
int run_correction(const std::string& prediction_file, const std::string& file,
                   const std::optional<std::string>& workload_text, const SchedulingRules& rules,
                   std::optional<std::int64_t> until, bool json);

// mlfq --exercicios N --pasta DIR [--semente S] [--nivel 1|2|3] [--moodle ARQ.xml] [regras]:
// N exercises under `rules` into `folder` (made when missing), the bank also into
// `moodle_file` when given. Without a seed one comes from the clock and is told.
int run_exercise_set(std::int64_t count, const std::string& folder,
                     std::optional<std::uint64_t> seed, int level, const SchedulingRules& rules,
                     const std::optional<std::string>& moodle_file);

} // namespace mlfq
