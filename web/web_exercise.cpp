/*
 * Computes, for the web page, a run of the loaded workload under the session's rules, caches it
 * with its per-unit CPU schedule, and serves the grid's shape, the full answer and a single unit's
 * answer as JSON. Predictions go through the bounded check, which yields either the prediction
 * report's JSON or a message. The cache is keyed only by `until`, so forget() must be called
 * whenever the session's run changes.
 */
#include "web/web_exercise.h"

#include "course/bounded_check.h"
#include "course/prediction_check.h"
#include "course/prediction_report.h"

#include <nlohmann/json.hpp>

namespace mlfq {

namespace {

using Json = nlohmann::ordered_json;

std::string text_of(const Json& json) {
    // Compact output, with invalid UTF-8 replaced instead of throwing, so a badly encoded name
    // still yields JSON.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

const RunRecord* WebExercise::run_of(const WebSession& session, std::optional<std::int64_t> until) {
    if (!session.loaded())
        return nullptr;
    if (run_ && until_ == until)
        return &*run_;
    // The old run is dropped first, so a run that fails leaves nothing cached and the next call
    // tries again.
    run_.reset();
    auto made = bounded_check_run(session.workload(), page_file_name, session.rules(), until);
    if (RunRecord* run = std::get_if<RunRecord>(&made)) {
        run_ = std::move(*run);
        until_ = until;
        schedule_ = cpu_schedule(*run_);
    }
    return run_ ? &*run_ : nullptr; // the session loaded it: it loads again
}

std::string WebExercise::grid_json(const WebSession& session) {
    const RunRecord* run = run_of(session);
    if (run == nullptr)
        return "{}";
    Json names = Json::array();
    for (std::size_t i = 0; i < run->processes.size(); ++i)
        names.push_back(holder_name(*run, static_cast<std::int32_t>(i)));
    return text_of({{"unidades", run->total_time}, {"processos", std::move(names)}});
}

std::string WebExercise::answer_json(const WebSession& session) {
    const RunRecord* run = run_of(session);
    Json holders = Json::array();
    // With no run the loop does not start, so the answer is an empty array rather than "{}".
    for (std::size_t t = 0; run != nullptr && t < schedule_.size(); ++t)
        holders.push_back(holder_name(*run, schedule_[t]));
    return text_of(holders);
}

std::string WebExercise::unit_json(const WebSession& session, std::int64_t t) {
    const RunRecord* run = run_of(session);
    // Only negative units are refused here; any other unit is passed on to unit_answer.
    if (run == nullptr || t < 0)
        return "{}";
    const UnitAnswer answer = unit_answer(*run, schedule_, t);
    return text_of({{"esperado", holder_name(*run, answer.holder)}, {"motivo", answer.reason}});
}

namespace {

// What a bounded check returns to the page.
WebExercise::Checked checked_for_page(const BoundedCheck& checked) {
    // Unknown names and refusals report failure with their message; any other result must be a
    // checked run, read with std::get.
    if (const UnknownName* unknown = std::get_if<UnknownName>(&checked))
        return {false, unknown_name_message(*unknown)};
    if (const CheckRefused* refused = std::get_if<CheckRefused>(&checked))
        return {false, refused->message};
    const CheckedRun& c = std::get<CheckedRun>(checked);
    return {true, checked_prediction_json(c.run, c.checked)};
}

} // namespace

// The names first, then the run within its bounds: nothing long is made for a prediction
// that cannot be checked.
WebExercise::Checked WebExercise::check(const WebSession& session, std::string_view prediction,
                                        std::optional<std::int64_t> until) {
    // Nothing loaded gives the default Checked: ok false and an empty text.
    if (!session.loaded())
        return {};
    return checked_for_page(check_within_bounds(session.workload(), page_file_name, session.rules(),
                                                prediction, until));
}

WebExercise::Checked WebExercise::check(const WebSession& session,
                                        const std::vector<std::string>& entries,
                                        std::optional<std::int64_t> until) {
    if (!session.loaded())
        return {};
    return checked_for_page(
        check_within_bounds(session.workload(), page_file_name, session.rules(), entries, until));
}

} // namespace mlfq
