/*
 * Checks a predicted CPU schedule against the run and, when the prediction is wrong, looks for a
 * known misconception that explains it. The result is reported either as JSON or as Portuguese
 * text. A prediction arrives as holder indices or as text read by read_prediction, which can stop
 * on an unknown name. Diagnosis runs only for a wrong prediction, using the runs from
 * misconceived_runs and the run's CPU schedule.
 */
#include "report/prediction_report.h"

#include "model/workload_parser.h"
#include "util/byte_text.h"
#include "util/text_format.h"
#include "util/unaccented.h"

#include <nlohmann/json.hpp>

namespace mlfq {

namespace {

using Json = nlohmann::ordered_json;

// idle_cpu gets a fixed phrase; any other holder goes through holder_name.
std::string shown_holder(const RunRecord& run, std::int32_t holder) {
    return holder == idle_cpu ? std::string("ninguem (CPU ociosa)") : holder_name(run, holder);
}

} // namespace

CheckedPrediction check_and_diagnose(const RunRecord& run, std::string_view workload_text,
                                     std::vector<std::int32_t> prediction,
                                     std::optional<std::int64_t> until) {
    CheckedPrediction checked;
    checked.check = check_prediction(run, prediction);
    // The diagnosis reads prediction before it is moved into the result below.
    if (!checked.check.right)
        checked.diagnosis =
            diagnose(misconceived_runs(workload_text, run, until), cpu_schedule(run), prediction);
    checked.prediction = std::move(prediction);
    return checked;
}

std::variant<CheckedPrediction, UnknownName> check_and_diagnose(const RunRecord& run,
                                                                std::string_view workload_text,
                                                                std::string_view text,
                                                                std::optional<std::int64_t> until) {
    auto read = read_prediction(run, text);
    // An unknown name stops here, and nothing is checked.
    if (const UnknownName* unknown = std::get_if<UnknownName>(&read))
        return *unknown;
    return check_and_diagnose(run, workload_text,
                              std::move(std::get<std::vector<std::int32_t>>(read)), until);
}

std::string checked_prediction_json(const RunRecord& run, const CheckedPrediction& checked) {
    const PredictionCheck& c = checked.check;
    Json out = Json::object();
    out["certo"] = c.right;
    // Absent values are written as JSON null, so every key is always present.
    out["primeiro_erro"] = c.first_wrong ? Json(*c.first_wrong) : Json(nullptr);
    out["esperado"] = c.expected ? Json(holder_name(run, *c.expected)) : Json(nullptr);
    out["motivo"] = c.reason;
    if (const auto& d = checked.diagnosis)
        out["equivoco"] = Json{
            {"opcoes", d->options}, {"frase", d->row->sentence}, {"concorda", d->agreeing_units}};
    else
        out["equivoco"] = nullptr;
    // Invalid UTF-8, for example in a name, is replaced instead of making the dump throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string checked_prediction_text(const RunRecord& run, const CheckedPrediction& checked) {
    const PredictionCheck& c = checked.check;
    if (c.right)
        return format_text("Previsao certa: todas as %d unidades.\n", run.total_time);
    const auto t = *c.first_wrong;
    // The prediction may end before t. With 4 entries and t equal to 4, said falls back to
    // idle_cpu and the text reads "nada" instead of a holder.
    const std::int32_t said = t < static_cast<std::int64_t>(checked.prediction.size())
                                  ? checked.prediction[static_cast<std::size_t>(t)]
                                  : idle_cpu;
    std::string out = format_text(
        "Primeiro erro no tempo %d: o certo e %s, a previsao diz %s.\n%s\n"
        "Certas: %d de %d unidades.\n",
        t, shown_holder(run, *c.expected),
        t < static_cast<std::int64_t>(checked.prediction.size()) ? shown_holder(run, said)
                                                                 : std::string("nada"),
        unaccented(c.reason), c.right_units, c.units);
    if (const auto& d = checked.diagnosis)
        out += format_text("Sua previsao segue um equivoco: %s.\nEla concorda em %d unidades com "
                           "a execucao de: mlfq %s\n",
                           unaccented(d->row->sentence), d->agreeing_units,
                           d->options.empty() ? std::string("(regras classicas)") : d->options);
    else
        out += "Nenhum equivoco conhecido explica a previsao.\n";
    return out;
}

std::string unknown_name_message(const UnknownName& unknown) {
    // The token is passed through quote_input before it is shown.
    return format_text("previsao, posicao %d: %s nao e um processo da carga (use o nome de um "
                       "processo, ou - para a CPU ociosa)",
                       unknown.position, quote_input(unknown.token));
}

} // namespace mlfq
