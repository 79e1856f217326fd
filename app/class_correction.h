// mlfq --corrigir for a class: many predictions (files, folders, CSV files of a row per
// student) against one workload or against an exercise set's index, a line per student
// and the class's summary, the teacher's page and the gradebook's file.
#pragma once

#include "model/scheduling_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mlfq {

struct CorrectionRequest {
    std::vector<std::string> predictions; // each --corrigir: a file, a folder or a .csv file
    std::string file;                     // the workload, or a set's index (a .csv file)
    std::optional<std::string> workload_text;
    SchedulingRules rules;
    std::optional<std::int64_t> until;
    bool json = false;    // one prediction: as the page's verificar returns it
    bool reasons = false; // --motivos: the events of the first wrong unit
    int width = 80;       // --largura: of the text told on standard output
    std::optional<std::string> html, gradebook; // the class's page, its grades ("-": stdout)
};

// Whether the request is a class's: more than one prediction, a folder or a CSV file of
// them, an index of a set, or a page or grades asked for.
bool is_class_correction(const CorrectionRequest& request);

// Checks every prediction; a file that cannot be read, or that names no process, is told
// on standard error and in its line, and skipped. The exit status: 0 when every prediction
// was checked, else that of the first kind of failure (unreadable, then malformed).
int run_class_correction(const CorrectionRequest& request);

} // namespace mlfq
