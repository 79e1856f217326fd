#include "course/bounded_check.h"

#include "report/run_aside.h"
#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

std::variant<RunRecord, CheckRefused> bounded_check_run(std::string_view workload_text,
                                                        const std::string& file,
                                                        const SchedulingRules& rules,
                                                        std::optional<std::int64_t> until) {
    const std::int64_t cap = std::min(until.value_or(max_checked_units), max_checked_units);
    auto made = run_aside(workload_text, file, rules, cap);
    if (const WorkloadError* error = std::get_if<WorkloadError>(&made))
        return CheckRefused{exit_bad_workload, error->message};
    RunRecord& run = std::get<RunRecord>(made);
    const bool cut_by_bound =
        run.stop == StopReason::time_limit && run.total_time >= cap && (!until || *until > cap);
    if (cut_by_bound)
        return CheckRefused{exit_usage,
                            tr_screen("a execução passa de %d unidades de tempo, mais do que "
                                      "uma previsão confere; use --ate T para conferir um trecho",
                                      max_checked_units)};
    return std::move(run);
}

BoundedCheck check_within_bounds(std::string_view workload_text, const std::string& file,
                                 const SchedulingRules& rules, std::string_view prediction_text,
                                 std::optional<std::int64_t> until) {
    // The processes' names, from the workload loaded and not run.
    auto named = run_aside(workload_text, file, rules, 0);
    if (const WorkloadError* error = std::get_if<WorkloadError>(&named))
        return CheckRefused{exit_bad_workload, error->message};
    auto read = read_prediction(std::get<RunRecord>(named), prediction_text);
    if (const UnknownName* unknown = std::get_if<UnknownName>(&read))
        return *unknown;
    auto& prediction = std::get<std::vector<std::int32_t>>(read);
    if (static_cast<std::int64_t>(prediction.size()) > max_checked_units)
        return CheckRefused{exit_bad_workload,
                            tr_screen("a previsão tem %d unidades, mais que as %d que se "
                                      "conferem",
                                      static_cast<std::int64_t>(prediction.size()),
                                      max_checked_units)};
    auto run = bounded_check_run(workload_text, file, rules, until);
    if (CheckRefused* refused = std::get_if<CheckRefused>(&run))
        return std::move(*refused);
    CheckedRun checked{std::move(std::get<RunRecord>(run)), {}};
    const std::int64_t window = std::min(until.value_or(max_checked_units), max_checked_units);
    checked.checked = check_and_diagnose(checked.run, workload_text, std::move(prediction), window);
    return checked;
}

} // namespace mlfq
