/*
 * Checks a prediction against a simulated run after capping both sizes: the prediction may have at
 * most max_checked_units tokens, and the run stops at that many units or at the earlier --ate
 * bound. The workload is loaded twice through run_aside. The first load has a zero limit and only
 * reads the process names the prediction must use; the second makes the capped run. Failures come
 * back as CheckRefused with an exit status, or as UnknownName for a name the workload lacks.
 */
#include "course/bounded_check.h"

#include "report/run_aside.h"
#include "util/catalogue.h"

#include <algorithm>

namespace mlfq {

std::variant<RunRecord, CheckRefused> bounded_check_run(std::string_view workload_text,
                                                        const std::string& file,
                                                        const SchedulingRules& rules,
                                                        std::optional<std::int64_t> until) {
    // Example: with until 500 the cap is 500; with no until, or with until 2000000, it is
    // max_checked_units.
    const std::int64_t cap = std::min(until.value_or(max_checked_units), max_checked_units);
    auto made = run_aside(workload_text, file, rules, cap);
    if (const WorkloadError* error = std::get_if<WorkloadError>(&made))
        return CheckRefused{exit_bad_workload, error->message};
    RunRecord& run = std::get<RunRecord>(made);
    // The run is refused only when the cap, not the user's own bound, stopped it: a time-limit
    // stop at or past the cap, with no until or with an until beyond the cap. With until 500, a
    // stop at 500 is the stretch that was asked for and passes.
    const bool cut_by_bound =
        run.stop == StopReason::time_limit && run.total_time >= cap && (!until || *until > cap);
    if (cut_by_bound)
        return CheckRefused{exit_usage,
                            tr_format("a execução passa de %d unidades de tempo, mais do que "
                                      "uma previsão confere; use --ate T para conferir um trecho",
                                      max_checked_units)};
    return std::move(run);
}

namespace {

using Read = std::variant<std::vector<std::int32_t>, UnknownName>;

// The check of a prediction of `units` units, read by `read` from the run's processes.
template <class Reader>
BoundedCheck bounded(std::string_view workload_text, const std::string& file,
                     const SchedulingRules& rules, std::int64_t units, Reader read,
                     std::optional<std::int64_t> until) {
    // Refused before anything is loaded, since each token is one unit the comparison would hold.
    if (units > max_checked_units)
        return CheckRefused{exit_bad_workload,
                            tr_format("a previsão tem %d unidades, mais que as %d que se "
                                      "conferem",
                                      units, max_checked_units)};
    // The processes' names, from the workload loaded and not run.
    auto named = run_aside(workload_text, file, rules, 0);
    if (const WorkloadError* error = std::get_if<WorkloadError>(&named))
        return CheckRefused{exit_bad_workload, error->message};
    Read said = read(std::get<RunRecord>(named));
    if (const UnknownName* unknown = std::get_if<UnknownName>(&said))
        return *unknown;
    auto run = bounded_check_run(workload_text, file, rules, until);
    if (CheckRefused* refused = std::get_if<CheckRefused>(&run))
        return std::move(*refused);
    CheckedRun checked{std::move(std::get<RunRecord>(run)), {}};
    // The same window as the capped run, so the comparison covers no more units than were run.
    const std::int64_t window = std::min(until.value_or(max_checked_units), max_checked_units);
    checked.checked = check_and_diagnose(
        checked.run, workload_text, std::move(std::get<std::vector<std::int32_t>>(said)), window);
    return checked;
}

// How many blank-separated tokens `text` holds.
std::int64_t token_count(std::string_view text) {
    // Example: " a  b\n" counts 2, because each pass jumps to the next non-blank after the end of
    // the current token.
    constexpr std::string_view blanks = " \t\r\n\v\f";
    std::int64_t count = 0;
    for (std::size_t from = text.find_first_not_of(blanks); from != std::string_view::npos;
         from = text.find_first_not_of(blanks, text.find_first_of(blanks, from)))
        ++count;
    return count;
}

} // namespace

BoundedCheck check_within_bounds(std::string_view workload_text, const std::string& file,
                                 const SchedulingRules& rules, std::string_view prediction_text,
                                 std::optional<std::int64_t> until) {
    const std::int64_t units = token_count(prediction_text);
    return bounded(
        workload_text, file, rules, units,
        [&](const RunRecord& names) { return read_prediction(names, prediction_text); }, until);
}

BoundedCheck check_within_bounds(std::string_view workload_text, const std::string& file,
                                 const SchedulingRules& rules,
                                 const std::vector<std::string>& prediction_entries,
                                 std::optional<std::int64_t> until) {
    const auto units = static_cast<std::int64_t>(prediction_entries.size());
    return bounded(
        workload_text, file, rules, units,
        [&](const RunRecord& names) { return read_prediction_entries(names, prediction_entries); },
        until);
}

} // namespace mlfq
