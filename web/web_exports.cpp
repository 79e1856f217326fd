// The page's calls into the simulator, for JavaScript: one session, text passed as bytes
// with their lengths. Every call that answers with text leaves it in one buffer, read with
// mlfq_result() and mlfq_result_length(). Each call is marked EMSCRIPTEN_KEEPALIVE at the
// start of its line: the build exports exactly those, and the page's bridge calls each.
#include "course/output_table.h"
#include "course/page_link.h"
#include "model/rule_table.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/program_command.h"
#include "web/web_exercise.h"
#include "web/web_session.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

mlfq::WebSession session;
mlfq::WebExercise page_exercise; // the answer key of the run the session loaded
std::string result;              // the text the last call that answers with text gave

std::string_view bytes_of(const char* text, int length) {
    return {text, static_cast<std::size_t>(length)};
}

// Words separated by '\n'.
std::vector<std::string> words_of(const char* text, int length) {
    std::vector<std::string> words;
    std::string word;
    for (char c : bytes_of(text, length)) {
        if (c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Bytes as a JSON string of the characters U+0000 to U+00FF, one per byte, so that
// JavaScript gets each byte back as a character code.
std::string latin1_characters(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// What the page's scripts hear of a language word that names no language, as the command
// line says it of --idioma.
std::string unknown_language_message(std::string_view word) {
    return mlfq::tr_format("valor inválido para --%s: \"%s\" (esperava %s)", "idioma",
                           mlfq::printable_text(word), mlfq::tr("pt, en ou es"));
}

std::string json_text(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A prediction's entries from a JSON array, one per unit: a string as it is, null as an
// idle CPU, anything else as its JSON text (a name it cannot be). None when it is no array.
std::optional<std::vector<std::string>> entries_of(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array())
        return std::nullopt;
    std::vector<std::string> entries;
    entries.reserve(json.size());
    for (const auto& entry : json)
        entries.push_back(entry.is_string() ? entry.get<std::string>()
                          : entry.is_null() ? std::string()
                                            : json_text(entry));
    return entries;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mlfq_result() {
    return result.c_str();
}
EMSCRIPTEN_KEEPALIVE int mlfq_result_length() {
    return static_cast<int>(result.size());
}

// Rule words (separated by '\n') as the command line takes them: -1 when valid, the
// result then the same rules as a student would type them again ("--filas 3 --preempcao");
// else 0, the result then what is wrong.
EMSCRIPTEN_KEEPALIVE int mlfq_rules(const char* words, int length) {
    mlfq::SchedulingRules rules;
    if (auto problem = mlfq::rules_from_words(words_of(words, length), rules)) {
        result = *problem;
        return 0;
    }
    result = mlfq::rules_command_line(rules);
    return -1;
}

// The command line that runs rule words (separated by '\n') on the page's workload, in the
// language of the page: "mlfq --idioma en --filas 3 processo.txt".
EMSCRIPTEN_KEEPALIVE void mlfq_command_line(const char* words, int length) {
    std::string line;
    for (const std::string& word : words_of(words, length))
        line += word + " ";
    result = mlfq::program_command(line + mlfq::page_file_name);
}

// The language of every text from here on, named as --idioma names it ("pt", "en", "es"):
// -1 when it names one, else 0, the result then what is wrong. The session's output so
// far stays in the language it was written in (mlfq_relanguage writes it again).
EMSCRIPTEN_KEEPALIVE int mlfq_set_language(const char* word, int length) {
    const std::string_view name = bytes_of(word, length);
    const auto chosen = mlfq::language_named(name);
    if (!chosen) {
        result = unknown_language_message(name);
        return 0;
    }
    mlfq::set_language(*chosen);
    return -1;
}

// Returns -1 when loaded, else the line of the error (0: the options); the result is then
// the message.
EMSCRIPTEN_KEEPALIVE int mlfq_load(const char* text, int length, const char* words,
                                   int words_length) {
    const auto error =
        session.load(std::string(bytes_of(text, length)), words_of(words, words_length));
    page_exercise.forget();
    if (!error)
        return -1;
    result = error->message;
    return static_cast<int>(error->line);
}

// A workload file's bytes as the text the program shows: UTF-8 where they are UTF-8, every
// other byte read as Windows-1252.
EMSCRIPTEN_KEEPALIVE void mlfq_decode(const char* bytes, int length) {
    result = mlfq::to_utf8(bytes_of(bytes, length));
}

// The page's address fragment for a workload's bytes and rule words (separated by '\n'),
// in the language of the page.
EMSCRIPTEN_KEEPALIVE void mlfq_link(const char* workload, int length, const char* words,
                                    int words_length, int exercise) {
    std::string line;
    for (const std::string& word : words_of(words, words_length))
        line += (line.empty() ? "" : " ") + word;
    result =
        mlfq::page_link_fragment(bytes_of(workload, length), line, exercise != 0, mlfq::language());
}

// What an address fragment holds: 0 when it names neither a workload nor a language, else
// 1, the result then {"carga": the workload's bytes as characters U+0000 to U+00FF, or null
// when it names none, "regras": [words], "exercicio": true or false, "idioma": "pt", "en",
// "es" or null when it names none}.
EMSCRIPTEN_KEEPALIVE int mlfq_open_link(const char* fragment, int length) {
    const auto link = mlfq::page_link_from_fragment(bytes_of(fragment, length));
    if (!link) {
        const auto language = mlfq::page_link_language(bytes_of(fragment, length));
        if (!language)
            return 0;
        result = json_text({{"carga", nullptr},
                            {"regras", nlohmann::json::array()},
                            {"exercicio", false},
                            {"idioma", mlfq::language_word(*language)}});
        return 1;
    }
    nlohmann::json words = nlohmann::json::array();
    for (const std::string& word : link->rule_words)
        words.push_back(mlfq::to_utf8(word));
    result =
        json_text({{"carga", latin1_characters(link->workload)},
                   {"regras", std::move(words)},
                   {"exercicio", link->exercise},
                   {"idioma", link->language ? nlohmann::json(mlfq::language_word(*link->language))
                                             : nlohmann::json(nullptr)}});
    return 1;
}

// The language of the page and its texts: {"idioma": "en", "idiomas": ["pt", "en", "es"],
// "textos": {Portuguese text: its translation}, "plurais": {Portuguese singular:
// [singular, plural]}}, every translated entry of the catalogue (none in Portuguese).
EMSCRIPTEN_KEEPALIVE void mlfq_language() {
    nlohmann::json texts = nlohmann::json::object();
    nlohmann::json plurals = nlohmann::json::object();
    // Portuguese's entries are the accents of keys the scripts never use.
    const bool portuguese = mlfq::language() == mlfq::Language::pt;
    for (const mlfq::CatalogueEntry& entry : mlfq::catalogue_entries(mlfq::language())) {
        if (entry.translation.empty() || portuguese)
            continue;
        if (entry.portuguese_plural.empty())
            texts[std::string(entry.portuguese)] = std::string(entry.translation);
        else
            plurals[std::string(entry.portuguese)] = {std::string(entry.translation),
                                                      std::string(entry.translation_plural)};
    }
    nlohmann::json words = nlohmann::json::array();
    for (const mlfq::LanguageName& name : mlfq::language_names())
        words.push_back(name.word);
    result = json_text({{"idioma", mlfq::language_word(mlfq::language())},
                        {"idiomas", std::move(words)},
                        {"textos", std::move(texts)},
                        {"plurais", std::move(plurals)}});
}

EMSCRIPTEN_KEEPALIVE void mlfq_keys(const char* bytes, int length) {
    session.keys(bytes_of(bytes, length));
}
EMSCRIPTEN_KEEPALIVE void mlfq_pause(int ms) {
    session.pause(ms);
}
EMSCRIPTEN_KEEPALIVE int mlfq_pending() {
    return session.pending() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int mlfq_escape_ms() {
    return session.escape_ms();
}

EMSCRIPTEN_KEEPALIVE const char* mlfq_output() {
    return session.output().data();
}
EMSCRIPTEN_KEEPALIVE int mlfq_output_length() {
    return static_cast<int>(session.output().size());
}
EMSCRIPTEN_KEEPALIVE double mlfq_screen_start() {
    return static_cast<double>(session.screen_start());
}
EMSCRIPTEN_KEEPALIVE int mlfq_status() {
    return session.status().value_or(-1);
}

EMSCRIPTEN_KEEPALIVE void mlfq_back() {
    session.back();
}
// The session written again in the language now in force, standing where it stood.
EMSCRIPTEN_KEEPALIVE void mlfq_rewrite() {
    session.rewrite();
}
EMSCRIPTEN_KEEPALIVE void mlfq_run(int steps) {
    session.run(steps);
}

// The run so far: the queues, processes and last events (JSON).
EMSCRIPTEN_KEEPALIVE void mlfq_state() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = session.state_json();
}
// Its summary: the state's figures and last events, who is on the CPU, how many are ready.
EMSCRIPTEN_KEEPALIVE void mlfq_summary() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = session.summary_json();
}
// The whole run as report mode writes it in the output named by its option ("json",
// "svg", "html"); empty for an option that names none.
EMSCRIPTEN_KEEPALIVE void mlfq_whole_run(const char* option, int length) {
    const mlfq::TextFormBinding page(mlfq::TextForm::accented);
    const mlfq::OutputKind* output = mlfq::output_named(bytes_of(option, length));
    result = output != nullptr ? session.whole_run(*output) : std::string();
}

// The live views, at a cost per step that does not grow with the run: the chart of a
// window of recent units from unit `from` (from < 0: the last units, following the
// clock), and the state with its tables told as the rows that changed since the last
// call (all != 0: every row, as after a load).
EMSCRIPTEN_KEEPALIVE void mlfq_chart_window(double from) {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = session.chart_window(
        from < 0 ? std::nullopt
                 : std::optional<std::int64_t>(static_cast<std::int64_t>(std::min(from, 1e15))));
}
EMSCRIPTEN_KEEPALIVE void mlfq_chart_changes(double from, int all) {
    const mlfq::TextFormBinding page(mlfq::TextForm::accented);
    result = session.chart_changes_json(
        from < 0 ? std::nullopt
                 : std::optional<std::int64_t>(static_cast<std::int64_t>(std::min(from, 1e15))),
        all != 0);
}
EMSCRIPTEN_KEEPALIVE void mlfq_state_changes(int all) {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = session.state_changes_json(all != 0);
}

// The rule table, for the page's form: option, value name (null for a flag), help; for a
// choice, its words (escolhas) and their names in the page's language (nomes).
EMSCRIPTEN_KEEPALIVE void mlfq_rule_table() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const mlfq::RuleSpec& rule : mlfq::rule_table()) {
        rules.push_back(
            {{"opcao", rule.option},
             {"valor", rule.value_name != nullptr ? nlohmann::ordered_json(rule.value_name)
                                                  : nlohmann::ordered_json(nullptr)},
             {"ajuda", std::string(mlfq::tr(rule.help))}});
        if (rule.value == mlfq::RuleValue::choice) { // a list to choose from: its words, and
                                                     // each word as the language says it
            nlohmann::ordered_json words = nlohmann::ordered_json::array();
            nlohmann::ordered_json names = nlohmann::ordered_json::array();
            for (const mlfq::RuleChoice& choice : rule.choices) {
                words.push_back(choice.word);
                names.push_back(std::string(mlfq::tr(choice.word)));
            }
            rules.back()["escolhas"] = std::move(words);
            rules.back()["nomes"] = std::move(names);
        }
    }
    result = rules.dump();
}

// The rule presets, for the page's buttons: option, help (the words it stands for), words.
EMSCRIPTEN_KEEPALIVE void mlfq_rule_presets() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    nlohmann::ordered_json presets = nlohmann::ordered_json::array();
    for (const mlfq::RulePreset& preset : mlfq::rule_presets()) {
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        for (const char* word : preset.words)
            words.push_back(word);
        presets.push_back(
            {{"opcao", preset.option}, {"ajuda", preset.help}, {"palavras", std::move(words)}});
    }
    result = presets.dump();
}

// The exercise of the run loaded. What the grid needs: {"unidades", "processos"}.
EMSCRIPTEN_KEEPALIVE void mlfq_exercise_grid() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = page_exercise.grid_json(session);
}
// The answer: who holds the CPU in each unit (a name, "" for an idle CPU).
EMSCRIPTEN_KEEPALIVE void mlfq_exercise_answer() {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = page_exercise.answer_json(session);
}
// Who holds the CPU in unit t and why: {"esperado", "motivo"}.
EMSCRIPTEN_KEEPALIVE void mlfq_exercise_unit(int t) {
    const mlfq::TextFormBinding page(mlfq::TextForm::page);
    result = page_exercise.unit_json(session, t);
}
// A prediction checked against the run stopped at `until` (< 0: the whole run): its
// entries as a JSON array, one per unit (a name, or "" for an idle CPU). 1, the result then
// the JSON of `mlfq --corrigir --json`; else 0, the result then what is wrong with the
// prediction (empty when nothing is loaded).
EMSCRIPTEN_KEEPALIVE int mlfq_check_prediction(const char* text, int length, int until) {
    const auto entries = entries_of(bytes_of(text, length));
    if (!entries) {
        result = mlfq::tr_format("a previsão é uma lista: um nome por unidade de tempo");
        return 0;
    }
    auto checked = page_exercise.check(
        session, *entries, until < 0 ? std::nullopt : std::optional<std::int64_t>(until));
    result = std::move(checked.text);
    return checked.ok ? 1 : 0;
}

} // extern "C"
