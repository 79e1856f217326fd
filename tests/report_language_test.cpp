// The documents of a run in English and Spanish: the same document as in Portuguese, the
// same keys and numbers, with every word translated.
#include "course/class_check.h"
#include "course/moodle_xml.h"
#include "course/prediction_report.h"
#include "course/worksheet.h"
#include "model/rule_table.h"
#include "model/simulation.h"
#include "report/comparison.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/reason_text.h"
#include "report/report_run.h"
#include "report/run_aside.h"
#include "report/run_words.h"
#include "report/svg_gantt.h"
#include "report/text_report.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/xml_text.h"

#include "support/random_cases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mlfq::testing {
namespace {

// Portuguese again when a test ends, however it ends.
struct LanguageGuard {
    ~LanguageGuard() { set_language(Language::pt); }
};

// Words only Portuguese writes, accented or not. None is part of an option name
// (--preempcao, --io-mantem-fila, --tempo-livro), which stay as they are in every language.
constexpr std::string_view portuguese_words[] = {
    " fila",   "processo", "tempo ", "esperava",   "chegou",   "não",      "nao ",
    "ção",     "acao",     "Regras", "Médias",     "Medias",   "Gráfico",  "Grafico",
    "Chegada", "Arquivo",  "Pronto", "ninguém",    "ninguem",  "fatia",    "surto",
    "também",  "tambem",   "acabou", "volta para", "equívoco", "previsão",
};

// The first Portuguese word in `text`, or nothing.
std::string_view portuguese_left(std::string_view text) {
    for (std::string_view word : portuguese_words)
        if (text.find(word) != std::string_view::npos)
            return word;
    return {};
}

// The text a reader sees: markup left out (its class names are for style sheets and
// scripts, the same in every language).
std::string visible_text(std::string_view document) {
    std::string text;
    bool in_tag = false;
    for (char c : document) {
        if (c == '<' || c == '>')
            in_tag = c == '<';
        else if (!in_tag)
            text += c;
    }
    return text;
}

// The document with every string emptied: what every language must share.
nlohmann::json without_texts(nlohmann::json value) {
    if (value.is_string())
        return "";
    if (!value.is_structured())
        return value;
    for (auto& item : value)
        item = without_texts(item);
    return value;
}

// The texts of a document, but the kinds of its events ("chegada", "fim_de_fatia", ...):
// names a program reads, the same in every language, like the keys.
void collect_texts(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_string()) {
        texts.push_back(value.get<std::string>());
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            if (key != "evento")
                collect_texts(item, texts);
    } else if (value.is_array()) {
        for (const auto& item : value)
            collect_texts(item, texts);
    }
}

constexpr Language translations[] = {Language::en, Language::es};

// Random workloads under random rules, every reason kept: the JSON documents and the
// check of a prediction in English and Spanish equal the Portuguese ones in every key and
// number, and no Portuguese is left in their texts.
TEST(ReportLanguage, JsonEqualsThePortugueseButForItsWords) {
    LanguageGuard guard;
    std::mt19937 rng(30);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int reasons = 0;
    for (int round = 0; round < 150; ++round) {
        const SchedulingRules rules = random_rules(below, 5, 5, true);
        const std::string text = random_workload(below, {5, 7, 10, 4, 5, 4, true}).text;
        const std::optional<std::int64_t> until =
            below(4) == 0 ? std::optional<std::int64_t>(below(30)) : std::nullopt;
        ASSERT_FALSE(set_up_simulation(text, rules).has_value());
        const RunRecord run = run_report("x", until, nullptr, true);
        reset_scheduler();
        reasons += static_cast<int>(run.reasons.size());
        const std::string prediction = "- P1 - P1 P1";
        const auto documents = [&] {
            const auto checked = check_and_diagnose(run, text, prediction, until);
            return std::pair(nlohmann::json::parse(json_report(run)),
                             nlohmann::json::parse(checked_prediction_json(
                                 run, std::get<CheckedPrediction>(checked))));
        };
        const auto portuguese = documents();
        for (Language language : translations) {
            set_language(language);
            const auto translated = documents();
            set_language(Language::pt);
            for (const auto& [pt, other] : {std::pair(portuguese.first, translated.first),
                                            std::pair(portuguese.second, translated.second)}) {
                ASSERT_EQ(without_texts(other), without_texts(pt)) << text;
                std::vector<std::string> texts;
                collect_texts(other, texts);
                for (const std::string& t : texts)
                    EXPECT_EQ(portuguese_left(t), "")
                        << language_word(language) << ": " << t << "\n"
                        << text;
            }
        }
    }
    EXPECT_GT(reasons, 1000) << "the workloads should give reasons to translate";
}

std::string classroom_workload() {
    std::ifstream file(std::string(MLFQ_SOURCE_DIR) + "/examples/sala-de-aula/processo.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

RunRecord run_under(const std::string& workload, const std::vector<std::string>& words) {
    SchedulingRules rules;
    EXPECT_FALSE(rules_from_words(words, rules).has_value());
    EXPECT_FALSE(set_up_simulation(workload, rules).has_value());
    RunRecord run = run_report("sala.txt", {}, nullptr, true);
    reset_scheduler();
    return run;
}

// The classroom example's documents in English and Spanish: no Portuguese word outside
// the events' own lines (the simulator's messages, translated where they are written),
// and the pages' language named.
TEST(ReportLanguage, ClassroomDocumentsHaveNoPortugueseLeft) {
    LanguageGuard guard;
    const std::string workload = classroom_workload();
    ASSERT_FALSE(workload.empty());
    const RunRecord run = run_under(workload, {});
    const std::vector<RunRecord> runs = {
        run, run_under(workload, {"--filas", "3", "--quantum-fila", "2,4"})};
    const Exercise exercise{7, workload, run, {}};
    struct Case {
        const char* document;
        std::function<std::string()> make;
        bool page;
    };
    const Case cases[] = {
        {"text report", [&] { return text_report(run, 80, true); }, false},
        {"svg", [&] { return svg_gantt(run, true); }, false},
        {"html", [&] { return html_report(run); }, true},
        {"worksheet", [&] { return worksheet_html(run); }, true},
        {"comparison text", [&] { return comparison_text(runs, 80); }, false},
        {"comparison svg", [&] { return comparison_svg(runs, true); }, false},
        {"comparison html", [&] { return comparison_html(runs); }, true},
        {"moodle", [&] { return moodle_question_bank({exercise}, "c"); }, false},
        {"check",
         [&] {
             const auto checked = check_and_diagnose(run, workload, "Compilador - Editor", {});
             return checked_prediction_text(run, std::get<CheckedPrediction>(checked));
         },
         false},
    };
    const struct {
        Language language;
        const char* lang;
    } languages[] = {{Language::pt, "pt-BR"}, {Language::en, "en"}, {Language::es, "es"}};
    for (const auto& l : languages) {
        set_language(l.language);
        for (const Case& c : cases) {
            const std::string document = c.make();
            if (c.page) {
                EXPECT_NE(document.find(format_text("<html lang=\"%s\">", l.lang)),
                          std::string::npos)
                    << c.document;
            }
            if (l.language == Language::pt)
                continue;
            std::string text = visible_text(document);
            for (const EventRecord& e : run.events) // the events' lines are not this layer's
                for (const std::string& line : {event_line(run, e), xml_text(event_line(run, e))})
                    for (std::size_t at;
                         !line.empty() && (at = text.find(line)) != std::string::npos;)
                        text.erase(at, line.size());
            EXPECT_EQ(portuguese_left(text), "")
                << language_word(l.language) << ", " << c.document << ":\n"
                << text;
        }
    }
}

// Each output writes its texts in the form bound where it is made, whatever is bound where
// it is called: the documents with their accents (the worksheet's rules line among them),
// the text report without.
TEST(ReportLanguage, EachOutputKeepsItsOwnForm) {
    LanguageGuard guard;
    set_language(Language::es);
    const RunRecord run = run_under(classroom_workload(), {"--preempcao"});
    struct Case {
        const char* output;
        std::function<std::string()> make;
        bool accented;
    };
    const Case cases[] = {
        {"worksheet", [&] { return worksheet_html(run); }, true},
        {"html", [&] { return html_report(run); }, true},
        {"svg", [&] { return svg_gantt(run, true); }, true},
        {"text", [&] { return text_report(run, 80, false); }, false},
    };
    for (const Case& c : cases) {
        for (const TextForm around : {TextForm::plain, TextForm::accented}) {
            const TextFormBinding outer(around);
            const std::string out = c.make();
            EXPECT_EQ(out.find("con expropiación") != std::string::npos, c.accented) << c.output;
            EXPECT_EQ(out.find("con expropiacion") != std::string::npos, !c.accented) << c.output;
            EXPECT_EQ(text_form(), around) << c.output;
        }
    }
}

// The labels of the text report line up in every language, without accents.
TEST(ReportLanguage, TextReportKeepsItsColumns) {
    LanguageGuard guard;
    const RunRecord run = run_under(classroom_workload(), {});
    // Where the colon of each labelled line stands: after a label padded to 10 or 22.
    const auto colons = [](const std::string& text) {
        std::vector<std::size_t> found;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (const std::size_t colon = line.find(": ");
                !line.starts_with(' ') && (colon == 10 || colon == 22))
                found.push_back(colon);
        return found;
    };
    set_language(Language::pt);
    const std::vector<std::size_t> portuguese = colons(text_report(run, 80, true));
    EXPECT_GE(portuguese.size(), 8U);
    for (Language language : translations) {
        set_language(language);
        const std::string text = text_report(run, 80, true);
        EXPECT_EQ(colons(text), portuguese) << text;
        // Unaccented, as a terminal shows every text (the classroom's names are ASCII).
        EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return c < 0; }), 0) << text;
    }
}

// The text outputs within --largura in every language, Portuguese included, at names as
// long as the loader takes: every line but the events' own (the screen's words, kept as
// they are) broken between words to the width asked for.
TEST(ReportLanguage, TextReportsStayWithinTheirWidth) {
    LanguageGuard guard;
    const std::string workload = classroom_workload();
    const std::string long_names = "3\nUm_processo_comprid 0 0 2\n4 2\n3\n"
                                   "Outro_processo_long 1 2147483647 1\n5\n";
    const RunRecord run = run_under(workload, {});
    const RunRecord long_run = run_under(long_names, {"--livro"});
    std::vector<RunRecord> runs = {run,
                                   run_under(workload, {"--filas", "3", "--quantum-fila", "2,4"}),
                                   run_under(workload, {"--politica", "srtf"})};
    for (const char* policy : {"fcfs", "sjf", "rr", "prioridade-preemptiva"})
        runs.push_back(run_under(workload, {"--politica", policy}));
    // The classic rules' run predicted with the textbook's timing: a misconception named,
    // its rules a command to type.
    const std::string misread = "Compilador Compilador Compilador Editor Editor Navegador Backup "
                                "Compilador Compilador Relatorio Navegador Backup Compilador";
    const auto check = [&](const RunRecord& r, const std::string& text, const std::string& said,
                           int width) {
        const auto checked = check_and_diagnose(r, text, said, {});
        return checked_prediction_text(r, std::get<CheckedPrediction>(checked), true, width);
    };
    const auto students = [&] {
        std::vector<StudentCheck> all;
        for (const char* said : {misread.c_str(), "Compilador - Editor", "Compilador Ninguem"}) {
            StudentCheck s{"um-nome-de-aluno-bem-comprido-mesmo", {}, &run, {}, {}};
            auto checked = check_and_diagnose(run, workload, said, {});
            if (const auto* c = std::get_if<CheckedPrediction>(&checked))
                s.checked = *c;
            else
                s.problem = unknown_name_message(std::get<UnknownName>(checked));
            all.push_back(std::move(s));
        }
        return all;
    };
    struct Case {
        const char* output;
        std::function<std::string(int)> make;
        std::vector<const RunRecord*> runs; // whose events' lines are the screen's
    };
    const Case cases[] = {
        {"-r --motivos", [&](int width) { return text_report(run, width, true); }, {&run}},
        {"-r, long names",
         [&](int width) { return text_report(long_run, width, true); },
         {&long_run}},
        {"--comparar", [&](int width) { return comparison_text(runs, width); }, {}},
        {"--corrigir", [&](int width) { return check(run, workload, misread, width); }, {}},
        {"--corrigir, long names",
         [&](int width) { return check(long_run, long_names, "Outro_processo_long", width); },
         {}},
        {"--corrigir of a class", [&](int width) { return class_text(students(), width); }, {}},
    };
    for (const Language language : {Language::pt, Language::en, Language::es}) {
        set_language(language);
        for (const Case& c : cases) {
            std::set<std::string> screen_lines;
            for (const RunRecord* r : c.runs)
                for (const EventRecord& e : r->events)
                    screen_lines.insert(" " + event_line(*r, e));
            for (const int width : {40, 60, 80, 132}) {
                std::istringstream lines(c.make(width));
                for (std::string line; std::getline(lines, line);) {
                    if (!screen_lines.contains(line)) {
                        EXPECT_LE(utf8_length(line), static_cast<std::size_t>(width))
                            << c.output << " --largura " << width << " in "
                            << language_word(language) << ":\n"
                            << line;
                    }
                }
            }
        }
    }
}

// The JSON handed on as it is made is the document made whole, whatever the bound it is
// handed on at; and each reason, written from words and names escaped apart, reads back
// as the words every other document shows.
TEST(ReportLanguage, JsonWrittenAsItIsMadeIsTheWholeDocument) {
    LanguageGuard guard;
    const std::string workload = "2\nA\"x 0 0 2\n3 1\n2\nB\\y 0 0 1\n4\nC\xc3\xa7\"\\\\ 1 0 1\n2\n";
    SchedulingRules rules;
    rules.preemption = true;
    rules.quota = true;
    const TextFormBinding accented(TextForm::accented); // the reasons as the JSON writes them
    for (const Language language : {Language::pt, Language::en, Language::es}) {
        set_language(language);
        auto aside = run_aside(workload, "q\"uote", rules);
        ASSERT_TRUE(std::holds_alternative<RunRecord>(aside));
        const RunRecord& run = std::get<RunRecord>(aside);
        const std::string whole = json_report(run);
        const auto doc = nlohmann::json::parse(whole);
        ASSERT_EQ(doc["eventos"].size(), run.events.size());
        for (std::size_t i = 0; i < run.reasons.size(); ++i)
            EXPECT_EQ(doc["eventos"][i]["motivo"].get<std::string>(), reason_text(run, i)) << i;
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
            std::FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            TextSink sink(::fileno(file), chunk);
            write_json_report(run, sink);
            EXPECT_EQ(sink.finish(), 0);
            std::rewind(file);
            std::string written;
            for (int c; (c = std::fgetc(file)) != EOF;)
                written += static_cast<char>(c);
            std::fclose(file);
            EXPECT_EQ(written, whole) << chunk;
        }
    }
}

} // namespace
} // namespace mlfq::testing
