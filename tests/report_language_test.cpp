// The documents of a run in English and Spanish: the same document as in Portuguese, the
// same keys and numbers, with every word translated.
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

// The labels of the text report line up in every language, on as many lines, without
// accents.
TEST(ReportLanguage, TextReportKeepsItsColumns) {
    LanguageGuard guard;
    const RunRecord run = run_under(classroom_workload(), {});
    set_language(Language::pt);
    const std::string portuguese = text_report(run, 80, true);
    for (Language language : translations) {
        set_language(language);
        const std::string text = text_report(run, 80, true);
        std::istringstream pt_lines(portuguese), lines(text);
        std::string a, b;
        int compared = 0;
        while (std::getline(pt_lines, a) && std::getline(lines, b)) {
            // A line with a label: its colon where the Portuguese one is.
            const std::size_t colon = a.find(" : ");
            if (colon != std::string::npos && (colon == 9 || colon == 21)) {
                EXPECT_EQ(b.find(": "), colon + 1) << b;
                ++compared;
            }
        }
        EXPECT_GE(compared, 8);
        // Unaccented, as a terminal shows every text (the classroom's names are ASCII).
        EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return c < 0; }), 0) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  std::count(portuguese.begin(), portuguese.end(), '\n'));
    }
}

// The JSON handed on as it is made is the document made whole, whatever the bound it is
// handed on at; and each reason, written from words and names escaped apart, reads back
// as the words every other document shows.
// The text reports within --largura in every language: no English or Spanish line wider
// than the width asked for, or than the Portuguese line it translates where that one is
// wider (the Portuguese reports are kept byte for byte).
TEST(ReportLanguage, TextReportsStayWithinTheirWidth) {
    LanguageGuard guard;
    const std::string workload = classroom_workload();
    const RunRecord run = run_under(workload, {});
    const std::vector<RunRecord> runs = {
        run, run_under(workload, {"--filas", "3", "--quantum-fila", "2,4"}),
        run_under(workload, {"--politica", "srtf"})};
    struct Case {
        const char* report;
        std::function<std::string(int)> make;
    };
    const Case cases[] = {
        {"-r", [&](int width) { return text_report(run, width, false); }},
        {"--comparar", [&](int width) { return comparison_text(runs, width); }},
        {"--corrigir",
         [&](int) {
             const auto checked = check_and_diagnose(run, workload, "Compilador - Editor", {});
             return checked_prediction_text(run, std::get<CheckedPrediction>(checked));
         }},
    };
    const auto lines_of = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    for (const int width : {80}) {
        for (const Case& c : cases) {
            set_language(Language::pt);
            const std::vector<std::string> portuguese = lines_of(c.make(width));
            for (Language language : translations) {
                set_language(language);
                const std::vector<std::string> lines = lines_of(c.make(width));
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const std::size_t allowed =
                        std::max(static_cast<std::size_t>(width),
                                 i < portuguese.size() ? utf8_length(portuguese[i]) : 0);
                    EXPECT_LE(utf8_length(lines[i]), allowed)
                        << c.report << " --largura " << width << " in " << language_word(language)
                        << ", line " << i + 1 << ":\n"
                        << lines[i] << "\nin Portuguese:\n"
                        << (i < portuguese.size() ? portuguese[i] : "");
                }
            }
        }
    }
}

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
