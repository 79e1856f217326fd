// The check of a prediction, the misconceptions it is diagnosed with, exercise sets and
// their question bank.
#include "app/class_correction.h"
#include "app/course_mode.h"
#include "course/exercise_files.h"
#include "course/exercise_index.h"
#include "course/misconceptions.h"
#include "course/moodle_xml.h"
#include "course/page_link.h"
#include "course/prediction_report.h"
#include "model/rule_table.h"
#include "model/scheduler_state.h"
#include "model/simulation.h"
#include "report/json_report.h"
#include "report/run_aside.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace mlfq {
namespace {

// Fills a rule set from command-line words. The test expects rules_from_words to return no value
// for every list it is given, so a bad list fails the calling test, which still gets whatever
// rules were filled.
SchedulingRules rules_of(const std::vector<std::string>& words) {
    SchedulingRules rules;
    EXPECT_FALSE(rules_from_words(words, rules).has_value());
    return rules;
}

// Runs the workload text aside under the given rules, labelled "carga". If the run fails, that is
// recorded as a test failure, and std::get then throws and ends the test.
RunRecord run_of(std::string_view text, const SchedulingRules& rules = {}) {
    auto run = run_aside(text, "carga", rules);
    EXPECT_TRUE(std::holds_alternative<RunRecord>(run));
    return std::get<RunRecord>(std::move(run));
}

// Who holds the CPU in each unit, as the JSON's timelines say it.
std::vector<std::string> holders_from_json(const RunRecord& run) {
    const auto doc = nlohmann::json::parse(json_report(run));
    // One entry per unit up to tempo_total, each left empty until a segment claims it; an empty
    // entry means the CPU is idle.
    std::vector<std::string> holder(doc["tempo_total"].get<std::size_t>());
    // Each timeline segment is read as [start, end, state]. Only states from "1" to "8" in string
    // order count as holding the CPU, and each unit of such a segment is given the process's name.
    for (const auto& p : doc["processos"])
        for (const auto& s : p["linha_do_tempo"])
            if (s[2].get<std::string>() >= "1" && s[2].get<std::string>() <= "8")
                for (auto t = s[0].get<std::size_t>(); t < s[1].get<std::size_t>(); ++t)
                    holder[t] = p["nome"].get<std::string>();
    return holder;
}

// Splits on any whitespace, so spaces, tabs and newlines all separate words, and an empty line
// gives no words.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Two-process workload with processes A and B, shared by several tests. Its fields are only passed
// on here, never read.
constexpr const char* two = "2\nA 0 0 2\n3 2\n1\nB 1 0 1\n4\n";

// Renders holders[from, to) as a prediction, with one token and a space per unit and "-" for an
// idle unit. The end is clipped to the size, so tokens(h, 0, 5) gives five tokens and a start past
// the end gives "".
std::string tokens(const std::vector<std::string>& holders, std::size_t from = 0,
                   std::size_t to = std::string::npos) {
    std::string out;
    for (std::size_t t = from; t < std::min(to, holders.size()); ++t)
        out += (holders[t].empty() ? "-" : holders[t]) + " ";
    return out;
}

// Checks the JSON of a checked prediction for six kinds of prediction, then checks that words not
// naming a process are rejected together with their position.
TEST(PredictionCheck, RightWrongShortPastTheEndAndUnknownNames) {
    const RunRecord run = run_of(two);
    const std::vector<std::string> h = holders_from_json(run);
    const auto n = static_cast<std::int64_t>(h.size());
    // At least eight units are required because the cases read h[3] and h[5] and cut a prediction
    // at unit 5.
    ASSERT_GE(n, 8);
    std::vector<std::string> wrong = h;
    // Flips unit 3 between A and B so that exactly one unit is wrong; an idle unit 3 becomes A.
    wrong[3] = h[3] == "A" ? "B" : "A";
    // Two idle tokens after the whole run still count as right, which gives n + 2 right units.
    const std::string idle_at_end = tokens(h) + "- - ";
    // first_wrong and expected are JSON null when the whole prediction is right; right_units is
    // the value expected under "certas".
    struct Case {
        const char* what;
        std::string prediction;
        nlohmann::json first_wrong, expected;
        std::string reason_start;
        std::int64_t right_units;
        bool may_follow_one = false; // a prediction right as far as it goes follows none
    } cases[] = {
        {"right", tokens(h), nullptr, nullptr,
         "Todas as " + std::to_string(n) + " unidades certas.", n},
        {"right, idle after the end", idle_at_end, nullptr, nullptr, "Todas as", n + 2},
        {"wrong at 3", tokens(wrong), 3, h[3], "No tempo 3 a CPU \xc3\xa9 de " + h[3] + ":", n - 1,
         true},
        {"short", tokens(h, 0, 5), 5, h[5], "No tempo 5 ", 5},
        {"empty", "", 0, h[0], "No tempo 0 ", 0},
        {"past the end", tokens(h) + "A", n, "",
         "A simula\xc3\xa7\xc3\xa3o acaba no tempo " + std::to_string(n), n, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto checked = check_and_diagnose(run, two, c.prediction);
        ASSERT_TRUE(std::holds_alternative<CheckedPrediction>(checked));
        // ordered_json keeps keys in the order they were written, so the comparison below checks
        // the field order as well as the field set.
        const auto json = nlohmann::ordered_json::parse(
            checked_prediction_json(run, std::get<CheckedPrediction>(checked)));
        std::vector<std::string> keys;
        for (const auto& item : json.items())
            keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"certo", "primeiro_erro", "esperado", "motivo",
                                                  "eventos", "certas", "unidades", "equivoco"}));
        EXPECT_EQ(json["certas"], c.right_units);
        // "unidades" is the larger of the run's length and the prediction's word count: n + 2 for
        // the idle-padded case, n for the short one.
        EXPECT_EQ(json["unidades"], std::max<std::int64_t>(n, std::ssize(split(c.prediction))));
        // "certo" is true exactly when there is no first wrong unit.
        EXPECT_EQ(json["certo"], c.first_wrong.is_null());
        EXPECT_EQ(json["primeiro_erro"], c.first_wrong);
        EXPECT_EQ(json["esperado"], c.expected);
        EXPECT_TRUE(json["motivo"].get<std::string>().starts_with(c.reason_start))
            << json["motivo"];
        // A prediction that is right as far as it goes must not be matched to a misconception, so
        // "equivoco" has to stay null.
        if (!c.may_follow_one) {
            EXPECT_TRUE(json["equivoco"].is_null()) << json["equivoco"];
        }
    }
    // Positions count words from 1 across spaces and newlines: in "A A -  \n B Z A", Z is word 5.
    // Names are case-sensitive, as "A a" shows, and "--" is not taken as idle.
    struct Unknown {
        const char* prediction;
        std::int64_t position;
    } unknowns[] = {{"Z", 1}, {"A A -  \n B Z A", 5}, {"A a", 2}, {"A --", 2}};
    for (const Unknown& u : unknowns) {
        auto checked = check_and_diagnose(run, two, u.prediction);
        ASSERT_TRUE(std::holds_alternative<UnknownName>(checked)) << u.prediction;
        EXPECT_EQ(std::get<UnknownName>(checked).position, u.position) << u.prediction;
    }
}

// The shorter schedule is padded with idle (-1). units counts agreeing positions over the longer
// length, and prefix is the length of the leading agreement: {0,1,1} against {0,0,1} gives units 2
// and prefix 1, while {0,1} against {0,1,0} gives 2 and 2 because idle differs from 0.
TEST(PredictionCheck, AgreementCountsIdleUnitsPastEitherEnd) {
    struct Case {
        std::vector<std::int32_t> a, b;
        std::int64_t units, prefix;
    } cases[] = {
        {{0, 1, 1}, {0, 1, 1}, 3, 3},
        {{0, 1, 1}, {0, 0, 1}, 2, 1},
        {{0, 1}, {0, 1, -1, -1}, 4, 4},
        {{0, 1}, {0, 1, 0}, 2, 2},
        {{}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const Agreement a = agreement(c.a, c.b);
        EXPECT_EQ(a.units, c.units);
        EXPECT_EQ(a.prefix, c.prefix);
    }
}

// diagnose compares a short prediction with each misconceived run only over the prediction's own
// units, unless the prediction stops exactly where a run stops. For {0,1,0} against first
// {0,1,0,1,0,1}, the three units agree, so first is chosen with 3 agreeing units.
TEST(Misconceptions, AShortPredictionIsComparedOnlyOverItsUnits) {
    const auto rows = misconception_table();
    struct Case {
        const char* what;
        std::vector<std::int32_t> right, first, second, prediction;
        int diagnosed; // index into {first, second}, -1: none
        std::int64_t agreeing;
    } cases[] = {
        // Padded with idle units, two right units would follow a run that ends at once.
        {"short and right so far",
         {0, 0, 1, 1, 0, 0, 1, 1},
         {0, 0},
         {0, 1, 1, 1},
         {0, 0, 1},
         -1,
         0},
        // A prediction that stops where a run ends says that run's end: the rest idle.
        {"ending where one ends", {0, 0, 1, 1, 0, 0, 1, 1}, {0, 0}, {0, 1, 1}, {0, 0}, 0, 8},
        {"short, following one", {0, 0, 1, 1, 0, 1}, {0, 1, 0, 1, 0, 1}, {1}, {0, 1, 0}, 0, 3},
        {"whole run, one ending sooner", {0, 1, 1}, {1, 1, 1}, {0, 1}, {0, 1, -1}, 1, 3},
        {"whole run, one ending later", {0, 1}, {0, 1, 1, 1}, {1}, {0, 1, 1, 1}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two rows serve only as labels for the two schedules; the middle member is left
        // default.
        const std::vector<MisconceivedRun> runs = {{&rows[0], {}, c.first},
                                                   {&rows[1], {}, c.second}};
        const auto d = diagnose(runs, c.right, c.prediction);
        // A diagnosed index of -1 means no diagnosis is expected.
        ASSERT_EQ(d.has_value(), c.diagnosed >= 0);
        if (d) {
            EXPECT_EQ(d->row, runs[static_cast<std::size_t>(c.diagnosed)].row);
            EXPECT_EQ(d->agreeing_units, c.agreeing);
        }
    }
}

// Sets up the live scheduler, then runs the same workload aside under textbook rules. The global
// state must be untouched afterwards: the same not_dispatched pointer, quantum 2 and textbook off.
TEST(Misconceptions, RunsAsideLeaveTheLiveRunAsItWas) {
    ASSERT_FALSE(set_up_simulation(two).has_value());
    const Process* first = scheduler.not_dispatched;
    (void)run_of(two, rules_of({"--livro"}));
    EXPECT_EQ(scheduler.not_dispatched, first);
    EXPECT_EQ(scheduler.quantum, 2);
    EXPECT_FALSE(scheduler.rules.textbook);
    // Clears the global scheduler so that later tests start from nothing.
    reset_scheduler();
}

// Rule sets under which every misconception of the table applies in one timing or the
// other; each is given in both timings.
const std::vector<std::vector<std::string>> rule_sets = {
    {},
    {"--preempcao", "--io-mantem-fila", "--cota", "--boost", "6", "--quantum-fila", "2,3,5"},
    // The classic policies, whose own confusions are rows of the table too.
    {"--politica", "sjf"},
    {"--politica", "srtf"},
    {"--politica", "rr"},
    {"--politica", "prioridade"},
    {"--politica", "prioridade-preemptiva"},
    {"--politica", "prioridade", "--ordem", "prioridade-invertida"},
};

// For each rule set in both timings, builds exercises and checks four things: the right schedule
// is never diagnosed; there is one misconceived run per applicable row; each run, written out as a
// prediction, is diagnosed as a row with that same schedule; and that row's options reproduce the
// schedule.
TEST(Misconceptions, EachOneGivenAsThePredictionIsDiagnosedAndTheRightOneNever) {
    std::set<const Misconception*> diagnosed;
    for (const auto& base : rule_sets) {
        for (const bool textbook : {false, true}) {
            auto words = base;
            if (textbook)
                words.push_back("--tempo-livro");
            SCOPED_TRACE(rules_command_line(rules_of(words)));
            // Two exercises from seed 11 at level 1; if building them fails, the error string is
            // shown.
            auto made = make_exercises(2, 11, 1, rules_of(words));
            ASSERT_TRUE(std::holds_alternative<std::vector<Exercise>>(made))
                << std::get<std::string>(made);
            for (const Exercise& e : std::get<std::vector<Exercise>>(made)) {
                const auto runs = misconceived_runs(e.workload, e.run);
                const auto right = cpu_schedule(e.run);
                // Predicting exactly the right schedule must never be diagnosed as a
                // misconception.
                EXPECT_FALSE(diagnose(runs, right, right).has_value());
                std::size_t applicable = 0;
                for (const Misconception& row : misconception_table())
                    applicable += row.applies(e.run.rules, e.run.queue_quanta) ? 1u : 0u;
                // misconceived_runs must give one run per row that applies under these rules; a
                // count below the applicable rows fails with the workload shown.
                EXPECT_EQ(runs.size(), applicable) << "not discriminating:\n" << e.workload;
                for (const MisconceivedRun& m : runs) {
                    // Written out as a student fills the grid: idle past the run it expects
                    // (a prediction that just stops says nothing of the units after it).
                    auto predicted = m.schedule;
                    // Pads the prediction with idle_cpu to at least the length of the right
                    // schedule.
                    predicted.resize(std::max(predicted.size(), right.size()), idle_cpu);
                    const auto d = diagnose(runs, right, predicted);
                    ASSERT_TRUE(d.has_value()) << m.row->sentence << "\n"
                                               << e.workload << ::testing::PrintToString(m.schedule)
                                               << ::testing::PrintToString(right);
                    // When two rows give the same schedule, the diagnosed row may differ from
                    // m.row, so its run is looked up and its schedule compared with m's.
                    const auto same = std::find_if(runs.begin(), runs.end(),
                                                   [&](const auto& r) { return r.row == d->row; });
                    EXPECT_EQ(same->schedule, m.schedule) << m.row->sentence;
                    diagnosed.insert(d->row);
                    // The words run it: the same schedule again.
                    EXPECT_EQ(cpu_schedule(run_of(e.workload, rules_of(split(d->options)))),
                              same->schedule);
                }
            }
        }
    }
    // Across all rule sets and timings, every row of the table must have been diagnosed at least
    // once; the set of pointers counts each row only once.
    EXPECT_EQ(diagnosed.size(), misconception_table().size());
}

// The same count, seed, level and rules must give identical file names and bytes. Each workload
// must be distinct, reproducible from its seed and level alone, and within the level's limits, and
// seed 100 must change the first workload.
TEST(ExerciseSets, SameArgumentsSameBytesAndEveryExerciseDifferent) {
    const SchedulingRules rules = rules_of({"--preempcao", "--boost", "8"});
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        auto first = make_exercises(4, 99, level, rules);
        auto again = make_exercises(4, 99, level, rules);
        ASSERT_TRUE(std::holds_alternative<std::vector<Exercise>>(first))
            << std::get<std::string>(first);
        const auto& set = std::get<std::vector<Exercise>>(first);
        const auto a = exercise_files(set, 99, level);
        const auto b = exercise_files(std::get<std::vector<Exercise>>(again), 99, level);
        // Four exercises give two files each plus two more, 10 in all.
        ASSERT_EQ(a.size(), 4 * 2 + 2u);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].content, b[i].content) << a[i].name;
        }
        std::set<std::string> workloads;
        for (const Exercise& e : set) {
            workloads.insert(e.workload);
            // exercise_workload regenerates a workload from the exercise's seed and level alone,
            // without the rules.
            EXPECT_EQ(exercise_workload(e.seed, level), e.workload);
            const ExerciseLevel& size = exercise_level(level);
            EXPECT_LE(e.run.total_time, size.max_units);
            EXPECT_GE(std::ssize(e.run.processes), size.min_processes);
            EXPECT_LE(std::ssize(e.run.processes), size.max_processes);
        }
        EXPECT_EQ(workloads.size(), set.size());
        EXPECT_NE(std::get<std::vector<Exercise>>(make_exercises(4, 100, level, rules))[0].workload,
                  set[0].workload);
    }
}

// Worksheets, the files ending "-folha.html", must carry no answer: no SVG chart, no "despachado",
// and no table cell holding 1.
TEST(ExerciseSets, NoAnswerInAnyWorksheet) {
    auto made = make_exercises(3, 5, 2, rules_of({"--cota"}));
    const auto& set = std::get<std::vector<Exercise>>(made);
    for (const NamedDocument& file : exercise_files(set, 5, 2)) {
        if (!file.name.ends_with("-folha.html"))
            continue;
        EXPECT_EQ(file.content.find("<svg"), std::string::npos) << file.name;
        EXPECT_EQ(file.content.find("despachado"), std::string::npos) << file.name;
        EXPECT_EQ(file.content.find("<td>1</td>"), std::string::npos) << file.name;
    }
}

TEST(ExerciseSets, RulesNoWorkloadCanTellApartAreRefused) {
    // With a boost too far away to ever come, forgetting it changes nothing.
    auto made = make_exercises(1, 1, 1, rules_of({"--boost", "100000"}));
    // A refused set comes back as an error string, and that string must name the boost
    // misconception.
    ASSERT_TRUE(std::holds_alternative<std::string>(made));
    EXPECT_NE(std::get<std::string>(made).find("esquece o boost"), std::string::npos);
}

// Worked examples of cloze_text: "}" and "#" become "\}" and "\#". "<" becomes "&lt;", whose "&"
// is then escaped again, giving "&amp;lt;". "{" and "\" become entities that are escaped the same
// way. "~", "=" and "%" become numeric entities once, and "/" passes through unchanged.
TEST(MoodleXml, ClozeTextEscapesOnlyWhatTheParserUnescapes) {
    const std::pair<const char*, const char*> cases[] = {
        {"E/S a}b#c", "E/S a\\}b\\#c"},
        {"<x & y>~", "&amp;lt;x &amp;amp; y&amp;gt;&#126;"},
        {"{1:X} \\ =%", "&amp;#123;1:X\\} &amp;#92; &#61;&#37;"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cloze_text(in), out) << in;
}

// Each question's NUMERICAL answers, in order, must be each process's first dispatch then
// turnaround from the run's JSON. Each "who has the CPU at time t" choice must mark the holder at
// t as right, and the XML must parse with one question element more than there are exercises.
TEST(MoodleXml, WellFormedAndItsAnswersAreTheRunsJson) {
    auto made = make_exercises(3, 21, 2, rules_of({"--preempcao", "--quantum-fila", "2,4"}));
    const auto& set = std::get<std::vector<Exercise>>(made);
    const std::string bank = moodle_question_bank(set, exercise_category(21, 2, set[0].run.rules));
    // In ECMAScript regex, [^] matches any character, including newline. Used lazily here, it
    // stops at the first "]]>", so each match captures one question's text.
    const std::regex question("<questiontext format=\"html\"><text><!\\[CDATA\\[([^]*?)\\]\\]>");
    // Captures the signed integer after "=", the right value of each NUMERICAL answer.
    const std::regex numerical("\\{1:NUMERICAL:=(-?[0-9]+):0#");
    const std::regex choice(
        "No tempo ([0-9]+), quem tem a CPU\\? \\{1:MULTICHOICE:([^]*?)\\}</li>");
    std::size_t index = 0;
    for (auto q = std::sregex_iterator(bank.begin(), bank.end(), question);
         q != std::sregex_iterator(); ++q, ++index) {
        ASSERT_LT(index, set.size());
        const std::string text = (*q)[1];
        const auto doc = nlohmann::json::parse(json_report(set[index].run));
        std::vector<std::int64_t> expected, found;
        for (const auto& p : doc["processos"]) {
            expected.push_back(p["primeiro_despacho"].get<std::int64_t>());
            expected.push_back(p["turnaround"].get<std::int64_t>());
        }
        for (auto n = std::sregex_iterator(text.begin(), text.end(), numerical);
             n != std::sregex_iterator(); ++n)
            found.push_back(std::stoll((*n)[1]));
        EXPECT_EQ(found, expected);
        const auto holders = holders_from_json(set[index].run);
        int choices = 0;
        for (auto c = std::sregex_iterator(text.begin(), text.end(), choice);
             c != std::sregex_iterator(); ++c, ++choices) {
            const std::string options = (*c)[2];
            // The right option is the one after '=', and it runs up to the next '#'.
            const std::size_t right = options.find('=');
            const std::string name =
                options.substr(right + 1, options.find('#', right) - right - 1);
            const std::string& holder = holders.at(std::stoul((*c)[1]));
            // An idle unit must be answered with the fixed escaped word instead of a process name.
            EXPECT_EQ(name, holder.empty() ? "ningu\xc3\xa9m" : holder);
        }
        EXPECT_GT(choices, 0);
    }
    EXPECT_EQ(index, set.size());
    // The XML parse below needs python3, so the rest of the test is skipped when python3 cannot
    // run.
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3 to parse the XML";
    testing::TempDir dir;
    dir.write("banco.xml", bank);
    // The Python one-liner exits 0 only when the root has exactly one question element per
    // exercise plus one more.
    const std::string parse = "python3 -c 'import sys, xml.etree.ElementTree as E; "
                              "r = E.parse(sys.argv[1]).getroot(); "
                              "sys.exit(0 if len(r.findall(\"question\")) == " +
                              std::to_string(set.size() + 1) + " else 1)' " +
                              (dir.path() / "banco.xml").string();
    EXPECT_EQ(std::system(parse.c_str()), 0);
}

} // namespace
} // namespace mlfq

namespace mlfq {
namespace {

// The link field of an index row: the third.
std::string split_csv_link(const std::string& row) {
    // Returns the text between the second and third commas: "1,8,x,y" gives "x". With no third
    // comma, c is npos and the rest of the row is returned.
    const std::size_t a = row.find(','), b = row.find(',', a + 1), c = row.find(',', b + 1);
    return row.substr(b + 1, c - b - 1);
}

// Reads each regular file directly in the folder, without subfolders, in binary so that bytes
// compare exactly. Keys are file names, so the map is sorted and two folders compare equal
// whatever order they were listed in.
std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(CourseMode, SetsOnDiskAreByteIdenticalAndARefusedSetWritesNothing) {
    testing::TempDir dir;
    const auto a = dir.path() / "a", b = dir.path() / "b", none = dir.path() / "none";
    const SchedulingRules rules = rules_of({"--preempcao"});
    // The same count, seed, level and rules are used twice, once with an extra bank path; both
    // runs must return 0.
    ASSERT_EQ(run_exercise_set(3, a.string(), 8, 1, rules, std::nullopt), 0);
    ASSERT_EQ(run_exercise_set(3, b.string(), 8, 1, rules, (dir.path() / "m.xml").string()), 0);
    const auto files = folder_files(a);
    EXPECT_EQ(files, folder_files(b));
    EXPECT_EQ(files.size(), 3 * 2 + 3u); // sheets, keys, index, bank and the list of them
    EXPECT_TRUE(files.contains("03-gabarito.html"));
    // The bank written to the extra path must be byte-identical to the one in the folder.
    EXPECT_EQ(files.at("banco-moodle.xml"), folder_files(dir.path()).at("m.xml"));
    // Rules that no workload can tell apart make the set fail with a nonzero status before
    // anything is written, so the folder is never created.
    EXPECT_NE(
        run_exercise_set(1, none.string(), 1, 1, rules_of({"--boost", "100000"}), std::nullopt), 0);
    EXPECT_FALSE(std::filesystem::exists(none));
}

// Exit 0 when the check ran, whether the prediction was right or short; 3 for a word not naming a
// process; 1 when either file is missing. This holds for text and JSON output alike.
TEST(CourseMode, CorrectionExitsZeroWheneverTheCheckRan) {
    testing::TempDir dir;
    dir.write("carga.txt", two);
    const RunRecord run = run_of(two);
    dir.write("certa.txt", tokens(holders_from_json(run)));
    dir.write("curta.txt", "A");
    dir.write("nome.txt", "A Q");
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    const struct {
        const char* prediction;
        const char* workload;
        int status;
    } cases[] = {{"certa.txt", "carga.txt", 0},
                 {"curta.txt", "carga.txt", 0},
                 {"nome.txt", "carga.txt", 3},
                 {"falta.txt", "carga.txt", 1},
                 {"certa.txt", "falta.txt", 1}};
    for (const auto& c : cases)
        for (const bool json : {false, true}) {
            CorrectionRequest request;
            request.predictions = {path(c.prediction)};
            request.file = path(c.workload);
            request.json = json;
            EXPECT_EQ(run_correction(request), c.status) << c.prediction << " " << c.workload;
        }
}

// A class: a folder with an unreadable file and one naming no process, a CSV file of a
// row per student; against one workload and against a set's index.
TEST(CourseMode, AClassIsCheckedWholeAndWhatCannotBeReadIsSkipped) {
    testing::TempDir dir;
    dir.write("carga.txt", two);
    const auto holders = holders_from_json(run_of(two));
    const std::string right = tokens(holders);
    std::filesystem::create_directory(dir.path() / "turma");
    dir.write("turma/ana.txt", "\xEF\xBB\xBF" + right); // saved by a Windows editor
    dir.write("turma/bia.txt", "A A A A");
    dir.write("turma/caio.txt", "A Z");
    // A link to a missing file makes duda unreadable, so it is skipped.
    std::filesystem::create_symlink("nenhum.txt", dir.path() / "turma/duda.txt");
    // The CSV carries a BOM, a quoted field and a CRLF line ending, and must still give rows for
    // ana and bia.
    dir.write("turma.csv", "\xEF\xBB\xBF"
                           "aluno,previsao\nana,\"" +
                               right + "\"\r\nbia,A A A A\n");
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    CorrectionRequest request;
    request.file = path("carga.txt");
    request.html = path("turma.html");
    request.gradebook = path("notas.csv");
    const struct {
        const char* predictions;
        int status;
        std::size_t rows; // of the gradebook, its header among them
    } cases[] = {{"turma", 1, 3}, {"turma.csv", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.predictions);
        request.predictions = {path(c.predictions)};
        EXPECT_EQ(run_class_correction(request), c.status);
        std::ifstream grades(path("notas.csv"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(grades, line);)
            rows.push_back(line);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0], "identificador,nota");
        // ana's BOM-prefixed right prediction must still score 100.00.
        EXPECT_EQ(rows[1], "ana,100.00");
        std::ifstream page(path("turma.html"));
        const std::string html(std::istreambuf_iterator<char>(page), {});
        EXPECT_NE(html.find("class=\"barra\""), std::string::npos);
    }
    // Against a set's index, each student's own exercise: the number in the file's name.
    ASSERT_EQ(run_exercise_set(2, path("conjunto"), 8, 1, rules_of({"--preempcao"}), std::nullopt),
              0);
    std::ifstream index(path("conjunto/indice.csv"));
    std::string header, first;
    std::getline(index, header);
    std::getline(index, first);
    // The first row's link gives the workload and rule words that reproduce exercise 1.
    const auto link = page_link_from_fragment(split_csv_link(first));
    ASSERT_TRUE(link.has_value());
    std::filesystem::create_directory(dir.path() / "respostas");
    // eva's number 01 matches exercise 1 of the index, and her prediction is that exercise's right
    // answer.
    dir.write("respostas/eva-01.txt",
              tokens(holders_from_json(run_of(link->workload, rules_of(link->rule_words)))));
    dir.write("respostas/gil-07.txt", "A");
    request.predictions = {path("respostas")};
    request.file = path("conjunto/indice.csv");
    // gil's 07 matches no exercise of the two-exercise index, so the status is 3, while eva is
    // still graded 100.00.
    EXPECT_EQ(run_class_correction(request), 3); // gil's exercise 7 is not in the index
    std::ifstream grades(path("notas.csv"));
    std::string line;
    std::getline(grades, line);
    std::getline(grades, line);
    EXPECT_EQ(line, "eva,100.00");
}

// A set written in English or Spanish: its index names its columns, its links carry the
// language, its questions are named in it; the index is read back by a correction made in
// any language.
TEST(CourseMode, ASetInAnotherLanguageIsWrittenInItAndReadBackInAny) {
    const struct {
        Language language;
        const char* header;
        const char* question;
    } cases[] = {
        {Language::pt, "numero,semente,link,folha,gabarito,iguais", "<text>exercicio-01 ("},
        {Language::en, "number,seed,link,worksheet,answer_key,alike", "<text>exercise-01 ("},
        {Language::es, "numero,semilla,enlace,hoja,solucion,iguales", "<text>ejercicio-01 ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        testing::TempDir dir;
        const auto path = [&](const char* name) { return (dir.path() / name).string(); };
        {
            // The braces end the binding once the set has been written, so the index is read back
            // outside it.
            const LanguageBinding in(c.language);
            ASSERT_EQ(run_exercise_set(1, path("conjunto"), 8, 1, {}, std::nullopt), 0);
        }
        std::ifstream index(path("conjunto/indice.csv"));
        std::string header, first;
        std::getline(index, header);
        std::getline(index, first);
        EXPECT_EQ(header, c.header);
        EXPECT_TRUE(is_exercise_index_header(header));
        const auto link = page_link_from_fragment(split_csv_link(first));
        ASSERT_TRUE(link.has_value());
        // A link that carries no language is taken as Portuguese.
        EXPECT_EQ(link->language.value_or(Language::pt), c.language);
        std::ifstream bank_file(path("conjunto/banco-moodle.xml"));
        const std::string bank(std::istreambuf_iterator<char>(bank_file), {});
        EXPECT_NE(bank.find(c.question), std::string::npos);
        dir.write("eva-01.txt",
                  tokens(holders_from_json(run_of(link->workload, rules_of(link->rule_words)))));
        // Every available language must read the index and grade eva with status 0.
        for (const LanguageName& reader : language_names()) {
            const LanguageBinding in(reader.language);
            CorrectionRequest request;
            request.predictions = {path("eva-01.txt")};
            request.file = path("conjunto/indice.csv");
            EXPECT_EQ(run_class_correction(request), 0) << reader.word;
        }
    }
}

} // namespace
} // namespace mlfq
