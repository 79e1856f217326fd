/*
 * Checks a prediction with check_prediction, adds a misconception diagnosis only when it is wrong,
 * and renders the outcome as a one-line JSON object for the page or as wrapped lines for the
 * terminal. The text entry point reads the tokens first and returns the UnknownName at once,
 * before any workload is run aside; the vector entry point trims a time-limited run's extra units
 * and then checks. Each renderer binds a text form for the rest of its call, accented for the JSON
 * and plain for the terminal.
 */
#include "course/prediction_report.h"

#include "model/workload_parser.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/line_wrap.h"
#include "util/program_command.h"
#include "util/text_format.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace mlfq {

namespace {

using Json = nlohmann::ordered_json;

std::string shown_holder(const RunRecord& run, std::int32_t holder) {
    // holder_name gives an empty string for idle, which the terminal needs spelled out as a word.
    return holder == idle_cpu ? tr_format("ninguém (CPU ociosa)") : holder_name(run, holder);
}

} // namespace

CheckedPrediction check_and_diagnose(const RunRecord& run, std::string_view workload_text,
                                     std::vector<std::int32_t> prediction,
                                     std::optional<std::int64_t> until) {
    // A run stopped at --ate T decides units 0 to T - 1 only: what the prediction says of
    // later units is not compared (the run goes on past T, unseen).
    if (run.stop == StopReason::time_limit &&
        static_cast<std::int64_t>(prediction.size()) > run.total_time)
        prediction.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, run.total_time)));
    CheckedPrediction checked;
    // Diagnosis runs the workload once per applicable misconception, so it is skipped when the
    // prediction is right.
    checked.check = check_prediction(run, prediction);
    if (!checked.check.right)
        checked.diagnosis =
            diagnose(misconceived_runs(workload_text, run, until), cpu_schedule(run), prediction);
    // The trimmed prediction is kept, so checked_prediction_text reports what was said at the
    // first wrong unit within the compared units.
    checked.prediction = std::move(prediction);
    return checked;
}

std::variant<CheckedPrediction, UnknownName> check_and_diagnose(const RunRecord& run,
                                                                std::string_view workload_text,
                                                                std::string_view text,
                                                                std::optional<std::int64_t> until) {
    auto read = read_prediction(run, text);
    // An unknown token ends the check before anything is run, and its 1-based position goes back
    // to the caller.
    if (const UnknownName* unknown = std::get_if<UnknownName>(&read))
        return *unknown;
    return check_and_diagnose(run, workload_text,
                              std::move(std::get<std::vector<std::int32_t>>(read)), until);
}

std::string checked_prediction_json(const RunRecord& run, const CheckedPrediction& checked) {
    const TextFormBinding accented(TextForm::accented);
    const PredictionCheck& c = checked.check;
    Json out = Json::object();
    out["certo"] = c.right;
    // Every key is always present; the unset ones are JSON null rather than absent.
    out["primeiro_erro"] = c.first_wrong ? Json(*c.first_wrong) : Json(nullptr);
    // holder_name gives "" for idle, so an expected idle CPU reads as an empty name, distinct from
    // null when right.
    out["esperado"] = c.expected ? Json(holder_name(run, *c.expected)) : Json(nullptr);
    out["motivo"] = prediction_reason(run, c);
    out["eventos"] = prediction_events(run, c);
    out["certas"] = c.right_units;
    out["unidades"] = c.units;
    if (const auto& d = checked.diagnosis) {
        Json equals = Json::array();
        for (const NamedMisconception& e : d->equals)
            equals.push_back({{"opcoes", e.options}, {"frase", tr(e.row->sentence)}});
        // "erradas" is units minus right_units, which counts units past either schedule's end as
        // well.
        out["equivoco"] = Json{{"opcoes", d->options},
                               {"frase", tr(d->row->sentence)},
                               {"concorda", d->agreeing_units},
                               {"explica", d->explained},
                               {"erradas", c.units - c.right_units},
                               {"iguais", std::move(equals)}};
    } else {
        out["equivoco"] = nullptr;
    }
    // One line without indentation; invalid UTF-8 in names is replaced instead of making dump
    // throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string checked_prediction_text(const RunRecord& run, const CheckedPrediction& checked,
                                    bool with_events, int width) {
    const TextFormBinding plain(TextForm::plain);
    // A width below 1 is taken as one column.
    const auto columns = static_cast<std::size_t>(std::max(width, 1));
    const PredictionCheck& c = checked.check;
    if (c.right)
        return wrap_lines(tr_format("Previsão certa: todas as %d unidades.\n", run.total_time),
                          columns, 2);
    // check_prediction sets first_wrong on every path that leaves right false, so a wrong check
    // always has it.
    const auto t = *c.first_wrong;
    // A unit past the prediction's end shows "nada" rather than an idle CPU, since its cell said
    // nothing; said is only shown when the unit is inside the prediction.
    const std::int32_t said = t < static_cast<std::int64_t>(checked.prediction.size())
                                  ? checked.prediction[static_cast<std::size_t>(t)]
                                  : idle_cpu;
    std::string out =
        tr_format("Primeiro erro no tempo %d: o certo é %s, a previsão diz %s.\n%s\n"
                  "Certas: %d de %d unidades.\n",
                  t, shown_holder(run, *c.expected),
                  t < static_cast<std::int64_t>(checked.prediction.size()) ? shown_holder(run, said)
                                                                           : tr_format("nada"),
                  prediction_reason(run, c), c.right_units, c.units);
    if (const auto& d = checked.diagnosis) {
        out += tr_format("Equívoco provável: %s.\n", tr(d->row->sentence));
        for (const NamedMisconception& e : d->equals)
            out += tr_format("Explica igualmente: %s.\n", tr(e.row->sentence));
        const std::int64_t wrong = c.units - c.right_units;
        // The rules as a command to type, in the language of this text.
        const std::string command = d->options.empty()
                                        ? program_command() + " " + tr_format("(regras clássicas)")
                                        : program_command(d->options);
        // The count of wrong units picks the singular or plural sentence; with 1 wrong unit the
        // singular one is used.
        out += tr_plural(wrong, "Explica %d da %d unidade errada; são as regras de: %s\n",
                         "Explica %d das %d unidades erradas; são as regras de: %s\n", d->explained,
                         wrong, command);
    } else {
        out += tr_format("Nenhum equívoco conhecido explica a previsão.\n");
    }
    // The verdict is wrapped as a whole before the events are added; each event is then wrapped on
    // its own with a larger last argument than its heading.
    out = wrap_lines(out, columns, 2);
    // Events appear only when asked for and only when the first wrong unit lies inside the run.
    if (const std::vector<std::string> events =
            with_events ? prediction_events(run, c) : std::vector<std::string>();
        !events.empty()) {
        out += wrap_lines(tr_format("Eventos do tempo %d:\n", t), columns, 2);
        for (const std::string& e : events)
            out += wrap_lines(format_text("  %s\n", e), columns, 4);
    }
    return out;
}

std::string repeated_name_warning(const std::string& name) {
    // repeated_names lists both cases, so the name itself picks which warning applies.
    return name == idle_token
               ? tr_format("aviso: um processo se chama %s, a marca da CPU ociosa: uma previsão "
                           "não pode nomeá-lo",
                           name)
               : tr_format("aviso: mais de um processo se chama %s: uma previsão não os distingue",
                           name);
}

std::string unknown_name_message(const UnknownName& unknown) {
    // The position is 1-based as read_prediction counts it, and the token is quoted as it was
    // typed.
    return tr_format("previsão, posição %d: %s não é um processo da carga (use o nome de um "
                     "processo, ou - para a CPU ociosa)",
                     unknown.position, quote_input(unknown.token));
}

} // namespace mlfq
