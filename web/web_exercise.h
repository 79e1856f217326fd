// The page's exercise: the answer key of the run loaded and the check of a prediction,
// made as `mlfq --corrigir` makes them (the workload run aside from clock 0 under the
// session's rules), beside the live session, which stays where it is.
#pragma once

#include "report/run_record.h"
#include "web/web_session.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mlfq {

class WebExercise {
public:
    // The session loaded another run, or none: the one kept is no longer its answer.
    void forget() { run_.reset(); }

    // What the grid needs and nothing of the answer: {"unidades": the run's length,
    // "processos": [each process's name]}; "{}" when nothing is loaded.
    std::string grid_json(const WebSession& session);
    // The answer: who holds the CPU in each unit, a name or "" for an idle CPU.
    std::string answer_json(const WebSession& session);
    // Who holds the CPU in unit t and why: {"esperado": a name or "", "motivo": ...}.
    std::string unit_json(const WebSession& session, std::int64_t t);

    // The prediction (tokens as `mlfq --corrigir` reads them) checked against the run
    // stopped at `until` (none: the whole run): `ok` with the JSON `mlfq --corrigir --json`
    // writes (without its line break), else what is wrong with it.
    struct Checked {
        bool ok = false;
        std::string text;
    };
    Checked check(const WebSession& session, std::string_view prediction,
                  std::optional<std::int64_t> until);
    // The same for the grid's entries, one per unit: a name, or "" or "-" for idle.
    Checked check(const WebSession& session, const std::vector<std::string>& entries,
                  std::optional<std::int64_t> until);

private:
    // The run of the session's workload and rules stopped at `until`, made once; null when
    // nothing is loaded, or when it is longer than a check takes (max_checked_units).
    const RunRecord* run_of(const WebSession& session, std::optional<std::int64_t> until = {});

    std::optional<RunRecord> run_;
    std::optional<std::int64_t> until_;
    std::vector<std::int32_t> schedule_;
};

} // namespace mlfq
