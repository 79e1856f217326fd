// The question bank read as Moodle reads an embedded-answers (Cloze) question: the
// answer syntax {N:TYPE:alternative~alternative} found with the rules of Moodle's own
// reader (an answer ends at ~ # or } unless a backslash, & or &amp; comes right before; a
// feedback at ~ or } unless a backslash does), then each answer and feedback decoded as
// it decodes them (HTML entities, then \} and \# unescaped) and shown as HTML.
#include "course/exercise_files.h"
#include "course/exercise_set.h"
#include "course/misconceptions.h"
#include "course/moodle_xml.h"
#include "course/prediction_check.h"
#include "model/rule_table.h"
#include "report/run_aside.h"
#include "util/catalogue.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace mlfq {
namespace {

struct Alternative {
    std::string fraction; // "=", "%50%" or empty
    std::string answer, feedback;
};
struct Subquestion {
    std::size_t at = 0; // where it starts in the question's text
    std::string type;
    std::vector<Alternative> alternatives;
};

bool ends_with_any(std::string_view text, std::initializer_list<std::string_view> endings) {
    for (std::string_view e : endings)
        if (text.ends_with(e))
            return true;
    return false;
}

// One subquestion read from `text` at `from` (a '{'), or none when the syntax does not
// match there; `end` is set past its closing brace.
std::optional<Subquestion> read_subquestion(std::string_view text, std::size_t from,
                                            std::size_t& end) {
    static const std::regex start("^\\{([0-9]*):(NUMERICAL|NM|MULTICHOICE|MC|MULTICHOICE_V|MCV|"
                                  "MULTICHOICE_H|MCH|SHORTANSWER|SA|MW|SHORTANSWER_C|SAC|MWC|"
                                  "MULTICHOICE_S|MCS|MULTICHOICE_VS|MCVS|MULTICHOICE_HS|MCHS|"
                                  "MULTIRESPONSE|MR|MULTIRESPONSE_H|MRH|MULTIRESPONSE_S|MRS|"
                                  "MULTIRESPONSE_HS|MRHS):");
    std::cmatch m;
    const std::string_view rest = text.substr(from);
    if (!std::regex_search(rest.begin(), rest.end(), m, start))
        return std::nullopt;
    Subquestion q{from, m[2].str(), {}};
    std::size_t at = from + static_cast<std::size_t>(m.length(0));
    for (;;) {
        Alternative a;
        if (text.substr(at).starts_with("=")) {
            a.fraction = "=";
            at += 1;
        } else {
            static const std::regex percent("^%-?[0-9]+(?:[.,][0-9]*)?%");
            const std::string_view tail = text.substr(at);
            if (std::regex_search(tail.begin(), tail.end(), m, percent)) {
                a.fraction = m.str(0);
                at += static_cast<std::size_t>(m.length(0));
            }
        }
        // The answer: at least one character, up to ~ # or } not escaped.
        std::size_t stop = at + 1;
        while (stop < text.size() &&
               (std::string_view("~#}").find(text[stop]) == std::string_view::npos ||
                ends_with_any(text.substr(0, stop), {"\\", "&", "&amp;"})))
            ++stop;
        if (stop >= text.size())
            return std::nullopt;
        a.answer = std::string(text.substr(at, stop - at));
        at = stop;
        if (text[at] == '#') {
            stop = ++at;
            while (stop < text.size() &&
                   (std::string_view("~}").find(text[stop]) == std::string_view::npos ||
                    ends_with_any(text.substr(0, stop), {"\\"})))
                ++stop;
            if (stop >= text.size())
                return std::nullopt;
            a.feedback = std::string(text.substr(at, stop - at));
            at = stop;
        }
        q.alternatives.push_back(std::move(a));
        if (text[at] == '}') {
            end = at + 1;
            return q;
        }
        ++at; // '~'
    }
}

// Every subquestion of a question's text, as Moodle finds them one after another.
std::vector<Subquestion> read_cloze(std::string_view text) {
    std::vector<Subquestion> found;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at)) {
        std::size_t end = at + 1;
        if (auto q = read_subquestion(text, at, end))
            found.push_back(std::move(*q));
        at = end;
    }
    return found;
}

// The entities the bank writes, decoded once.
std::string decode_entities(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t semi = text.find(';', i);
        if (text[i] != '&' || semi == std::string_view::npos || semi - i > 8) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        static const std::pair<std::string_view, char> named[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [n, c] : named)
            if (name == n) {
                out += c;
                known = true;
            }
        if (!known && name.size() > 1 && name[0] == '#') {
            out += static_cast<char>(std::stoi(std::string(name.substr(1))));
            known = true;
        }
        if (!known) {
            out += text[i];
            continue;
        }
        i = semi;
    }
    return out;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// What Moodle keeps of an answer or a feedback, then what a reader sees of that HTML.
std::string shown(std::string_view raw) {
    const std::string kept = replace_all(replace_all(decode_entities(raw), "\\}", "}"), "\\#", "#");
    EXPECT_EQ(kept.find('<'), std::string::npos) << "markup in " << kept;
    return decode_entities(kept);
}

// A level-3 exercise's workload with its processes renamed.
Exercise renamed(const Exercise& e, const std::vector<std::string>& names) {
    std::string text;
    std::size_t line_start = 0, process = 0;
    const std::string& w = e.workload;
    while (line_start < w.size()) {
        const std::size_t line_end = w.find('\n', line_start);
        std::string line = w.substr(line_start, line_end - line_start);
        if (line.size() > 1 && line[0] >= 'A' && line[0] <= 'H' && line[1] == ' ')
            line = names.at(process++ % names.size()) + line.substr(1);
        text += line + "\n";
        line_start = line_end == std::string::npos ? w.size() : line_end + 1;
    }
    auto run = run_aside(text, e.run.file, e.run.rules);
    EXPECT_TRUE(std::holds_alternative<RunRecord>(run)) << text;
    return Exercise{e.seed, text, std::get<RunRecord>(std::move(run)), {}};
}

TEST(MoodleBank, EveryAnswerReadsBackAsMoodleReadsItInEveryLanguage) {
    const TextFormBinding accented(TextForm::accented); // the texts as the bank writes them
    SchedulingRules rules;
    ASSERT_FALSE(rules_from_words({"--preempcao", "--quantum-fila", "2,4"}, rules).has_value());
    auto made = make_exercises(2, 3, 3, rules);
    ASSERT_TRUE(std::holds_alternative<std::vector<Exercise>>(made));
    for (const Language language : {Language::pt, Language::en, Language::es}) {
        set_language(language);
        SCOPED_TRACE(std::string(language_word(language)));
        // Every character the loader takes in a name that means something to Moodle's
        // reader, to HTML or to XML, and the idle choice's own word.
        const std::vector<std::string> names = {
            "a&",    "<b>",  "~t",  "x/y", "}#",   "{1:SA:=z}", "\\",
            "=",     "%50%", "]]>", "I/O", "\"q'", "-",         std::string(tr("ningu\xc3\xa9m")),
            "&amp;", "#"};
        std::vector<Exercise> set;
        for (std::size_t i = 0; i < 2; ++i) {
            std::vector<std::string> part(names.begin() + static_cast<std::ptrdiff_t>(8 * i),
                                          names.begin() + static_cast<std::ptrdiff_t>(8 * i + 8));
            set.push_back(renamed(std::get<std::vector<Exercise>>(made)[i], part));
        }
        const std::string bank =
            moodle_question_bank(set, exercise_category(3, 3, set[0].run.rules));
        const std::regex question("<questiontext format=\"html\"><text><!\\[CDATA\\[([^]*?)\\]\\]>"
                                  "</text></questiontext>");
        std::size_t index = 0;
        for (auto q = std::sregex_iterator(bank.begin(), bank.end(), question);
             q != std::sregex_iterator(); ++q, ++index) {
            ASSERT_LT(index, set.size());
            const RunRecord& run = set[index].run;
            const std::vector<std::int32_t> right = cpu_schedule(run);
            const std::vector<MisconceivedRun> runs = misconceived_runs(set[index].workload, run);
            // The text of the CDATA sections, put back together.
            const std::string text = replace_all((*q)[1], "]]><![CDATA[", "");
            const std::string idle_label = std::find_if(names.begin(), names.end(),
                                                        [&](const std::string& n) {
                                                            return n == tr("ningu\xc3\xa9m");
                                                        }) != names.end() &&
                                                   index == 1
                                               ? std::string(tr("ningu\xc3\xa9m (CPU ociosa)"))
                                               : std::string(tr("ningu\xc3\xa9m"));
            const auto label_of = [&](std::int32_t holder) {
                return holder == idle_cpu ? idle_label : holder_name(run, holder);
            };
            std::size_t numbers = 0, choices = 0;
            for (const Subquestion& s : read_cloze(text)) {
                ASSERT_FALSE(s.alternatives.empty());
                for (const Alternative& a : s.alternatives)
                    EXPECT_EQ(shown(a.feedback).find("\\/"), std::string::npos) << a.feedback;
                if (s.type == "NUMERICAL") {
                    EXPECT_EQ(s.alternatives.front().fraction, "=");
                    ++numbers;
                    continue;
                }
                ASSERT_EQ(s.type, "MULTICHOICE");
                ++choices;
                // The unit asked about: the last number before the choice.
                const std::size_t digits_end = text.find_last_of("0123456789", s.at) + 1;
                const std::size_t digits = text.find_last_not_of("0123456789", digits_end - 1) + 1;
                const auto t = std::stoll(text.substr(digits, digits_end - digits));
                // A choice per process and one for idle, each shown as it is named, the
                // right one the holder; a wrong one a misconception gives says so.
                std::set<std::string> labels;
                for (const Alternative& a : s.alternatives) {
                    const std::string label = shown(a.answer);
                    labels.insert(label);
                    EXPECT_EQ(a.fraction == "=",
                              label == label_of(right.at(static_cast<std::size_t>(t))))
                        << label << " at " << t;
                    EXPECT_TRUE(a.fraction == "=" || a.fraction.empty()) << a.answer;
                    const std::string feedback = shown(a.feedback);
                    EXPECT_FALSE(feedback.empty());
                    if (a.fraction == "=")
                        continue;
                    for (const MisconceivedRun& m : runs) {
                        const auto& ms = m.schedule;
                        const std::int32_t said =
                            t < std::ssize(ms) ? ms[static_cast<std::size_t>(t)] : idle_cpu;
                        if (label_of(said) == label) {
                            EXPECT_NE(feedback.find(std::string(tr(m.row->sentence))),
                                      std::string::npos)
                                << label << ": " << feedback;
                            break;
                        }
                    }
                }
                EXPECT_EQ(labels.size(), run.processes.size() + 1);
            }
            // The first dispatch and turnaround of every process, then a few units.
            EXPECT_EQ(numbers, 2 * run.processes.size());
            EXPECT_GT(choices, 0u);
        }
        EXPECT_EQ(index, set.size());
        // The category names the rules and the timing: no other set shares it.
        EXPECT_NE(bank.find(rules_command_line(rules)), std::string::npos);
    }
    set_language(Language::pt);
}

} // namespace
} // namespace mlfq
