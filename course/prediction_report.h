// A checked prediction put into words: as the page's "verificar" returns it (JSON), and
// as a few lines for the terminal.
#pragma once

#include "course/misconceptions.h"
#include "course/prediction_check.h"
#include "report/run_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mlfq {

struct CheckedPrediction {
    std::vector<std::int32_t> prediction;
    PredictionCheck check;
    std::optional<Diagnosis> diagnosis; // only for a wrong prediction
};

// Checks the prediction `text` (read_prediction) against `run`, made from `workload_text`
// under run.rules, and diagnoses it when wrong. A run stopped at --ate T is compared over
// units 0 to T - 1, whatever the prediction says after them. Runs the workload aside once for each
// misconception that applies.
std::variant<CheckedPrediction, UnknownName>
check_and_diagnose(const RunRecord& run, std::string_view workload_text, std::string_view text,
                   std::optional<std::int64_t> until = {});

// The same from a prediction already read.
CheckedPrediction check_and_diagnose(const RunRecord& run, std::string_view workload_text,
                                     std::vector<std::int32_t> prediction,
                                     std::optional<std::int64_t> until = {});

// {"certo", "primeiro_erro", "esperado", "motivo", "eventos", "certas", "unidades",
// "equivoco"}: "esperado" the name of the process, "" for an idle CPU, null when right;
// "motivo" the rule that decided the first wrong unit, "eventos" that unit's events in
// words; "certas" of "unidades" predicted right; "equivoco" null or {"opcoes", "frase",
// "concorda", "explica", "erradas", "iguais": [{"opcoes", "frase"}]}. One line, no line
// break at its end.
std::string checked_prediction_json(const RunRecord& run, const CheckedPrediction& checked);

// The verdict in words, without accents, a line break after each line, its sentences
// wrapped to `width` columns; with the events of the first wrong unit when `with_events`.
// The rules a misconception amounts to are a command to type in the current language.
std::string checked_prediction_text(const RunRecord& run, const CheckedPrediction& checked,
                                    bool with_events = false, int width = 80);

// The warning that two processes or more share `name`, or that a process is named as the
// idle token: a prediction cannot tell them apart.
std::string repeated_name_warning(const std::string& name);

// A prediction's unknown name in words: "posicao 4: \"X\" nao e um processo da carga".
std::string unknown_name_message(const UnknownName& unknown);

} // namespace mlfq
